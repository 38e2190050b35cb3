#pragma once
// The grid of a chart, created only for a size a chart may have: a damaged
// header never makes a read allocate a grid that the size check would refuse.
#include "base/Types.h"

// Whether width and height both lie in 1 to 4000, the size a chart may have.
bool IsChartSize(Long width, Long height);
// Fails the read (error 9) unless they do.
void CheckChartSize(Long width, Long height);

// Re-creates Pattern.Grid as 0 To PatternWidth by 0 To PatternHeight, every cell
// empty, after checking the size.
void CreateChartGrid();
