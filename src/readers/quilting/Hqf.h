#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// HQF quilting paths; True when the file was read.
Integer ReadHqfQuiltFile(PatternModel& m, const std::string& path);
