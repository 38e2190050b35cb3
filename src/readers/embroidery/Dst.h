#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// Tajima DST designs; True when the file was read.
Integer ReadDstFile(PatternModel& m, const std::string& path);
