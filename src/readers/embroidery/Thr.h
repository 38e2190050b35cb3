#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// THR designs; True when the file was read.
Integer ReadThrFile(PatternModel& m, const std::string& path);
