/*
 * Gathers the coloured cells of a pattern in a row-by-row buffer and copies them into the model as
 * full stitches. Create has to come before Put, and MoveToModel comes last. They share the range
 * of cells written so far, so that clearing and copying pass over that range instead of the whole
 * buffer.
 */
#include "readers/stitchprogram/RunGrid.h"

#include <algorithm>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/ChartGrid.h"

void RunGrid::Create(Long width, Long height) {
    CheckChartSize(width, height);
    // Done while Low and High still describe the previous grid; resetting them first would leave
    // its colours in the reused buffer.
    std::fill(Colours.begin() + Low, Colours.begin() + High, Byte{0});
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Grown by doubling, so that growing step by step stays cheap.
    if (cells > Colours.size()) Colours.assign(std::max(cells, 2 * Colours.size()), Byte{0});
    Width = width;
    Height = height;
    Low = High = 0;
}

void RunGrid::Put(int64_t x, int64_t y, Byte colour) {
    if (x < 1 || x > Width || y < 1 || y > Height) RaiseError(ErrSubscript);
    const int64_t at = (y - 1) * Width + (x - 1);
    Colours[static_cast<size_t>(at)] = colour;
    if (Low == High) {
        Low = at;
        High = at + 1;
    } else {
        Low = std::min(Low, at);
        High = std::max(High, at + 1);
    }
}

void RunGrid::MoveToModel(PatternModel& m) const {
    m.Grid.Redim(Width, Height);
    for (int64_t at = Low; at < High; ++at) {
        const Byte colour = Colours[static_cast<size_t>(at)];
        if (colour == 0) continue;
        // Reverses the index made in Put: at width 10, cell (3, 2) is stored at 12, and 12 % 10 +
        // 1 = 3, 12 / 10 + 1 = 2.
        GridCell& cell = m.Grid(at % Width + 1, at / Width + 1);
        for (int q = 0; q <= 3; ++q) cell.Quarter[q] = colour;
    }
}
