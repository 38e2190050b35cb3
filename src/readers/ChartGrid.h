#pragma once
// The grid of a chart, created only for a size a chart may have: a damaged
// header never makes a read allocate a grid that the size check would refuse.
#include "base/Types.h"

struct PatternModel;

// The most cells a chart may have each way.
constexpr Long MostChartCells = 4000;

// Whether width and height both lie in 1 to MostChartCells, the size a chart may have.
bool IsChartSize(Long width, Long height);
// Fails the read (error 9) unless they do.
void CheckChartSize(Long width, Long height);

// Re-creates m.Grid as 0 To PatternWidth by 0 To PatternHeight, every cell
// empty, after checking the size.
void CreateChartGrid(PatternModel& m);
