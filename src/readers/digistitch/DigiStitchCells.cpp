// The content of a DigiStitch chart: one skipped byte per cell, the cells as a type
// byte and four colour bytes (top-left, top-right, bottom-left, bottom-right), the
// lines on the cell corners and the French knots on the nine points of a cell; then
// the crop to the box they use.
#include <cstdint>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/ChartGrid.h"
#include "readers/digistitch/DigiStitchParts.h"
#include "services/Conversions.h"
#include "services/NumberHelpers.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr int64_t CellBytes = 5;
constexpr int64_t LineRecordBytes = 10;
constexpr int64_t KnotRecordBytes = 8;

// The box of cells that hold stitches, lines or knots.
struct UsedBox {
    int64_t MinX = 10000, MinY = 10000, MaxX = -1, MaxY = -1;
    void Take(int64_t x, int64_t y) {
        MinX = MinOf(MinX, x);
        MaxX = MaxOf(MaxX, x);
        MinY = MinOf(MinY, y);
        MaxY = MaxOf(MaxY, y);
    }
};

// The decoded cell types: for each quarter (top-left, top-right, bottom-left,
// bottom-right) the colour byte it takes, -1 for none.
struct CellType {
    Byte Type;
    int8_t From[4];
};
constexpr CellType CellTypes[] = {
    {1, {0, 0, 0, 0}},       // full cross
    {2, {0, -1, -1, 0}},     // half stitch, top-left to bottom-right
    {4, {-1, 1, 1, -1}},     // half stitch, top-right to bottom-left
    {16, {0, -1, -1, -1}},   // quarter top-left
    {64, {-1, 1, -1, -1}},   // quarter top-right
    {32, {-1, -1, 2, -1}},   // quarter bottom-left
    {128, {-1, -1, -1, 3}},  // quarter bottom-right
    {96, {-1, 1, 2, -1}},    // quarters top-right and bottom-left
    {112, {0, 1, 2, -1}},    // three quarters
    {144, {0, -1, -1, 3}},   // quarters top-left and bottom-right
    {176, {0, -1, 2, 3}},   {208, {0, 1, -1, 3}},
    {240, {0, 1, 2, 3}},  // four quarters
    {20, {0, 0, 0, -1}},  // half and a quarter, in the colour of the top-left byte
    {66, {0, 0, -1, 0}},    {34, {0, -1, 0, 0}},
    {132, {-1, 1, 1, 1}},  // half and a quarter, in the colour of the top-right byte
    {98, {0, 1, 2, 0}},    // half (top-left byte) and two quarters
    {148, {0, 1, 1, 3}},   // half (top-right byte) and two quarters
};

const CellType* FindCellType(Byte type) {
    for (const CellType& t : CellTypes)
        if (t.Type == type) return &t;
    return nullptr;
}

// The palette index of a 0-based colour number of the file (-1 gives 0).
Byte PaletteIndexOf(int64_t colour) { return CByte(static_cast<double>(colour) + 1); }

void ReadCells(PatternModel& m, PatternInput& in, UsedBox& box) {
    for (int y = 1; y <= m.PatternHeight; ++y) {
        for (int x = 1; x <= m.PatternWidth; ++x) {
            const Byte type = in.GetByte();
            Byte colour[4];
            for (Byte& c : colour) c = in.GetByte();
            if (type == 0) continue;
            box.Take(x, y);
            const CellType* t = FindCellType(type);
            if (!t) continue;
            GridCell& cell = m.Grid(x, y);
            for (int q = 0; q <= 3; ++q) {
                if (t->From[q] < 0) continue;
                cell.Quarter[q] = PaletteIndexOf(colour[t->From[q]]);
                m.Palette[cell.Quarter[q]].Usage |= UsageCells;
            }
        }
    }
}

// A list's count, checked against the records the bytes left can hold before the
// list is sized for it.
template <class List>
Long ReadSizedList(PatternInput& in, List& list, Long& count, int64_t recordBytes) {
    const Long n = in.GetLong();
    in.NeedRecords(n, recordBytes);
    list.Redim(n);
    count = n;
    return n;
}

// Lines lie on the cell corners in whole cells; the model holds them in half cells.
void ReadLines(PatternModel& m, PatternInput& in, UsedBox& box) {
    const Long count = ReadSizedList(in, m.Backstitches, m.BackstitchCount, LineRecordBytes);
    for (Long i = 1; i <= count; ++i) {
        BackstitchLine& b = m.Backstitches[i];
        b.Colour = PaletteIndexOf(in.GetInteger());
        const Integer y1 = in.GetInteger(), x1 = in.GetInteger();
        const Integer y2 = in.GetInteger(), x2 = in.GetInteger();
        b.X1 = CInt(2.0 * x1);
        b.Y1 = CInt(2.0 * y1);
        b.X2 = CInt(2.0 * x2);
        b.Y2 = CInt(2.0 * y2);
        b.Style = 0;
        m.Palette[b.Colour].Usage |= UsageLines;
        box.Take(x1, y1);
        box.Take(x2, y2);
    }
}

// The point of a knot within its cell, in half cells from the top-left corner.
struct KnotOffset {
    Integer X, Y;
};
KnotOffset KnotOffsetOf(Integer position) {
    static constexpr KnotOffset Offsets[9] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1},
                                              {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    return position >= 1 && position <= 8 ? Offsets[position] : Offsets[0];
}

void ReadKnots(PatternModel& m, PatternInput& in, UsedBox& box) {
    const Long count = ReadSizedList(in, m.Knots, m.KnotCount, KnotRecordBytes);
    for (Long i = 1; i <= count; ++i) {
        KnotMark& k = m.Knots[i];
        const Integer y = in.GetInteger(), x = in.GetInteger();
        const KnotOffset at = KnotOffsetOf(in.GetInteger());
        k.Colour = PaletteIndexOf(in.GetInteger());
        k.X = CInt(2.0 * x + at.X);
        k.Y = CInt(2.0 * y + at.Y);
        k.Kind = 0;
        m.Palette[k.Colour].Usage |= UsageKnots;
        box.Take(static_cast<int64_t>(Floor(k.X * 0.5 + 0.5)), static_cast<int64_t>(Floor(k.Y * 0.5 + 0.5)));
    }
}

bool FitsInteger(int64_t value) { return value >= -32768 && value <= 32767; }

// A step of the crop that fails is passed over: a value that would not fit 16 bits
// stays as it was.
Integer MovedOrKept(Integer value, int64_t by) {
    return FitsInteger(value + by) ? static_cast<Integer>(value + by) : value;
}

// The cells of the box, moved so that it starts at (1, 1), into a grid of the new
// size: the grid always covers the size shown, even when the box reaches past the
// chart's edges (a line or knot on its left or top edge starts the box at 0).
void MoveCells(PatternModel& m, const UsedBox& box, Integer width, Integer height) {
    Grid2D<GridCell> moved;
    moved.Redim(width, height);
    const int64_t lastX = MinOf(box.MaxX, m.Grid.UBoundX()), lastY = MinOf(box.MaxY, m.Grid.UBoundY());
    for (int64_t y = MaxOf(box.MinY, int64_t{1}); y <= lastY; ++y) {
        for (int64_t x = MaxOf(box.MinX, int64_t{1}); x <= lastX; ++x) {
            const int64_t nx = x - box.MinX + 1, ny = y - box.MinY + 1;
            if (nx <= width && ny <= height) moved(nx, ny) = m.Grid(x, y);
        }
    }
    m.Grid = std::move(moved);
}

void CropToUsedBox(PatternModel& m, const UsedBox& box) {
    const Integer w = m.PatternWidth, h = m.PatternHeight;
    if (box.MinX <= 1 && box.MinY <= 1 && box.MaxX >= w && box.MaxY >= h) return;
    const int64_t newWidth = box.MaxX - box.MinX + 1, newHeight = box.MaxY - box.MinY + 1;
    const Integer width = FitsInteger(newWidth) ? static_cast<Integer>(newWidth) : w;
    const Integer height = FitsInteger(newHeight) ? static_cast<Integer>(newHeight) : h;
    // A size the check refuses needs no grid: the read fails.
    if (IsChartSize(width, height)) MoveCells(m, box, width, height);
    const int64_t dx = 2 * (1 - box.MinX), dy = 2 * (1 - box.MinY);
    for (Long i = 1; i <= m.BackstitchCount; ++i) {
        BackstitchLine& b = m.Backstitches[i];
        b.X1 = MovedOrKept(b.X1, dx);
        b.X2 = MovedOrKept(b.X2, dx);
        b.Y1 = MovedOrKept(b.Y1, dy);
        b.Y2 = MovedOrKept(b.Y2, dy);
    }
    for (Long i = 1; i <= m.KnotCount; ++i) {
        KnotMark& k = m.Knots[i];
        k.X = MovedOrKept(k.X, dx);
        k.Y = MovedOrKept(k.Y, dy);
    }
    m.PatternWidth = width;
    m.PatternHeight = height;
}

}  // namespace

void ReadDigiStitchContent(PatternModel& m, PatternInput& in) {
    const Integer w = m.PatternWidth, h = m.PatternHeight;
    if (w < 0 || h < 0) RaiseError(ErrInvalidCall);
    const int64_t cells = int64_t{w} * h;
    in.NeedRecords(cells, 1 + CellBytes);
    m.Grid.Redim(w, h);
    in.Skip(cells);
    UsedBox box;
    ReadCells(m, in, box);
    ReadLines(m, in, box);
    ReadKnots(m, in, box);
    CropToUsedBox(m, box);
}
