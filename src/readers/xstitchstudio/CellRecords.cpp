/*
 * Turns cell records into quarter colours: ApplySplitCell chooses the quarters for each colour,
 * and Paint checks the index, writes them and marks the palette entry used.
 */
#include "readers/xstitchstudio/CellRecords.h"

#include "base/RunError.h"
#include "services/Conversions.h"

namespace {

// Quarters as bits: 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right.
enum : unsigned { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };

void Paint(PatternModel& m, Long x, Long y, Integer colour, unsigned quarters) {
    // Converted before the cell is touched, so an index out of range leaves it unchanged.
    const Byte c = ColourIndex(colour);
    GridCell& cell = m.Grid(x, y);
    // Bit q selects Quarter[q]: mask 13 (1 + 4 + 8) writes quarters 0, 2 and 3.
    for (int q = 0; q <= 3; ++q)
        if (quarters & (1u << q)) cell.Quarter[q] = c;
    m.Palette[c].Usage |= UsageCells;
}

}  // namespace

Byte ColourIndex(Long colour) {
    if (colour < 0 || colour > 255) RaiseError(ErrSubscript);
    return static_cast<Byte>(colour);
}

// 2.25 cells double to 4.5 and give 4; 2.75 give 6.
Integer HalfCells(double cells) { return CInt(2 * cells); }

void ApplySplitCell(PatternModel& m, Long x, Long y, Integer first, Integer second, double type) {
    if (type == 0) {
        Paint(m, x, y, first, TopLeft | TopRight | BottomLeft | BottomRight);
        return;
    }
    if (type != 1 && type != 2) return;
    const bool typeOne = type == 1;
    if (first > 0 && second >= 0) {
        Paint(m, x, y, first, typeOne ? TopLeft | BottomLeft | BottomRight : TopLeft | TopRight | BottomLeft);
        // With second 0 the remaining quarter keeps its earlier colour.
        if (second > 0) Paint(m, x, y, second, typeOne ? TopRight : BottomRight);
    } else if (first == 0 && second > 0) {
        Paint(m, x, y, second, typeOne ? TopLeft | TopRight | BottomRight : TopRight | BottomLeft | BottomRight);
    }
}
