// The stitch section of PCStitch patterns of versions 8 to 10: blocks of layered
// cell runs, each followed by its lines, French knots and beads; the named
// specialty-stitch blocks and sub-blocks; the closing extra blocks. Also the cell
// codes that versions 5 to 7 share with them.
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/ByteOrder.h"
#include "model/PatternModel.h"
#include "readers/ChartGrid.h"
#include "readers/pcstitch/PatternRead.h"
#include "services/NumberHelpers.h"
#include "services/StitchNameTally.h"

namespace pcstitch {
namespace {

constexpr uint16_t EmptyCellCode = 0xFF00;
constexpr Byte FabricColourByte = 255;

// A cell run's record: its length in cells and its layer count, 32 bits each, then the
// layers, each 6 bytes and its colour and kind, 32 bits each.
constexpr int64_t RunHeadBytes = 4 + 4;
constexpr int64_t LayerBytes = 6 + 4 + 4;
// Smallest sizes, to check a count from the file against the bytes left.
constexpr int64_t LineBytes = 24;
constexpr int64_t KnotBytes = 18;
constexpr int64_t BeadBytes = 14;
constexpr int64_t BlockBodyBytesAtLeast = 3 * 4;
constexpr int64_t Block9And10BytesAtLeast = 32 + 48;
constexpr int64_t SubBlock9And10BytesAtLeast = 32 + BlockBodyBytesAtLeast;
constexpr int64_t Block8BytesAtLeast = 32;
constexpr int64_t SubBlock8BytesAtLeast = 8 + 10;
constexpr int64_t ExtraBlockBytesAtLeast = 32 + BlockBodyBytesAtLeast;
constexpr Integer ExtraBlocksTag = -1;
constexpr Long SubBlockWithoutBody = 13;
constexpr Long SpecialtyStitchBlock = 1;
constexpr Long SubBlockList = 4;

// The stitch type of a layer's kind: 0 when the kind has none.
Integer LayerType(Long kind) {
    if (kind == 1) return 1;
    if (IsBetween(kind, 31, 34)) return static_cast<Integer>(kind - 29);
    if (IsBetween(kind, 41, 44)) return static_cast<Integer>(kind - 32);
    if (IsBetween(kind, 51, 54)) return static_cast<Integer>(kind - 38);
    if (kind == 60) return 6;
    if (kind == 61) return 7;
    return 0;
}

// The half-cell offset of one of the nine points of a cell (1 top-left corner,
// 2 top edge middle, ... 9 bottom-right corner): across and down.
int PointAcross(Integer p) { return (p - 1) % 3; }
int PointDown(Integer p) { return (p - 1) / 3; }
bool IsCellPoint(Integer p) { return IsBetween(p, 1, 9); }

// 2 x (origin + offset) + half, in half-cell units; the sum of origin and offset
// is a 16-bit value.
Integer HalfCellPosition(Integer origin, Integer offset, int half) {
    return To16(2 * static_cast<int64_t>(To16(origin + offset)) + half);
}

Byte ObjectColour(Long colour) { return ToByte(static_cast<int64_t>(colour) + 1); }

// Writes the working cell's quarters and flags that are not 0 into a grid cell.
inline void PutCell(GridCell& g, const WorkingCell& cell) {
    for (int q = 0; q < 4; ++q)
        if (cell.Quarter[q] != 0) g.Quarter.Items[q] = static_cast<Byte>(cell.Quarter[q]);
    if (cell.Flags != 0) g.QuarterFlags = static_cast<Byte>(cell.Flags);
}

// The cells of one block, in the order they are stored: down the first column,
// then down the next.
class ColumnCursor {
public:
    ColumnCursor(PatternModel& m, Integer x0, Integer y0, Long h)
        : M(m), Top(int64_t{y0} + 1), Height(h), X(int64_t{x0} + 1), Row(0) {}

    // Writes the working cell into the next run cells.
    void StoreRun(const WorkingCell& cell, int64_t run) {
        if (!cell.Empty()) StoreWithinPattern(cell, run);
        const int64_t passed = Row + run;
        X += passed / Height;
        Row = passed % Height;
    }

private:
    PatternModel& M;

    // Only the part of the run that lies on the pattern is visited: columns left
    // of it are passed at once, whole columns on it are written row by row (in the
    // order the grid lies in memory), and the run ends at the pattern's right edge.
    void StoreWithinPattern(const WorkingCell& cell, int64_t run) const {
        const int64_t width = M.PatternWidth, height = M.PatternHeight;
        const int64_t firstRow = std::max<int64_t>(Top, 1), lastRow = std::min(Top + Height - 1, height);
        int64_t x = X, row = Row;
        while (run > 0 && x <= width) {
            if (row == 0 && run >= Height) {
                const int64_t columns = x < 1 ? std::min(run / Height, 1 - x)
                                              : std::min(run / Height, width - x + 1);
                if (x >= 1)
                    for (int64_t y = firstRow; y <= lastRow; ++y) {
                        // The cells of a row lie side by side.
                        M.Grid(x + columns - 1, y);  // checks the row's last cell
                        GridCell* first = &M.Grid(x, y);
                        for (int64_t c = 0; c < columns; ++c) PutCell(first[c], cell);
                    }
                x += columns;
                run -= columns * Height;
                continue;
            }
            const int64_t take = std::min(run, Height - row);
            if (x >= 1) {
                const int64_t last = std::min(Top + row + take - 1, lastRow);
                for (int64_t y = std::max(Top + row, firstRow); y <= last; ++y) PutCell(M.Grid(x, y), cell);
            }
            run -= take;
            row += take;
            if (row == Height) {
                ++x;
                row = 0;
            }
        }
    }

    int64_t Top, Height, X, Row;
};

// The layers of one cell run into the working cell: the first layer sets all four
// quarters and the flags, each later one adds what it sets. took counts the bytes of
// the run's record taken.
void ReadCellLayers(PatternModel& m, PatternRead& r, Long layerCount, int64_t& took) {
    WorkingCell& cell = r.Cell;
    cell.Flags = 0;
    if (layerCount == -1) {
        DecodeCellCode(m, r, EmptyCellCode);
        return;
    }
    const Integer layers = To16(layerCount);
    if (layers > 0) r.In.NeedRecords(layers, LayerBytes);
    WorkingCell sum;
    for (int k = 1; k <= layers; ++k) {
        Byte spare[LayerBytes];
        const Byte* layer = r.In.TakeRecord(spare, LayerBytes);
        took += LayerBytes;
        const Long colour = LittleEndianLong(layer + 6);
        const Integer type = LayerType(LittleEndianLong(layer + 10));
        const uint16_t low = static_cast<uint16_t>(colour & 255);
        DecodeCellCode(m, r,
                       type != 0 ? static_cast<uint16_t>(type * 256 + low + 1)
                                 : static_cast<uint16_t>(EmptyCellCode + low));
        for (int q = 0; q < 4; ++q)
            if (cell.Quarter[q] > 0 || k == 1) sum.Quarter[q] = cell.Quarter[q];
        if (cell.Flags > 0 || k == 1) sum.Flags = cell.Flags;
    }
    cell = sum;
}

void ReadBlockCells(PatternModel& m, PatternRead& r, Integer x0, Integer y0, Long w, Long h) {
    const int64_t cells = int64_t{w} * h;
    if (cells > INT32_MAX) RaiseError(ErrOverflow);
    if (cells == 0) return;
    // The runs must add up to the block exactly: a run past its end, or a block
    // of negative size, is a damaged file.
    if (w < 0 || h < 0) RaiseError(ErrOverflow);
    ColumnCursor cursor(m, x0, y0, h);
    int64_t remaining = cells;
    int64_t took = 0;  // the bytes of the run's record taken so far
    try {
        while (remaining != 0) {
            Byte spare[RunHeadBytes];
            const Byte* head = r.In.TakeRecord(spare, RunHeadBytes);
            took = RunHeadBytes;
            const Long run = LittleEndianLong(head);
            ReadCellLayers(m, r, LittleEndianLong(head + 4), took);
            if (run < 0 || run > remaining) RaiseError(ErrSubscript);
            cursor.StoreRun(r.Cell, run);
            remaining -= run;
            r.In.CheckProgress();
        }
    } catch (...) {
        // A failure names where its run's record starts; a record costs nothing more for it.
        r.In.DecodingAt(r.In.Position() - took);
        throw;
    }
}

// Makes room for n more entries of a list that every block appends to (growing
// it by at least half, so that many small blocks cost no more than one large one);
// the first new entry.
template <class List>
Long GrowList(List& list, Long& count, Long n) {
    const int64_t grown = int64_t{count} + n;
    if (grown > INT32_MAX) RaiseError(ErrOverflow);
    if (grown > list.UBound()) list.RedimPreserve(std::max(grown, list.UBound() + list.UBound() / 2));
    const Long first = count + 1;
    count = static_cast<Long>(grown);
    return first;
}

// The lists end at their counts.
void TrimObjectLists(PatternModel& m) {
    m.Backstitches.RedimPreserve(m.BackstitchCount);
    m.Knots.RedimPreserve(m.KnotCount);
    m.Beads.RedimPreserve(m.BeadCount);
}

void ReadBlockLines(PatternModel& m, PatternRead& r, Integer x0, Integer y0) {
    const Long first = GrowList(m.Backstitches, m.BackstitchCount, r.Count32(LineBytes));
    for (Long i = first; i <= m.BackstitchCount; ++i) {
        const Integer x1 = r.Int16(), y1 = r.Int16(), p1 = r.Int16();
        const Integer x2 = r.Int16(), y2 = r.Int16(), p2 = r.Int16();
        BackstitchLine& line = m.Backstitches[i];
        line.X1 = HalfCellPosition(x0, x1, IsCellPoint(p1) ? PointAcross(p1) : 0);
        line.Y1 = HalfCellPosition(y0, y1, IsCellPoint(p1) ? PointDown(p1) : 0);
        line.X2 = HalfCellPosition(x0, x2, IsCellPoint(p2) ? PointAcross(p2) : 0);
        line.Y2 = HalfCellPosition(y0, y2, IsCellPoint(p2) ? PointDown(p2) : 0);
        line.Colour = ObjectColour(r.Int32());
        ColourEntry& e = m.Palette[line.Colour];
        e.Usage |= UsageLines;
        const Long style = r.Int32();
        line.Style = style != 0 ? MapLineStyle(style) : e.LineStyle;
        r.Skip(4);
        r.In.CheckProgress();
    }
}

// Knots and beads lie on the same half-cell points as line ends; a point outside
// 1 to 9 lands one half-cell left of and above the cell's corner.
template <class Mark>
void ReadMarkPosition(PatternRead& r, Integer x0, Integer y0, Mark& mark) {
    const Integer x = r.Int16(), y = r.Int16(), p = r.Int16();
    mark.X = HalfCellPosition(x0, x, IsCellPoint(p) ? PointAcross(p) : -1);
    mark.Y = HalfCellPosition(y0, y, IsCellPoint(p) ? PointDown(p) : -1);
}

void ReadBlockKnots(PatternModel& m, PatternRead& r, Integer x0, Integer y0) {
    const Long first = GrowList(m.Knots, m.KnotCount, r.Count32(KnotBytes));
    for (Long i = first; i <= m.KnotCount; ++i) {
        KnotMark& knot = m.Knots[i];
        ReadMarkPosition(r, x0, y0, knot);
        r.Skip(4);
        knot.Colour = ObjectColour(r.Int32());
        ColourEntry& e = m.Palette[knot.Colour];
        e.Usage |= UsageKnots;
        const Long kind = r.Int32();
        knot.Kind = kind >= 0 ? MapKnotKind(kind) : e.LineStyle2;
        r.In.CheckProgress();
    }
}

void ReadBlockBeads(PatternModel& m, PatternRead& r, Integer x0, Integer y0) {
    const Long first = GrowList(m.Beads, m.BeadCount, r.Count32(BeadBytes));
    for (Long i = first; i <= m.BeadCount; ++i) {
        BeadMark& bead = m.Beads[i];
        ReadMarkPosition(r, x0, y0, bead);
        r.Skip(4);
        bead.Colour = ObjectColour(r.Int32() & 255);
        m.Palette[bead.Colour].Usage |= UsageBeads;
        r.In.CheckProgress();
    }
}

// One block body: its cell runs, then its lines, knots and beads.
void ReadStitchBlock(PatternModel& m, PatternRead& r, Integer x0, Integer y0, Long w, Long h) {
    ReadBlockCells(m, r, x0, y0, w, h);
    ReadBlockLines(m, r, x0, y0);
    ReadBlockKnots(m, r, x0, y0);
    ReadBlockBeads(m, r, x0, y0);
}

// The whole pattern as the first block; the heading of the specialty-stitch tally.
void ReadMainBlock(PatternModel& m, PatternRead& r) {
    CreatePatternGrid(m);
    ReadStitchBlock(m, r, 0, 0, m.PatternWidth, m.PatternHeight);
    m.StitchNameTally[0].Name = "6104";
}

// The name of a block; a specialty-stitch block's name is counted in the tally.
void ReadBlockName(PatternModel& m, PatternRead& r, Long type) {
    const std::string name = r.Str4();
    if (type == SpecialtyStitchBlock) CountNamedItem(m, name, false);
}

void ReadSubBlocks9And10(PatternModel& m, PatternRead& r) {
    r.SkipStr4();
    r.Skip(16);
    r.SkipStr4();
    r.Skip(20);
    for (Long s = r.Count32(SubBlock9And10BytesAtLeast); s != 0; --s) {
        const Integer x0 = To16(std::max<Long>(r.Int32(), 1));
        const Integer y0 = To16(std::max<Long>(r.Int32(), 1) & 0xFFFF);
        const Long w = r.Int32(), h = r.Int32();
        r.Skip(12);
        if (r.Int32() == SubBlockWithoutBody)
            r.Skip(20);
        else
            ReadStitchBlock(m, r, x0, y0, w, h);
    }
}

// The closing sub-record of versions 8 to 10. A file that ends before its tag has
// no extra blocks.
void ReadExtraBlocks(PatternModel& m, PatternRead& r) {
    if (r.In.AtEnd() || r.Int16() != ExtraBlocksTag) return;
    r.Skip(76);
    for (Long n = r.Count32(ExtraBlockBytesAtLeast); n != 0; --n) {
        const Integer x0 = To16(r.Int32()), y0 = To16(r.Int32());
        const Long w = r.Int32(), h = r.Int32();
        r.Skip(16);
        ReadStitchBlock(m, r, x0, y0, w, h);
    }
}

}  // namespace

void CreatePatternGrid(PatternModel& m) {
    if (!IsChartSize(m.PatternWidth, m.PatternHeight)) RaiseError(ErrInvalidCall);
    m.Grid.Redim(m.PatternWidth, m.PatternHeight);
}

void ReadStitchSection9And10(PatternModel& m, PatternRead& r) {
    ReadMainBlock(m, r);
    for (Long b = r.Count32(Block9And10BytesAtLeast); b != 0; --b) {
        r.Skip(4);
        const Long type = r.Int32();
        r.SkipStr4();
        ReadBlockName(m, r, type);
        const Integer x0 = To16(r.Int32()), y0 = To16(r.Int32());
        const Long w = r.Int32(), h = r.Int32();
        if (type == SubBlockList) {
            ReadSubBlocks9And10(m, r);
        } else {
            r.Skip(80);
            ReadStitchBlock(m, r, x0, y0, w, h);
        }
    }
    ReadExtraBlocks(m, r);
    TrimObjectLists(m);
}

void ReadStitchSection8(PatternModel& m, PatternRead& r) {
    ReadMainBlock(m, r);
    for (Long b = r.Count32(Block8BytesAtLeast); b != 0; --b) {
        const Long type = r.Int32();
        r.SkipStr4();
        ReadBlockName(m, r, type);
        r.Skip(16);
        for (Long s = r.Count32(SubBlock8BytesAtLeast); s != 0; --s) {
            const Integer x0 = To16(r.Int32());
            const Long v = r.Int32();
            const Integer y0 = To16(v & 0xFFFF);
            if ((static_cast<uint32_t>(v) >> 16) != 0) {
                r.Skip(10);
                continue;
            }
            const Long w = r.Int32(), h = r.Int32();
            r.Skip(12);
            ReadStitchBlock(m, r, x0, y0, w, h);
        }
    }
    ReadExtraBlocks(m, r);
    TrimObjectLists(m);
}

void DecodeCellCode(PatternModel& m, PatternRead& r, uint16_t code) {
    const Integer c = static_cast<Integer>(code & 255);
    // The colour byte 255 stands for the fabric. The usage is set, not added to.
    if (c != 0) m.Palette[c == FabricColourByte ? 0 : c].Usage = UsageCells;
    WorkingCell& cell = r.Cell;
    const int type = code >> 8;
    if (type >= 0x01 && type <= 0x07) {
        SetCellShape(cell, type - 0x01, c);  // whole, three-quarter and half cells
    } else if (type >= 0x09 && type <= 0x0C) {
        SetCellShape(cell, type - 0x02, c);  // quarter cells
    } else if (type >= 0x0D && type <= 0x10) {
        SetCellShape(cell, type - 0x06, c);  // quarter cells drawn as small stitches
        cell.Flags |= 1 << (type - 0x0D);
    } else if (type == 0xFF) {
        cell = WorkingCell{};
    }
    // Unknown types leave the cell as the code before set it.
}

void SetCellShape(WorkingCell& cell, int shape, Integer colour) {
    static constexpr bool Covers[CellShapeCount][4] = {
        {true, true, true, true},    {true, true, true, false},   {true, true, false, true},
        {true, false, true, true},   {false, true, true, true},   {true, false, false, true},
        {false, true, true, false},  {true, false, false, false}, {false, true, false, false},
        {false, false, true, false}, {false, false, false, true},
    };
    for (int q = 0; q < 4; ++q) cell.Quarter[q] = Covers[shape][q] ? colour : 0;
}

void StoreCell(PatternModel& m, const WorkingCell& cell, int64_t x, int64_t y) {
    if (!IsBetween(x, 1, m.PatternWidth) || !IsBetween(y, 1, m.PatternHeight)) return;
    PutCell(m.Grid(x, y), cell);
}

Byte MapLineStyle(Long style) {
    switch (style) {
        case 1: return 0;
        case 2: return 1;
        case 3: return 5;
        case 4: return 4;
        case 5: return 2;
        case 6: return 6;
        default: RaiseError(ErrInvalidCall);
    }
}

Byte MapKnotKind(Long kind) {
    switch (kind) {
        case 0: return 0;
        case 1: return 1;
        case 2: return 3;
        case 3: return 4;
        case 4: return 2;
        case 5: return 5;
        default: RaiseError(ErrInvalidCall);
    }
}

}  // namespace pcstitch
