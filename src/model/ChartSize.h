#pragma once
// The size a chart may have: what the viewer shows, and what a reader may make a grid of.
#include "base/Types.h"

// The most cells a chart may have each way.
constexpr Long MostChartCells = 4000;

// Whether width and height both lie in 1 to MostChartCells, the size a chart may have.
constexpr bool IsChartSize(Long width, Long height) {
    return width >= 1 && width <= MostChartCells && height >= 1 && height <= MostChartCells;
}
