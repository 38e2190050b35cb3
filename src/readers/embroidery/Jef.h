#pragma once
#include "base/Types.h"

// Janome designs, by the kind of their header: 1 JEF, 2 SEW, 3 JEF+. True when the
// file was read and its size is valid.
Integer ReadJefVariant(Integer kind);

Integer ReadJefDesign();     // JEF
Integer ReadSewFile();       // SEW
Integer ReadJefPlusFile();   // JEF+
