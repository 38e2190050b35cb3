#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// EMD designs; True when the file was read.
Integer ReadEmdFile(PatternModel& m, const std::string& path);
