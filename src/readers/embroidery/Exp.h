#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// EXP designs; True when the file was read.
Integer ReadExpFile(PatternModel& m, const std::string& path);
