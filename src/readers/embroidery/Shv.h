#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// Husqvarna SHV designs; True when the file was read and its size is valid.
Integer ReadShvFile(PatternModel& m, const std::string& path);
