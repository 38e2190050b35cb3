#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// Janome designs, by the kind of their header: 1 JEF, 2 SEW, 3 JEF+. True when the
// file was read and its size is valid.
Integer ReadJefVariant(PatternModel& m, const std::string& path, Integer kind);

Integer ReadJefDesign(PatternModel& m, const std::string& path);    // JEF
Integer ReadSewFile(PatternModel& m, const std::string& path);      // SEW
Integer ReadJefPlusFile(PatternModel& m, const std::string& path);  // JEF+
