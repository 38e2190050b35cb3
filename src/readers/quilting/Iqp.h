#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// IQP quilting paths ("StitchV1" and "StitchV2"); True when the file was read.
Integer ReadIqpQuiltFile(PatternModel& m, const std::string& path);
