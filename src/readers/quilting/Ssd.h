#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// SSD quilting paths (sectioned text); True when the file was read.
Integer ReadSsdQuiltFile(PatternModel& m, const std::string& path);
