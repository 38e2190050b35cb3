#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// QLI quilting paths (first line "#CAD2DMC"); True when the file was read.
Integer ReadQliQuiltFile(PatternModel& m, const std::string& path);
