#pragma once
// Turns a chart cell (four quarter colours and the small-stitch flags) into the
// stitch shapes the cell pass draws.
#include "model/PatternModel.h"

// Shape codes. The colour of a shape is the common colour of the quarters it covers.
enum : Integer {
    ShapeNone = 0,
    ShapeFull = 1,
    ShapeThreeQuarterNoBR = 2,
    ShapeThreeQuarterNoBL = 3,
    ShapeThreeQuarterNoTR = 4,
    ShapeThreeQuarterNoTL = 5,
    ShapeHalfTLBR = 6,
    ShapeHalfTRBL = 7,
    ShapeQuarterTL = 8,
    ShapeQuarterTR = 9,
    ShapeQuarterBL = 10,
    ShapeQuarterBR = 11,
    ShapeSeparate = 12,  // no shape of its own: the cell is drawn from the list
    ShapeSmallTL = 13,
    ShapeSmallTR = 14,
    ShapeSmallBL = 15,
    ShapeSmallBR = 16
};

// Quarter mask bits: set for every non-empty quarter.
enum : Integer { MaskTL = 1, MaskTR = 2, MaskBL = 4, MaskBR = 8 };

// Result of the last SplitCellIntoStitches: entry -1 the shape count (1 + further
// shapes, 0 for an empty cell), entry 0 the quarter mask, entries 1 to 4 the
// further shapes in order, 0 after the last.
extern FixedArray<Integer, -1, 4> CellShapeList;

// The quarter mask of the cell; also stored in entry 0 of CellShapeList.
Integer GetQuarterMask(const GridCell& cell);

// The cell's main shape code; fills CellShapeList.
Integer SplitCellIntoStitches(const GridCell& cell);
