#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// 10O designs; True when the file was read.
Integer Read10oFile(PatternModel& m, const std::string& path);
