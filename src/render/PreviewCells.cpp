// The cell pass: every chart cell as full square, quarter squares, corner
// triangles or small crossed quarters, ring by ring from the outside in.
#include "render/CellPrimitives.h"
#include "render/CellStitches.h"
#include "render/Preview.h"

namespace {

// The values serve as indices into cell.Quarter and as bit numbers in the quarter masks and flags,
// so their order must not change. The low bit of a value means the right half, the next bit the
// bottom half.
enum Quarter { TL = 0, TR = 1, BL = 2, BR = 3 };

// Geometry of one cell.
struct CellBox {
    Single L, T, R, B, Half;
};

// Shifts the origin by half a cell for the right and the bottom quarters. In a cell at 100, 40
// with Half 10, BL starts at 100, 50.
void QuarterSquare(DrawSurface& p, const PatternModel& model, const CellBox& c, const GridCell& cell, int q) {
    const Single x = (q == TR || q == BR) ? c.L + c.Half : c.L;
    const Single y = (q == BL || q == BR) ? c.T + c.Half : c.T;
    DrawFlatCell(p, model, x, y, c.Half, c.Half, cell.Quarter[q]);
}

// Each triangle is anchored at its own outer corner of the cell, and the signs of the extents
// point from there to the centre. TR starts at R, T and so takes a negative width and a positive
// height.
void Triangle(DrawSurface& p, const PatternModel& model, const CellBox& c, const GridCell& cell, int q,
              Integer detail) {
    switch (q) {
        case TL: DrawTriangleFill(p, model, c.L, c.T, c.Half, c.Half, cell.Quarter[TL], detail); break;
        case TR: DrawTriangleFill(p, model, c.R, c.T, -c.Half, c.Half, cell.Quarter[TR], detail); break;
        case BL: DrawTriangleFill(p, model, c.L, c.B, c.Half, -c.Half, cell.Quarter[BL], detail); break;
        default: DrawTriangleFill(p, model, c.R, c.B, -c.Half, -c.Half, cell.Quarter[BR], detail); break;
    }
}

// A corner triangle, and the opposite one when the list names a further shape.
void TrianglePair(DrawSurface& p, const PatternModel& model, const CellBox& c, const GridCell& cell, int q,
                  int opposite, Integer detail) {
    Triangle(p, model, c, cell, q, detail);
    if (CellShapeList[1] != 0) Triangle(p, model, c, cell, opposite, detail);
}

// Every quarter of the mask in CellShapeList as a quarter square.
void MaskSquares(DrawSurface& p, const PatternModel& model, const CellBox& c, const GridCell& cell) {
    // Entry 0 is read as bits, bit q standing for quarter q: a mask of 6 draws TR and then BL.
    const Integer mask = CellShapeList[0];
    for (int q = TL; q <= BR; ++q)
        if (mask & (1 << q)) QuarterSquare(p, model, c, cell, q);
}

// The quarter a further shape code (8 to 11) names.
void NamedSquare(DrawSurface& p, const PatternModel& model, const CellBox& c, const GridCell& cell, Integer code) {
    // The subtraction relies on the four quarter shapes being numbered in the order of Quarter:
    // code 10 gives 2, which is BL. Any code outside the range draws nothing.
    if (code >= ShapeQuarterTL && code <= ShapeQuarterBR) QuarterSquare(p, model, c, cell, code - ShapeQuarterTL);
}

// Handles each quarter on its own: colour 0 leaves it blank, a clear bit in QuarterFlags gives a
// plain square and a set bit gives crossed lines.
void SeparateQuarters(DrawSurface& p, const PatternModel& model, const CellBox& c, const GridCell& cell) {
    for (int q = TL; q <= BR; ++q) {
        const Integer colour = cell.Quarter[q];
        if (colour == 0) continue;
        if (!(cell.QuarterFlags & (1 << q))) {
            QuarterSquare(p, model, c, cell, q);
            continue;
        }
        const Long fill = model.Palette[colour].DisplayColours[1];
        // As in Triangle, the start is the quarter's outer corner and the signed extents lead
        // inwards.
        switch (q) {
            case TL: DrawCrossLines(p, c.L, c.T, c.Half, c.Half, fill); break;
            case TR: DrawCrossLines(p, c.R, c.T, -c.Half, c.Half, fill); break;
            case BL: DrawCrossLines(p, c.L, c.B, c.Half, -c.Half, fill); break;
            default: DrawCrossLines(p, c.R, c.B, -c.Half, -c.Half, fill); break;
        }
    }
}

void DrawCell(DrawSurface& p, const PatternModel& model, const PreviewFrame& f, const GridCell& cell, Integer col,
              Integer row) {
    // This call must come before any drawing, because the helpers below take their masks and
    // further shapes from CellShapeList, which describes one cell at a time.
    const Integer shape = SplitCellIntoStitches(cell);
    if (shape == ShapeNone) return;
    CellBox c;
    c.L = f.CellLeft(col);
    c.T = f.CellTop(row);
    c.R = c.L + f.CellSize;
    c.B = c.T + f.CellSize;
    c.Half = f.HalfCell;
    const Integer detail = f.DetailBits;
    switch (shape) {
        // A full cell has one colour, read from its TL entry.
        case ShapeFull: DrawFlatCell(p, model, c.L, c.T, f.CellSize, f.CellSize, cell.Quarter[TL]); break;
        case ShapeThreeQuarterNoBR: TrianglePair(p, model, c, cell, TL, BR, detail); break;
        case ShapeThreeQuarterNoBL: TrianglePair(p, model, c, cell, TR, BL, detail); break;
        case ShapeThreeQuarterNoTR: TrianglePair(p, model, c, cell, BL, TR, detail); break;
        case ShapeThreeQuarterNoTL: TrianglePair(p, model, c, cell, BR, TL, detail); break;
        case ShapeHalfTLBR:
        case ShapeHalfTRBL: {
            // The two quarters on the named diagonal are drawn first, then up to two further
            // quarters from entries 1 and 2 of the list, which NamedSquare ignores unless they are
            // quarter codes.
            const int first = shape == ShapeHalfTLBR ? TL : TR;
            const int second = shape == ShapeHalfTLBR ? BR : BL;
            QuarterSquare(p, model, c, cell, first);
            QuarterSquare(p, model, c, cell, second);
            const Integer more1 = CellShapeList[1], more2 = CellShapeList[2];
            NamedSquare(p, model, c, cell, more1);
            NamedSquare(p, model, c, cell, more2);
            break;
        }
        case ShapeQuarterTL:
            // Only a mask of exactly these two opposite quarters becomes a pair of triangles; with
            // any other bit set, the quarters are drawn as squares.
            if (CellShapeList[0] == (MaskTL | MaskBR)) {
                Triangle(p, model, c, cell, TL, detail);
                Triangle(p, model, c, cell, BR, detail);
            } else {
                MaskSquares(p, model, c, cell);
            }
            break;
        case ShapeQuarterTR:
            if (CellShapeList[0] == (MaskTR | MaskBL)) {
                Triangle(p, model, c, cell, TR, detail);
                Triangle(p, model, c, cell, BL, detail);
            } else {
                MaskSquares(p, model, c, cell);
            }
            break;
        case ShapeQuarterBL:
        case ShapeQuarterBR: MaskSquares(p, model, c, cell); break;
        case ShapeSeparate: SeparateQuarters(p, model, c, cell); break;
        default: break;
    }
}

}  // namespace

// DrawCellsOneByOne runs only when DrawSmallFullCells returns false, so the cells are not drawn a
// second time after it reports success.
void DrawCellPass(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f) {
    if (!DrawSmallFullCells(picture, model, f)) DrawCellsOneByOne(picture, model, f);
}

void DrawCellsOneByOne(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f) {
    const Integer w = model.PatternWidth, h = model.PatternHeight;
    const Grid2D<GridCell>& grid = model.Grid;
    auto visit = [&](Integer col, Integer row) { DrawCell(picture, model, f, grid.Get(col, row), col, row); };
    // Ring k lies k cells inside the edge, and the loop ends once its left or top passes its right
    // or bottom. A 5 by 3 chart has a ring of 12 cells, then one of 3, which makes all 15. A width
    // or height of 0 draws nothing.
    for (Integer k = 0; 1 + k <= w - k && 1 + k <= h - k; ++k) {
        const Integer left = 1 + k, right = w - k, top = 1 + k, bottom = h - k;
        // The top side takes both its corners, the right side the lower right corner and the
        // bottom side the lower left one, so no corner is drawn twice.
        for (int c = left; c <= right; ++c) visit(c, top);
        for (int r = top + 1; r <= bottom; ++r) visit(right, r);
        // In a ring of a single row the bottom side is the top side, and would be drawn again
        // without this test.
        if (bottom > top)
            for (Integer c = right - 1; c >= left; --c) visit(c, bottom);
        // Likewise, in a ring of a single column the left side is the right side already drawn.
        if (right > left)
            for (Integer r = bottom - 1; r >= top + 1; --r) visit(left, r);
    }
}
