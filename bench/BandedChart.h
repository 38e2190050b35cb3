#pragma once
// The big chart the benchmarks read and draw: side x side full cells in 12
// colours, in bands, filled into the pattern model.
#include <string>

#include "model/PatternModel.h"
#include "viewer/shell/ShellState.h"

// Colours of cell (x, y) of the banded chart: 1 to 12.
inline Byte BandColour(int x, int y) { return static_cast<Byte>(1 + (x / 7 + y / 5) % 12); }

// RGB of band colour i (1 to 12), red in the low byte.
inline Long BandRgb(int i) { return static_cast<Long>((0x2F1B07 * i) & 0xFFFFFF); }

// Pattern.Grid as a side x side chart of full cells in the band colours.
inline void FillBandedCells(int side) {
    Pattern.PatternWidth = Pattern.PatternHeight = static_cast<Integer>(side);
    Pattern.Grid.Redim(side, side);
    for (int y = 1; y <= side; ++y)
        for (int x = 1; x <= side; ++x) {
            GridCell& c = Pattern.Grid(x, y);
            for (int q = 0; q < 4; ++q) c.Quarter[q] = BandColour(x, y);
        }
}

// The whole model of the banded chart as the exchange format's own program would
// write it, with 12 numbered threads.
inline void MakeBandedChart(int side) {
    ResetPatternModel(Pattern);
    Pattern.OriginFamily = FamilyKorvalenta;
    Pattern.FileFormatVersion = 1.07f;
    FillBandedCells(side);
    Pattern.ColourCount = 12;
    for (int i = 1; i <= 12; ++i) {
        Pattern.Palette[i].Rgb[1] = BandRgb(i);
        Pattern.Palette[i].Number[1] = std::to_string(300 + i);
    }
}
