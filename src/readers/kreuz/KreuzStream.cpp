// Kreuz charts of versions 2.0 and 2.1: a fixed header, the colour table and a
// run-length stream of 10-byte cell records over rows of W + 1 cells.
#include <cstdint>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/kreuz/KreuzParts.h"
#include "services/Conversions.h"
#include "services/NumberHelpers.h"
#include "services/reading/PatternInput.h"

namespace {

// Colour counts that are markers: more header bytes follow before the real count.
constexpr Long SkipEightMarker = 45488;
constexpr Long SkipBlockMarker = 47809;
constexpr int64_t ColourRecordBytes = 8;
// The grid holds columns and rows 0 to this; a chart uses them from 1.
constexpr Integer GridLast = 999;

// Flag bits of a cell record.
constexpr Long PairCodeBit = 0x20;
constexpr Long QuarterBits[4] = {0x02, 0x04, 0x08, 0x10};

// One cell record: the flags word, the colours of the four quarters (0-based),
// and those of the left edge, the top edge and the two diagonals.
struct CellRecord {
    Long Flags = 0;
    Byte Colour[8] = {};
};

// A line a record can draw: its flag bit, the record colour it takes, and its
// ends relative to the cell's top-left corner, in half cells.
struct EdgeLine {
    Long Bit;
    int ColourSlot;
    Integer X1, Y1, X2, Y2;
};
constexpr EdgeLine EdgeLines[] = {
    {0x40, 5, 0, 0, 2, 0},   // top edge
    {0x80, 4, 0, 0, 0, 2},   // left edge
    {0x100, 6, 0, 0, 2, 2},  // top-left to bottom-right
    {0x200, 7, 2, 0, 0, 2},  // top-right to bottom-left
};

CellRecord ReadCellRecord(PatternInput& in) {
    CellRecord r;
    r.Flags = in.GetWord();
    for (Byte& c : r.Colour) c = in.GetByte();
    return r;
}

// The palette index of a 0-based colour byte.
Byte PaletteIndexOf(Byte colour) { return CByte(colour + 1.0); }

// Walks the cell stream: x and y are the 0-based column and row of the next cell.
class CellStreamReader {
public:
    CellStreamReader(PatternModel& m, Integer width, Integer height, bool wrapRuns)
        : M(m), W(width), H(height), WrapRuns(wrapRuns) {}

    void Read(PatternInput& in) {
        while (Y <= H) {
            const Integer w = in.GetInteger();
            if (w < 0) {
                SkipCells(w);
            } else {
                ApplyRun(w, ReadCellRecord(in));
            }
            in.CheckProgress();
        }
    }

    Integer MaxX = -1, MaxY = -1;

private:
    PatternModel& M;

    // A skip of -w empty cells; each row end crossed passes a row of W + 1 cells.
    void SkipCells(Integer w) {
        if (w == -32768) RaiseError(ErrOverflow);
        X = CInt(static_cast<double>(X) - w);
        while (X > W) {
            X = static_cast<Integer>(X - (W + 1));
            Y = CInt(static_cast<double>(Y) + 1);
        }
    }

    void ApplyRun(Integer count, const CellRecord& r) {
        for (Integer k = 0; k < count; ++k) {
            Apply(r);
            X = CInt(static_cast<double>(X) + 1);
            if (WrapRuns && X > W) {
                X = static_cast<Integer>(X - W - 1);
                Y = CInt(static_cast<double>(Y) + 1);
            }
        }
    }

    void Apply(const CellRecord& r) {
        bool applied = StoreQuarters(r);
        for (const EdgeLine& line : EdgeLines)
            if (r.Flags & line.Bit) {
                AppendLine(line, r.Colour[line.ColourSlot]);
                applied = true;
            }
        if (!applied) return;
        MaxX = MaxOf(MaxX, static_cast<Integer>(X + 1));
        MaxY = MaxOf(MaxY, static_cast<Integer>(Y + 1));
    }

    // The quarter bits, or with the pair-code bit set the pairs of equal colours.
    bool StoreQuarters(const CellRecord& r) {
        const Byte* c = r.Colour;  // A, B, C, D
        bool stored = false;
        auto store = [&](int q, Byte colour) {
            SetQuarter(q, colour);
            stored = true;
        };
        if (!(r.Flags & PairCodeBit)) {
            for (int q = 0; q <= 3; ++q)
                if (r.Flags & QuarterBits[q]) store(q, c[q]);
            return stored;
        }
        const Long code = r.Flags & 0x3F;
        const bool all = code == 0x3E;
        if ((code == 0x26 || all) && c[0] == c[1]) store(0, c[0]);
        if ((code == 0x2A || all) && c[0] == c[2]) store(1, c[0]);
        if ((code == 0x34 || all) && c[1] == c[3]) store(2, c[1]);
        if ((code == 0x38 || all) && c[2] == c[3]) store(3, c[2]);
        return stored;
    }

    void SetQuarter(int q, Byte colour) {
        const Byte index = PaletteIndexOf(colour);
        M.Grid(X + 1, Y + 1).Quarter[q] = index;
        M.Palette[index].Usage |= UsageCells;
    }

    // Lines are held to the grid's cells too: a chart holds nothing beyond them.
    void AppendLine(const EdgeLine& line, Byte colour) {
        if (X + 1 > GridLast || Y + 1 > GridLast) RaiseError(ErrSubscript);
        PatternModel& m = M;
        BackstitchLine b;
        b.X1 = static_cast<Integer>(2 * X + line.X1);
        b.Y1 = static_cast<Integer>(2 * Y + line.Y1);
        b.X2 = static_cast<Integer>(2 * X + line.X2);
        b.Y2 = static_cast<Integer>(2 * Y + line.Y2);
        b.Colour = PaletteIndexOf(colour);
        b.Style = 0;
        m.Backstitches.Append(m.BackstitchCount, b);
        m.Palette[b.Colour].Usage |= UsageLines;
    }

    Integer W, H;
    bool WrapRuns;
    Integer X = 0, Y = 0;
};

// The chart's size must leave room in the grid: 1 to 999 columns and rows.
void CheckClassicSize(Integer w, Integer h) {
    if (w < 1 || h < 1) RaiseError(ErrInvalidCall);
    if (w > GridLast || h > GridLast) RaiseError(ErrSubscript);
}

// The colour count, after the markers that put more header bytes before it.
Long ReadColourCount(PatternInput& in) {
    Long count = in.GetLong();
    if (count == SkipEightMarker) {
        in.Skip(8);
        count = in.GetLong();
    }
    if (count == SkipBlockMarker) {
        in.Skip(in.GetLong());
        count = in.GetLong();
    }
    return count;
}

void ReadClassicColours(PatternModel& m, PatternInput& in) {
    m.ColourCount = CInt(ReadColourCount(in));
    in.NeedRecords(m.ColourCount, ColourRecordBytes);
    for (int i = 1; i <= m.ColourCount; ++i) {
        m.Palette[i].Rgb[1] = in.GetLong();
        in.Skip(4);
    }
}

}  // namespace

KreuzStrands ReadKreuzClassicBody(PatternModel& m, PatternInput& in, bool wrapRuns) {
    const Integer w = CInt(in.GetLong());
    const Integer h = CInt(in.GetLong());
    m.PatternWidth = w;
    m.PatternHeight = h;
    CheckClassicSize(w, h);
    m.FabricCountX = m.FabricCountY = KreuzFabricCount(in.GetLong());
    KreuzStrands strands;
    strands.First = KreuzStrandsValue(in.GetLong());
    strands.Second = KreuzStrandsValue(in.GetLong());
    in.Skip(5);
    ReadClassicColours(m, in);
    in.Skip(4);

    m.Grid.Redim(GridLast, GridLast);
    CellStreamReader stream(m, w, h, wrapRuns);
    stream.Read(in);
    if (!in.AtEnd()) m.Notes = in.GetLongText();
    m.PatternWidth = MaxOf(w, stream.MaxX);
    m.PatternHeight = MaxOf(h, stream.MaxY);
    return strands;
}
