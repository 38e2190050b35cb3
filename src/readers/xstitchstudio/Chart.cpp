// X-Stitch Studio charts and borders: a header with the identification, the
// version (x 100), the notes and, in version 3, a copyright text; the fabric count
// and the size; the lines; the objects (French knots, beads and blocks of partial
// stitches on the quarters of the cells); the colour slots; and the stitch grid,
// stored column by column (1000 cells each) before version 3 and as row records of
// up to three planes in version 3. Versions 1 to 3 other than exactly 2 and 3 have
// the layout of version 1.
#include "readers/xstitchstudio/Chart.h"

#include <optional>
#include <string>

#include "base/RunError.h"
#include "model/OriginVariants.h"
#include "model/PatternModel.h"
#include "readers/xstitchstudio/CellRecords.h"
#include "readers/xstitchstudio/UrsaColours.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/NumberHelpers.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternInput.h"
#include "services/reading/PatternFile.h"

namespace {

constexpr int64_t LineRecordBytes = 18;
constexpr int64_t ObjectRecordBytes = 12;
constexpr int64_t ColourSlotBytes = 341;
constexpr int64_t CellRecordBytes = 3;
constexpr int64_t RowHeadBytes = 4;  // row number and plane
constexpr Long CellsPerColumn = 1000;
constexpr Integer ColumnFormSlots = 100;  // the colour slots before version 3, whatever the count

enum : Integer { ObjectKnot = 0, ObjectBead = 1, FirstBlockKind = 2, LastBlockKind = 8 };

// The quarter columns and rows that a partial-stitch block of kinds 2 to 8 covers.
struct BlockSize {
    int Columns, Rows;
};
constexpr BlockSize BlockSizes[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 2}, {2, 3}, {3, 3}};

// A text field cut at its first NUL and trimmed of blanks.
std::string TrimmedBeforeNul(const std::string& field) { return Trim(field.substr(0, field.find('\0'))); }

// The quarter column (or row) of a position in cells: two per cell, the second
// for a position with a fractional part.
int64_t QuarterOf(Single position) {
    const double whole = Floor(position);
    if (!(whole > -1e9 && whole < 1e9)) RaiseError(ErrOverflow);
    return static_cast<int64_t>(whole) * 2 + (whole != position ? 1 : 0);
}

int64_t FloorHalf(int64_t quarter) { return quarter >= 0 ? quarter / 2 : -((1 - quarter) / 2); }

class ChartReader {
public:
    explicit ChartReader(ReadContext& r) : M(r.Model), In(r.Input), Context(r) {}

    ReadOutcome Read() {
        PatternModel& m = M;
        In.Skip(4);
        const std::string identification = In.GetText(21);
        m.FileFormatVersion = CSng(In.GetLong() * 0.01);
        m.VersionText = FormatRounded(m.FileFormatVersion, 2);
        if (identification != "An Ursa Software File" && identification != "X-Stitch Studio Chart")
            return ReadOutcome::NotMine;
        Context.MarkRecognised();
        if (!IsBetween(m.FileFormatVersion, 1, 3)) return ReadOutcome::ReadUnchecked;
        RowForm = m.FileFormatVersion == 3;
        m.OriginVariant = RowForm ? XStitchRowForm : XStitchFirstForm;

        ReadHeaderTexts();
        ReadFabricAndSize();
        // The size is checked before a grid is made for it: a size outside the
        // chart's bounds fails the size check that gives the result.
        if (!ValidatePatternSize(m)) return ReadOutcome::Read;
        ReadLines();
        m.Grid.Redim(m.PatternWidth, m.PatternHeight);
        ReadObjects();
        ReadColours();
        if (RowForm)
            ReadRowRecords();
        else
            ReadColumnBlocks();
        return ReadOutcome::Read;
    }

private:
    PatternModel& M;

    void ReadHeaderTexts() {
        PatternModel& m = M;
        m.Notes = TrimmedBeforeNul(In.GetText(512));
        if (m.Notes.find(CrLf) == std::string::npos) m.Notes = ReplaceAll(CrChar, CrLf, m.Notes);
        if (m.FileFormatVersion == 2) {
            In.Skip(150);
        } else if (RowForm) {
            In.Skip(100);
            m.CopyrightText = ReplaceAll(CrChar, " ", TrimAtNul(In.GetText(50), true));
        }
    }

    void ReadFabricAndSize() {
        PatternModel& m = M;
        const Integer fabricCount = CInt(In.GetSingle());
        m.FabricCountX = fabricCount;
        m.FabricCountY = fabricCount;
        m.PatternWidth = In.GetInteger();
        m.PatternHeight = In.GetInteger();
    }

    void ReadLines() {
        PatternModel& m = M;
        In.Skip(4);
        const Long count = In.GetLong();
        In.NeedRecords(count, LineRecordBytes);
        m.Backstitches.Redim(count);
        m.BackstitchCount = count;
        for (Long i = 1; i <= count; ++i) {
            BackstitchLine& b = m.Backstitches[i];
            b.X1 = HalfCells(In.GetSingle());
            b.X2 = HalfCells(In.GetSingle());
            b.Y1 = HalfCells(In.GetSingle());
            b.Y2 = HalfCells(In.GetSingle());
            b.Colour = ColourIndex(In.GetInteger());
            b.Style = 0;
            m.Palette[b.Colour].Usage |= UsageLines;
            In.CheckProgress();
        }
    }

    void ReadObjects() {
        PatternModel& m = M;
        const Long count = In.GetLong();
        In.NeedRecords(count, ObjectRecordBytes);
        for (int64_t i = 1; i <= count; ++i) {
            const Single x = In.GetSingle();
            const Single y = In.GetSingle();
            const Integer colour = In.GetInteger();
            const Integer kind = In.GetInteger();
            if (kind == ObjectKnot) {
                const Byte c = ColourIndex(colour);
                m.Knots.Append(m.KnotCount, KnotMark{HalfCells(x), HalfCells(y), c, 0});
                m.Palette[c].Usage |= UsageKnots;
            } else if (kind == ObjectBead) {
                const Byte c = ColourIndex(colour);
                m.Beads.Append(m.BeadCount, BeadMark{HalfCells(x), HalfCells(y), c, 0});
                m.Palette[c].Usage |= UsageBeads;
            } else if (kind >= FirstBlockKind && kind <= LastBlockKind) {
                PaintBlock(x, y, ColourIndex(colour), BlockSizes[kind - FirstBlockKind]);
                m.OriginVariant = XStitchBlockForm;
            }
            In.CheckProgress();
        }
    }

    // Every quarter the block covers takes the colour.
    void PaintBlock(Single x, Single y, Byte colour, BlockSize size) {
        const int64_t column = QuarterOf(x);
        const int64_t row = QuarterOf(y);
        for (int64_t v = row; v < row + size.Rows; ++v) {
            for (int64_t u = column; u < column + size.Columns; ++u) {
                const int64_t cellX = FloorHalf(u), cellY = FloorHalf(v);
                GridCell& cell = M.Grid(cellX + 1, cellY + 1);
                cell.Quarter[static_cast<int>((u - 2 * cellX) + 2 * (v - 2 * cellY))] = colour;
            }
        }
        M.Palette[colour].Usage |= UsageCells;
    }

    // Slot 0 is the fabric; slots 1 to the colour count are the threads. Before
    // version 3 there are always 100 slots, and the count is held within them.
    void ReadColours() {
        PatternModel& m = M;
        In.Skip(4);
        const Integer count = In.GetInteger();
        Integer slots = ColumnFormSlots;
        if (RowForm) {
            if (count < 0 || count > 255) RaiseError(ErrSubscript);
            slots = static_cast<Integer>(count + 1);
            m.ColourCount = count;
        } else {
            m.ColourCount = ClampValue(count, Integer{0}, static_cast<Integer>(ColumnFormSlots - 1));
        }
        In.NeedRecords(slots, ColourSlotBytes);
        // Symbol codes are characters only in charts of variant 1.
        std::optional<UrsaSymbolMap> symbols;
        if (m.OriginVariant != XStitchFirstForm) symbols = LoadUrsaSymbolTable();
        for (Integer k = 0; k < slots; ++k) {
            if (k == 0) {
                m.Palette[0].Rgb[1] = In.GetLong();
                In.Skip(ColourSlotBytes - 4);
            } else if (k <= m.ColourCount) {
                ReadColourSlot(k);
                CompleteUrsaColour(m, k, symbols ? &*symbols : nullptr);
            } else {
                In.Skip(ColourSlotBytes);
            }
            In.CheckProgress();
        }
    }

    void ReadColourSlot(Integer k) {
        ColourEntry& e = M.Palette[k];
        e.Rgb[1] = In.GetLong();
        e.Symbol = In.GetInteger();
        In.Skip(4);
        const Long strands = In.GetLong();
        if (strands < 0 || strands > 255) RaiseError(ErrOverflow);
        for (int s = 1; s <= 7; ++s) e.Strands[s] = static_cast<Byte>(strands);
        ReadThreadCode(e);
        e.Description[1] = TrimAtNul(In.GetText(50), true);
        In.Skip(257);
    }

    // A whole word ("Blanc", "Ecru") names a DMC thread; anything else is a 6-byte
    // brand code and a 14-byte thread number.
    void ReadThreadCode(ColourEntry& e) {
        const std::string field = In.GetText(20);
        const std::string word = TrimAtNul(field, true);
        if (word == "Blanc" || word == "Ecru") {
            e.BrandCode[1] = "DMC";
            e.Number[1] = word;
            return;
        }
        e.BrandCode[1] = TrimmedBeforeNul(field.substr(0, 6));
        e.Number[1] = TrimAtNul(field.substr(6), true);
    }

    // W columns of 1000 records (a, b, kind), of which the first H are the rows.
    void ReadColumnBlocks() {
        const Long width = M.PatternWidth, height = M.PatternHeight;
        if (height > CellsPerColumn) RaiseError(ErrSubscript);  // taller than a column holds
        In.Skip(4);
        In.NeedRecords(width, CellsPerColumn * CellRecordBytes);
        for (Long x = 1; x <= width; ++x) {
            const std::string column = In.GetPiece(height * CellRecordBytes);
            for (Long y = 1; y <= height; ++y) {
                const size_t at = static_cast<size_t>((y - 1) * CellRecordBytes);
                const auto byteAt = [&](size_t i) {
                    return static_cast<Integer>(static_cast<Byte>(column[at + i]));
                };
                ApplySplitCell(M, x, y, byteAt(0), byteAt(1), byteAt(2));
            }
            In.Skip((CellsPerColumn - height) * CellRecordBytes);
            In.CheckProgress();
        }
    }

    // Row records (row from 0, plane, one byte per column, one byte more) up to the
    // last whole record of the file or to a row below the chart: a few bytes after
    // the last record are not a row. Plane 1 fills cells, plane 2 keeps a second
    // colour per cell, plane 3 places the kept colour in the top-right (1) or
    // bottom-right (2) quarter.
    void ReadRowRecords() {
        const Long width = M.PatternWidth, height = M.PatternHeight;
        const int64_t rowRecordBytes = RowHeadBytes + width + 1;
        Grid2D<Byte> kept;
        kept.Redim(width, height);
        while (In.BytesLeft() >= rowRecordBytes) {
            const Long y = Long{In.GetInteger()} + 1;
            const Integer plane = In.GetInteger();
            if (y > height) break;
            const std::string row = In.GetPiece(width);
            for (Long x = 1; x <= width; ++x) {
                const Byte v = static_cast<Byte>(row[static_cast<size_t>(x - 1)]);
                if (v != 0) ApplyPlane(plane, x, y, v, kept);
            }
            In.Skip(1);
        }
    }

    void ApplyPlane(Integer plane, Long x, Long y, Byte v, Grid2D<Byte>& kept) {
        PatternModel& m = M;
        switch (plane) {
            case 1:
                for (int q = 0; q <= 3; ++q) m.Grid(x, y).Quarter[q] = v;
                m.Palette[v].Usage |= UsageCells;
                break;
            case 2:
                kept(x, y) = v;
                m.Palette[v].Usage |= UsageCells;
                break;
            case 3:
                if (v == 1) m.Grid(x, y).Quarter[1] = kept(x, y);
                if (v == 2) m.Grid(x, y).Quarter[3] = kept(x, y);
                break;
            default: break;
        }
    }

    PatternInput& In;
    ReadContext& Context;
    bool RowForm = false;  // version 3
};

}  // namespace

ReadOutcome ReadXStitchChart(ReadContext& context) { return ChartReader(context).Read(); }
