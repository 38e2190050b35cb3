#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// Designs of the PCS family, by kind: 1 PCS, 2 PCD, 3 PCQ, 4 PCM. True when the file
// was read and its size is valid.
Integer ReadPcsFile(PatternModel& m, const std::string& path, Integer kind);
