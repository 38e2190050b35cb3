#pragma once
#include "base/Types.h"
#include "services/reading/ReadContext.h"

// Janome designs, by the kind of their header: 1 JEF, 2 SEW, 3 JEF+. True when the
// file was read and its size is valid.
bool ReadJanome(ReadContext& context, Integer kind);
