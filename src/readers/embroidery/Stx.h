#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// STX designs; True when the file was read.
Integer ReadStxFile(PatternModel& m, const std::string& path);
