#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// KSM designs; True when the file was read.
Integer ReadKsmFile(PatternModel& m, const std::string& path);
