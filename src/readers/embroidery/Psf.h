#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// PSF designs; True when the file was read.
Integer ReadPsfFile(PatternModel& m, const std::string& path);
