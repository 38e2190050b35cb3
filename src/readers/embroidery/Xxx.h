#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// XXX designs; True when the file was read.
Integer ReadXxxFile(PatternModel& m, const std::string& path);
