#pragma once
// The grid of a chart, created only for a size a chart may have: a damaged
// header never makes a read allocate a grid that the size check would refuse.
#include "base/Types.h"
#include "model/ChartSize.h"

struct PatternModel;

// Fails the read (error 9) unless width and height are a size a chart may have (IsChartSize).
void CheckChartSize(Long width, Long height);

// Re-creates m.Grid as 0 To PatternWidth by 0 To PatternHeight, every cell
// empty, after checking the size.
void CreateChartGrid(PatternModel& m);
