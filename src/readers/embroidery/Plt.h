#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// HPGL pen-plotter files (PLT) as designs; True when the file was read.
Integer ReadPltFile(PatternModel& m, const std::string& path);
