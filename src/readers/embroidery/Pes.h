#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// Brother PES designs; True when the file was read.
Integer ReadPesFile(PatternModel& m, const std::string& path);
