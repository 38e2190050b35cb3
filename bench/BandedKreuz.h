#pragma once
// The banded chart of BandedChart.h as a Kreuz 2.2 file: its 12 colours and its
// full cells in the compressed chunks, no lines and no knots.
#include <string>

#include "BandedChart.h"
#include "KreuzWriter.h"

inline std::string BandedKreuzFile(int side) {
    using namespace kreuzwriter;
    ChunkChart c;
    c.Width = c.Height = side;
    for (int i = 1; i <= 12; ++i) c.Colours.push_back(BandRgb(i));
    const size_t row = static_cast<size_t>(side) + 1;
    const std::string data = Compressed(InflatedCells(side, side, [row, side](size_t i) {
        const int x = static_cast<int>(i % row) + 1, y = static_cast<int>(i / row) + 1;
        if (x > side || y > side) return Cell22{};  // the extra column and row
        const int colour = BandColour(x, y);
        return Cell22{{colour, colour, colour, colour}};
    }));
    return KrzChunkFile(Compressed(InflatedColours(c.Colours)), data, c);
}
