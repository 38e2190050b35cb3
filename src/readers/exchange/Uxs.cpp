/*
 * Loads a UXS file into a PatternModel in one forward pass, with the stored version deciding which
 * fields exist. ReadUxs accepts or refuses the header; ReadUxsBody then takes the general fields,
 * the mode, the list counts, the texts and the palette, and last the records that those counts
 * announced. The helpers share one PatternInput, and its position is what ties them together, so a
 * field read out of order or left out shifts everything behind it. List counts are checked against
 * the remaining bytes before the lists are sized.
 */
#include "readers/exchange/Uxs.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/PatternModel.h"
#include "readers/ChartGrid.h"
#include "services/reading/PatternInput.h"
#include "base/RunError.h"
#include "services/Language.h"

namespace {

constexpr char UxsMagic[] = "Korvalenta UXS";
constexpr Long NewestVersion = 10700;
// A marker found only in the file's mode word; ReadUxsBody replaces it with the two flags, so it
// does not stay in the model.
constexpr Integer QuiltingMode = -2;

// Smallest stored sizes, used to check a count against the bytes left before
// anything is allocated for it.
constexpr int64_t StitchPointBytes = 6;
constexpr int64_t QuiltPointBytes = 9;
constexpr int64_t LineBytes = 10;
constexpr int64_t MarkBytes = 6;
constexpr int64_t ShapeBytes = 10;
// 22 bytes in the order of the box's fields. The two texts count only as their 2-byte lengths, so
// boxes with empty texts still pass the check.
constexpr int64_t BoxBytesAtLeast = 2 + 2 + 4 + 8 + 2 + 4;
constexpr int64_t NamedItemBytesAtLeast = 2 + 2;
constexpr int64_t CellBytes = 5;

// The layout of a file follows its version text, compared as text.
struct UxsLayout {
    // Comparing characters orders versions correctly only while each part keeps its number of
    // digits: "1.05.00" sorts before "1.07.00", but "1.5.00" would sort after it.
    std::string Version;
    bool HasBeads() const { return Version >= "1.01.00"; }
    bool HasModeWord() const { return Version >= "1.02.00"; }
    bool NamedItemsFromZero() const { return Version >= "1.03.00"; }
    bool WideColourRecords() const { return Version >= "1.04.00"; }
    bool HasStitchJumpCount() const { return Version >= "1.05.00"; }
    bool GridDictionary() const { return Version >= "1.07.00"; }
};

enum class UxsMode { Chart, Embroidery, Quilting };

template <class Fixed>
void ReadWordTextPair(PatternInput& in, Fixed& field) {
    field[1] = in.GetWordText();
    field[2] = in.GetWordText();
}

void ReadColourRecord(PatternInput& in, const UxsLayout& layout, ColourEntry& e) {
    e.SourceFlag = in.GetByte();
    ReadWordTextPair(in, e.BrandCode);
    ReadWordTextPair(in, e.Maker);
    e.ChartBrand[1] = in.GetByte();
    // From 1.04.00 a colour record is three bytes longer: this byte and the two BlendBytes further
    // down.
    if (layout.WideColourRecords()) e.ChartBrand[2] = in.GetByte();
    e.ThreadKind = in.GetByte();
    e.MakerNumber = in.GetByte();
    ReadWordTextPair(in, e.LineName);
    e.Rgb[1] = in.GetLong();
    e.Rgb[2] = in.GetLong();
    ReadWordTextPair(in, e.Number);
    ReadWordTextPair(in, e.Description);
    if (layout.WideColourRecords()) {
        e.BlendBytes[1] = in.GetByte();
        e.BlendBytes[2] = in.GetByte();
    }
    for (int k = 1; k <= 7; ++k) e.Strands[k] = in.GetByte();
    e.Symbol = in.GetInteger();
    e.AltSymbol = in.GetInteger();
    e.SymbolFont = in.GetWordText();
    e.LineStyle = in.GetByte();
    e.LineStyle2 = in.GetByte();
    e.Usage = in.GetByte();
    for (int k = 1; k <= 6; ++k) e.DisplayColours[k] = in.GetLong();
}

// The palette keeps its 256 entries whatever the colour count: an index byte of
// any cell or object always names an entry.
void ReadPalette(PatternModel& m, PatternInput& in, const UxsLayout& layout) {
    // The count leaves out entry 0, so a ColourCount of 3 means four stored records, 0 to 3. Each
    // is read into a fresh entry, so a field that an older layout lacks keeps its default.
    for (int i = 0; i <= m.ColourCount; ++i) {
        ColourEntry e;
        ReadColourRecord(in, layout, e);
        m.Palette[i] = e;
    }
}

template <class Count>
void ReadCount(PatternInput& in, Count& count, int64_t recordBytes) {
    // The type of the model's count field selects a 16-bit or a 32-bit read. Changing that type in
    // the model would therefore change how many bytes are taken from the file.
    if constexpr (sizeof(Count) == 2)
        count = in.GetInteger();
    else
        count = in.GetLong();
    in.NeedRecords(count, recordBytes);
}

template <class Count, class List>
void ReadCountedList(PatternInput& in, Count& count, List& list, int64_t recordBytes) {
    ReadCount(in, count, recordBytes);
    list.Redim(count);
}

// Sizes the lists of the chosen mode only. Their records come much later, after the texts and the
// palette, so the counts stay in the model until the record readers loop over them.
void ReadListCounts(PatternModel& m, PatternInput& in, const UxsLayout& layout, UxsMode mode) {
    switch (mode) {
        case UxsMode::Embroidery:
            ReadCountedList(in, m.StitchPointCount, m.StitchPoints, StitchPointBytes);
            if (layout.HasStitchJumpCount()) m.StitchJumpCount = in.GetLong();
            break;
        case UxsMode::Quilting:
            ReadCountedList(in, m.QuiltPointCount, m.QuiltPoints, QuiltPointBytes);
            m.QuiltJumpCount = in.GetLong();
            break;
        case UxsMode::Chart:
            ReadCountedList(in, m.BackstitchCount, m.Backstitches, LineBytes);
            ReadCountedList(in, m.KnotCount, m.Knots, MarkBytes);
            // Files without stored beads still carry a bead count; it is held to
            // the same bound so that it never sizes more than the file could hold.
            ReadCountedList(in, m.BeadCount, m.Beads, MarkBytes);
            ReadCountedList(in, m.ShapeCount, m.Shapes, ShapeBytes);
            ReadCountedList(in, m.BoxCount, m.ColourBoxes, BoxBytesAtLeast);
            break;
    }
}

void ReadTexts(PatternModel& m, PatternInput& in) {
    // The order of this array is the order of the texts in the file, not a free choice.
    std::string* texts[] = {&m.Author, &m.CopyrightText, &m.Title,   &m.FabricColourName, &m.FabricName,
                            &m.Notes,  &m.Keywords,      &m.Company, &m.WebAddress,       &m.ExtraText};
    for (std::string* t : texts) *t = in.GetLongText();
}

GridCell ReadCell(PatternInput& in) {
    GridCell c;
    for (int q = 0; q <= 3; ++q) c.Quarter[q] = in.GetByte();
    c.QuarterFlags = in.GetByte();
    return c;
}

bool IsEmptyCell(const GridCell& c) {
    return c.Quarter[0] == 0 && c.Quarter[1] == 0 && c.Quarter[2] == 0 && c.Quarter[3] == 0 && c.QuarterFlags == 0;
}

// Writes cell into the next n grid positions, counted from 0 in row order over
// cells (1, 1) to (width, height), of a grid created empty.
class GridFiller {
public:
    // The product is formed in 64 bits because even a 300 by 300 chart has 90000 cells, more than
    // a 16-bit Integer holds. If either side is 0, Total is 0 and Full() is true at once, so Run
    // never divides by a zero Width.
    explicit GridFiller(PatternModel& m)
        : M(m), Width(m.PatternWidth), Total(int64_t{m.PatternWidth} * m.PatternHeight) {}
    bool Full() const { return Next == Total; }
    void Run(Integer n, const GridCell& cell) {
        // A run may not pass the last cell, so Next can reach Total but not jump over it; the
        // equality test in Full() relies on this. A run of 0 is accepted and changes nothing.
        if (n < 0 || n > Total - Next) RaiseError(ErrSubscript);
        Next += n;
        if (IsEmptyCell(cell)) {  // the cells are empty already
            // Only the position moves. With Width 10 and Column 8, a run of 25 gives 33, which is
            // 3 rows down and column 3.
            Column += n;
            Row += Column / Width;
            Column %= Width;
            return;
        }
        // A run may go on over the ends of rows: fill it row piece by row piece.
        for (int64_t left = n; left > 0;) {
            // With Width 10 and Column 8, a run of 5 is written as 2 cells at the end of this row
            // and 3 at the start of the next.
            const int64_t piece = std::min(left, Width - Column);
            GridCell* cells = &M.Grid(Column + 1, Row + 1);  // a row's cells lie side by side
            std::fill(cells, cells + piece, cell);
            left -= piece;
            Column += piece;
            if (Column == Width) {
                Column = 0;
                ++Row;
            }
        }
    }

private:
    PatternModel& M;
    int64_t Width;
    int64_t Total;
    // Next equals Row * Width + Column between runs, and both branches of Run must keep it so.
    int64_t Next = 0;
    int64_t Column = 0, Row = 0;  // of cell Next, from 0
};

void ReadGrid(PatternModel& m, PatternInput& in, const UxsLayout& layout) {
    GridFiller grid(m);
    if (!layout.GridDictionary()) {
        while (!grid.Full()) {
            // The length needs its own statement: C++ does not fix the order in which call
            // arguments are evaluated, so two reads inside one call could take the cell's bytes
            // first.
            Integer n = in.GetInteger();
            grid.Run(n, ReadCell(in));
        }
        return;
    }
    Integer size = in.GetInteger();
    in.NeedRecords(size, CellBytes);
    BoundedList<GridCell> dictionary;
    dictionary.Redim(size);
    // Stored entries start at 1. Index 0 is still accepted below and yields the element as Redim
    // left it, without any bytes in the file.
    for (int k = 1; k <= size; ++k) dictionary[k] = ReadCell(in);
    while (!grid.Full()) {
        Integer n = in.GetInteger();
        Integer k = in.GetInteger();
        if (k < 0 || k > size) RaiseError(ErrSubscript);
        grid.Run(n, dictionary[k]);
    }
}

void ReadStitchPoints(PatternModel& m, PatternInput& in) {
    for (Long i = 1; i <= m.StitchPointCount; ++i) {
        StitchPoint& p = m.StitchPoints[i];
        p.X = in.GetInteger();
        p.Y = in.GetInteger();
        p.Colour = in.GetByte();
        p.Kind = in.GetByte();
    }
}

void ReadQuiltPoints(PatternModel& m, PatternInput& in) {
    for (Long i = 1; i <= m.QuiltPointCount; ++i) {
        QuiltPoint& p = m.QuiltPoints[i];
        p.X = in.GetLong();
        p.Y = in.GetLong();
        p.Jump = in.GetByte();
    }
}

// Knots and beads share this six-byte record, the size that MarkBytes states for both count
// checks.
template <class Mark>
void ReadMarks(PatternInput& in, BoundedList<Mark>& list, Long count) {
    for (Long i = 1; i <= count; ++i) {
        Mark& k = list[i];
        k.X = in.GetInteger();
        k.Y = in.GetInteger();
        k.Colour = in.GetByte();
        k.Kind = in.GetByte();
    }
}

void ReadChartObjects(PatternModel& m, PatternInput& in, const UxsLayout& layout, Long namedCount) {
    for (Long i = 1; i <= m.BackstitchCount; ++i) {
        BackstitchLine& b = m.Backstitches[i];
        // Both X values come before both Y values, here as well as in the shapes and boxes below.
        b.X1 = in.GetInteger();
        b.X2 = in.GetInteger();
        b.Y1 = in.GetInteger();
        b.Y2 = in.GetInteger();
        b.Colour = in.GetByte();
        b.Style = in.GetByte();
    }
    ReadMarks(in, m.Knots, m.KnotCount);
    // Before 1.01.00 the bead count has no records behind it, so reading them here would consume
    // the bytes of the shapes.
    if (layout.HasBeads()) ReadMarks(in, m.Beads, m.BeadCount);
    for (int i = 1; i <= m.ShapeCount; ++i) {
        ShapeArea& s = m.Shapes[i];
        s.X1 = in.GetInteger();
        s.X2 = in.GetInteger();
        s.Y1 = in.GetInteger();
        s.Y2 = in.GetInteger();
        s.FileByte = in.GetByte();
        s.Shape = in.GetByte();
    }
    for (int i = 1; i <= m.BoxCount; ++i) {
        ColourBox& b = m.ColourBoxes[i];
        b.Text = in.GetWordText();
        b.FileValue = in.GetInteger();
        b.Rgb = in.GetLong();
        b.X1 = in.GetInteger();
        b.X2 = in.GetInteger();
        b.Y1 = in.GetInteger();
        b.Y2 = in.GetInteger();
        b.Text2 = in.GetWordText();
        b.DisplayColour = in.GetLong();
    }
    // A count of 0 stores no items even in the layout that starts at item 0; without this test
    // that layout would read one.
    if (namedCount != 0) {
        for (Long i = layout.NamedItemsFromZero() ? 0 : 1; i <= namedCount; ++i) {
            NameCount& n = m.StitchNameTally[i];
            n.Count = in.GetInteger();
            n.Name = in.GetWordText();
        }
    }
}

// Reads everything after the accepted header; any failure is a run-time error.
void ReadUxsBody(PatternModel& m, PatternInput& in, const UxsLayout& layout) {
    m.OriginFamily = in.GetInteger();
    m.OriginVariant = in.GetInteger();
    m.PatternKind = in.GetInteger();
    m.UxsHeaderText = in.GetLongText();
    // This number and the text after it are not kept, but they must be read to reach the format
    // version.
    in.GetInteger();
    in.GetLongText();
    m.FileFormatVersion = in.GetSingle();
    m.ProgramVersion = in.GetLong();
    // Replaces the text that ReadUxs took from the header. The layout holds its own copy, so the
    // version tests do not change.
    m.VersionText = in.GetLongText();
    m.PatternWidth = in.GetInteger();
    m.PatternHeight = in.GetInteger();
    m.FabricCountX = in.GetInteger();
    m.FabricCountY = in.GetInteger();
    m.ColourCount = in.GetInteger();
    // Keeps the colour count within the 256 entries, 0 to 255, that the palette gets next.
    if (m.ColourCount < 0 || m.ColourCount > 255) RaiseError(ErrSubscript);
    m.Palette.Redim(255);
    // Entries above ColourCount are not in the file and keep this value; ReadPalette overwrites
    // the others.
    for (int i = 0; i <= 255; ++i) m.Palette[i].Rgb[2] = -1;

    if (layout.HasModeWord()) {
        m.IsEmbroidery = in.GetInteger();
        if (m.IsEmbroidery == QuiltingMode) {
            m.IsEmbroidery = False;
            m.IsQuilting = True;
        }
    }
    // Any nonzero mode word other than QuiltingMode selects embroidery. Without a mode word the
    // flags stay as the model had them.
    UxsMode mode = m.IsEmbroidery != 0 ? UxsMode::Embroidery
                   : m.IsQuilting != 0 ? UxsMode::Quilting
                                       : UxsMode::Chart;
    ReadListCounts(m, in, layout, mode);
    ReadTexts(m, in);
    Long namedCount = 0;
    if ((m.IsEmbroidery | m.IsQuilting) != True) {
        namedCount = in.GetLong();
        // From 1.03.00 a count of 3 means four items, 0 to 3; older files store three, 1 to 3. The
        // sum is 64-bit so that adding 1 to the largest Long cannot overflow.
        in.NeedRecords(int64_t{namedCount} + (layout.NamedItemsFromZero() ? 1 : 0), NamedItemBytesAtLeast);
        m.StitchNameTally.Redim(namedCount);
    }
    ReadPalette(m, in, layout);

    if (mode == UxsMode::Chart) {
        // A chart's grid is only created for a size a chart may have.
        CheckChartSize(m.PatternWidth, m.PatternHeight);
        m.Grid.Redim(m.PatternWidth, m.PatternHeight);
        ReadGrid(m, in, layout);
        ReadChartObjects(m, in, layout, namedCount);
    } else {
        // Designs and paths never use their cells.
        m.Grid.RedimVirtual(m.PatternWidth, m.PatternHeight);
        if (mode == UxsMode::Embroidery)
            ReadStitchPoints(m, in);
        else
            ReadQuiltPoints(m, in);
    }
}

}  // namespace

// The header's magic and version; the body when both are accepted.
bool ReadUxs(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    // The length must match UxsMagic, which has 14 characters.
    const std::string magic = in.GetText(14);
    const Long version = in.GetLong();
    const UxsLayout layout{FormatVersion(version)};
    m.VersionText = layout.Version;
    // Version 10700 is still read and 10701 is refused. VersionText is already set by then, so a
    // refused file leaves it in the model.
    if (magic != UxsMagic || version > NewestVersion) return false;
    context.MarkRecognised();
    ReadUxsBody(m, in, layout);
    return true;
}
