#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// Quilting paths written as plain text commands and coordinate pairs (TXT);
// True when the file was read as a path. A text file that is not one fails.
Integer ReadTxtQuiltFile(PatternModel& m, const std::string& path);
