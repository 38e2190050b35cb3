/*
 * Turns the four quarter colours of a grid cell into the stitch shapes that draw it. The main
 * shape is the return value, and further shapes go into a shared list that the caller reads
 * afterwards. Flagged cells are settled first, then cells with four, three or two diagonal
 * quarters alike, and what remains is split quarter by quarter. Each test relies on the earlier
 * ones having failed, so their order matters.
 */
#include "render/CellStitches.h"

// Slot -1 holds the next free index, slot 0 the quarter mask and slots 1 to 4 the further shapes.
// The next split overwrites it all, so use the result before splitting another cell.
FixedArray<Integer, -1, 4> CellShapeList;

namespace {

// Appends a further shape and counts it.
void AddShape(Integer code) {
    Integer& count = CellShapeList[-1];
    CellShapeList[count] = code;
    ++count;
}

// Every non-empty quarter as a quarter stitch of its own colour, by quarter mask.
Integer SplitByMask(Integer mask) {
    switch (mask) {
        case 3: AddShape(ShapeQuarterTR); return ShapeQuarterTL;
        case 5: AddShape(ShapeQuarterBL); return ShapeQuarterTL;
        case 6: AddShape(ShapeQuarterBL); return ShapeQuarterTR;
        case 7:
            AddShape(ShapeQuarterTR);
            AddShape(ShapeQuarterBL);
            return ShapeQuarterTL;
        case 9: AddShape(ShapeQuarterBR); return ShapeQuarterTL;
        case 10: AddShape(ShapeQuarterBR); return ShapeQuarterTR;
        case 11:
            AddShape(ShapeQuarterTL);
            AddShape(ShapeQuarterBR);
            return ShapeQuarterTR;
        case 12: AddShape(ShapeQuarterBR); return ShapeQuarterBL;
        case 13:
            AddShape(ShapeQuarterTL);
            AddShape(ShapeQuarterBR);
            return ShapeQuarterBL;
        case 14:
            AddShape(ShapeQuarterTR);
            AddShape(ShapeQuarterBL);
            return ShapeQuarterBR;
        case 15:
            AddShape(ShapeQuarterTR);
            AddShape(ShapeQuarterBL);
            AddShape(ShapeQuarterBR);
            return ShapeQuarterTL;
        default: return ShapeNone;  // at most one quarter: settled before
    }
}

}  // namespace

Integer GetQuarterMask(const GridCell& cell) {
    Integer mask = 0;
    if (cell.Quarter[0] != 0) mask |= MaskTL;
    if (cell.Quarter[1] != 0) mask |= MaskTR;
    if (cell.Quarter[2] != 0) mask |= MaskBL;
    if (cell.Quarter[3] != 0) mask |= MaskBR;
    // This changes the shared list even when the function is called by itself, leaving the other
    // slots as they were.
    CellShapeList[0] = mask;
    return mask;
}

Integer SplitCellIntoStitches(const GridCell& cell) {
    CellShapeList = {};
    // Counting starts at 1 because slot 0 belongs to the mask; an empty cell sets it back to 0
    // below.
    CellShapeList[-1] = 1;
    const Integer mask = GetQuarterMask(cell);
    const Byte a = cell.Quarter[0], b = cell.Quarter[1], c = cell.Quarter[2], d = cell.Quarter[3];

    // Here all the shapes are in the list, none in the return value: a flag picks the small form
    // of its quarter, and four filled quarters use slots 1 to 4.
    if ((cell.QuarterFlags & 15) != 0) {
        const Byte flags = cell.QuarterFlags;
        if (a != 0) AddShape((flags & 1) ? ShapeSmallTL : ShapeQuarterTL);
        if (b != 0) AddShape((flags & 2) ? ShapeSmallTR : ShapeQuarterTR);
        if (c != 0) AddShape((flags & 4) ? ShapeSmallBL : ShapeQuarterBL);
        if (d != 0) AddShape((flags & 8) ? ShapeSmallBR : ShapeQuarterBR);
        return ShapeSeparate;
    }
    if (a == b && b == c && c == d) {
        if (a != 0) return ShapeFull;
        CellShapeList[-1] = 0;
        return ShapeNone;
    }
    // Three equal quarters may also be three empty ones, in which case the odd quarter is the
    // whole result. Colours 5, 5, 5, 0 give a three-quarter stitch alone; 5, 5, 5, 7 add a
    // bottom-right quarter.
    if (a == b && b == c) {  // c != d
        if (a != 0 && d != 0) AddShape(ShapeQuarterBR);
        return a != 0 ? ShapeThreeQuarterNoBR : ShapeQuarterBR;
    }
    if (a == b && b == d) {  // c != d
        if (b != 0 && c != 0) AddShape(ShapeQuarterBL);
        return b != 0 ? ShapeThreeQuarterNoBL : ShapeQuarterBL;
    }
    if (a == c && c == d) {  // a != b
        if (c != 0 && b != 0) AddShape(ShapeQuarterTR);
        return c != 0 ? ShapeThreeQuarterNoTR : ShapeQuarterTR;
    }
    if (b == c && c == d) {  // a != b
        if (d != 0 && a != 0) AddShape(ShapeQuarterTL);
        return d != 0 ? ShapeThreeQuarterNoTL : ShapeQuarterTL;
    }
    // This diagonal wins when both match: 1, 2, 2, 1 gives this half stitch plus two quarters of
    // colour 2.
    if (a == d && a != 0) {
        if (b != 0) AddShape(ShapeQuarterTR);
        if (c != 0) AddShape(ShapeQuarterBL);
        return ShapeHalfTLBR;
    }
    if (b == c && b != 0) {
        if (a != 0) AddShape(ShapeQuarterTL);
        if (d != 0) AddShape(ShapeQuarterBR);
        return ShapeHalfTRBL;
    }
    // Neighbouring equal colours are not joined: 1, 1, 2, 2 has mask 15 and becomes four quarter
    // stitches.
    return SplitByMask(mask);
}
