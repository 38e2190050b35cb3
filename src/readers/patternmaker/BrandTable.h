#pragma once
// Pattern Maker's own thread-brand numbering.
#include "base/Types.h"

struct PatternModel;

// Fills the brand fields of thread slot s (1 or 2) of palette entry i from its
// ChartBrand(s): BrandCode, Maker, LineName and, for the colour as a whole,
// ThreadKind and MakerNumber (so the slot handled last sets those two). Then
// capitalises Number(s), renames DMC white and ecru, and clears a symbol code
// outside 0..255.
void SetPatternMakerBrand(PatternModel& m, Integer i, Integer s);
