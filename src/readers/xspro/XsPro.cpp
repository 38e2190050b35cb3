// XS Pro charts. After the version byte (format version x 100), the program
// version word and the build byte come a block of 4 x A x B bytes (A and B the
// Longs at 37 and 41), the size, the fabric colour, 219 slot colours and 219
// slot names, then (in order) the grid, the lines, the knots and beads, and the
// note lines. Files of format version 1.33 carry three blocks more.
#include "readers/xspro/XsPro.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/ChartGrid.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr Integer SlotCount = 219;
constexpr int64_t SlotNameBytes = 28;
constexpr Long MostRecords = 32767;
constexpr int64_t SmallestLineRecord = 9;
constexpr int64_t ObjectRecordBytes = 18;
constexpr Byte EmptyCell = 255;
constexpr Byte HalfCellLine = 253;
constexpr Single LongFormVersion = 1.33f;

// The program version words of the versions read (the version gate knows fewer).
constexpr uint32_t KnownVersionWords[] = {0xF5C28F5C, 0x147AE148, 0x28F5C28F, 0xB851EB85, 0x1EB851EC, 0xE147AE14,
                                          0x7AE147AE, 0x851EB852, 0xA3D70A3D, 0x3D70A3D7, 0x33333333, 0x66666666};

// The shortest decimal text that reads back as v, without a zero before the point.
std::string ShortestDecimal(Single v) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string text(buf, result.ptr);
    if (Left(text, 2) == "0.") text.erase(0, 1);
    return text;
}

bool VersionTextPasses(const std::string& t) {
    return t == "1.33.027" || t == "1.32.115" || Like(t, "1.33.0[12][46]") || Like(t, "1.33.00[3458]");
}

bool IsAcceptedVersion(PatternModel& m) {
    const Long word = m.ProgramVersion;
    if (word == 0) return true;
    const bool known = std::find(std::begin(KnownVersionWords), std::end(KnownVersionWords),
                                 static_cast<uint32_t>(word)) != std::end(KnownVersionWords);
    return known && VersionTextPasses(m.VersionText);
}

// The versions whose colours are stored inverted with a shade.
bool StoresShadedColours(PatternModel& m) {
    const uint32_t word = static_cast<uint32_t>(m.ProgramVersion);
    return (m.FileFormatVersion == LongFormVersion && word == 0x33333333) || word == 0xB851EB85 ||
           word == 0xE147AE14;
}

bool IsFreeSlotName(const std::string& name) {
    return name == "Unben\xFCtzt" || name == "Unused" || name == "Ikke i brug" || name == "Ubrukt";
}

// A count of records that the file's 16-bit loops could not have written is a damaged count.
void CheckRecordCount(Long count) {
    if (count > MostRecords) RaiseError(ErrOverflow);
}

// A coordinate in cells, doubled (plus a half cell) into half-cell units.
Integer HalfCells(int64_t cells, int half) { return CInt(static_cast<double>(2 * cells + half)); }

class XsProReader {
public:
    XsProReader(PatternModel& m, PatternInput& input)
        : M(m), in(input), LongForm(m.FileFormatVersion == LongFormVersion) {}

    void Read() {
        ReadHeader();
        ReadSlots();
        if (LongForm) in.Skip(880);
        ReadGrid();
        ReadLines();
        ReadObjects();
        if (LongForm) in.Skip(4);
        in.Skip(438);
        ReadNotes();
    }

private:
    PatternModel& M;

    void ReadHeader() {
        PatternModel& m = M;
        in.Skip(31);
        const Long a = in.GetLong();
        const Long b = in.GetLong();
        // Never a step backwards: a negative block is a damaged header.
        const double block = 4.0 * a * b;
        if (block < 0 || block > INT32_MAX) RaiseError(ErrOverflow);
        in.Skip(static_cast<int64_t>(block));
        in.Skip(30);
        m.PatternWidth = CInt(in.GetLong());
        m.PatternHeight = CInt(in.GetLong());
        in.Skip(31);
        m.Palette[0].Rgb[1] = in.GetLong();
        for (int s = 1; s <= SlotCount; ++s) m.Palette[s].Rgb[1] = in.GetLong();
    }

    void ReadSlots() {
        PatternModel& m = M;
        Integer lastUsed = 0;
        for (int s = 1; s <= SlotCount; ++s) {
            ColourEntry& e = m.Palette[s];
            const std::string name = TrimAtNul(in.GetText(SlotNameBytes), true);
            e.Strands = m.Palette[0].Strands;
            if (!IsFreeSlotName(name)) {
                lastUsed = s;
                const int64_t blank = InStr(name, " ");
                e.Number[1] = blank > 0 ? Left(name, blank - 1) : name;
                if (blank > 0) e.Description[1] = Mid(name, blank + 1);
            }
            in.CheckProgress();
            in.Skip(3);
        }
        for (int s = 1; s <= SlotCount; ++s) CompleteXsProColour(m, s);
        m.ColourCount = lastUsed;
        if (StoresShadedColours(m)) ShadeXsProColours(m, m.ColourCount);
    }

    void UseForCells(Byte colour) {
        if (colour == 0) return;
        M.Palette[colour].Usage |= UsageCells;
        M.ColourCount = std::max<Integer>(M.ColourCount, colour);
    }

    // A kind byte, then two colours unless the cell is empty, and two more for kinds 3 and up.
    void ReadCell(GridCell& cell) {
        const Byte kind = in.GetByte();
        if (kind == EmptyCell) return;
        const Byte a = in.GetByte();
        const Byte b = in.GetByte();
        auto& q = cell.Quarter;
        switch (kind) {
            case 0:
                q[1] = a;
                q[2] = b;
                if (a == b) q[0] = q[3] = a;
                break;
            case 1:
                q[0] = a;
                q[3] = b;
                if (a == b) q[1] = q[2] = a;
                break;
            case 2:
                q[0] = q[3] = a;
                q[1] = q[2] = b;
                break;
            default: {
                const Byte c = in.GetByte();
                const Byte d = in.GetByte();
                if (c < 3) RaiseError(ErrOverflow);
                q[0] = a;
                q[1] = b;
                q[3] = static_cast<Byte>(c - 3);
                q[2] = d;
                UseForCells(q[3]);
                UseForCells(d);
            }
        }
        UseForCells(a);
        UseForCells(b);
    }

    void ReadGrid() {
        PatternModel& m = M;
        // Every cell takes a byte at least: a grid the file cannot hold is not created.
        CheckChartSize(m.PatternWidth, m.PatternHeight);
        in.NeedRecords(int64_t{m.PatternWidth} * m.PatternHeight, 1);
        CreateChartGrid(m);
        for (int y = 1; y <= m.PatternHeight; ++y) {
            for (int x = 1; x <= m.PatternWidth; ++x) ReadCell(m.Grid(x, y));
            in.CheckProgress();
        }
    }

    void ReadLines() {
        PatternModel& m = M;
        const Long count = in.GetLong();
        if (count < 0) RaiseError(ErrSubscript);
        CheckRecordCount(count);
        in.NeedRecords(count, SmallestLineRecord);
        m.BackstitchCount = count;
        m.Backstitches.Redim(count);
        for (Long i = 1; i <= count; ++i) {
            BackstitchLine& line = m.Backstitches[i];
            const Integer x1 = in.GetInteger();
            const Integer y1 = in.GetInteger();
            const Integer x2 = in.GetInteger();
            const Integer y2 = in.GetInteger();
            const Byte marker = in.GetByte();
            if (LongForm) in.Skip(1);
            // Marker 253: the ends are in half cells and the colour follows; otherwise
            // the marker is the colour and the ends are in cells.
            const int scale = marker == HalfCellLine ? 1 : 2;
            line.Colour = marker == HalfCellLine ? in.GetByte() : marker;
            line.X1 = CInt(static_cast<double>(scale * x1));
            line.Y1 = CInt(static_cast<double>(scale * y1));
            line.X2 = CInt(static_cast<double>(scale * x2));
            line.Y2 = CInt(static_cast<double>(scale * y2));
            m.Palette[line.Colour].Usage |= UsageLines;
            in.CheckProgress();
        }
    }

    template <class Mark, class Count>
    void AppendMark(BoundedList<Mark>& list, Count& count, Long x, Long y, int halfX, int halfY, Byte colour) {
        Mark mark;
        mark.X = HalfCells(x, halfX);
        mark.Y = HalfCells(y, halfY);
        mark.Colour = colour;
        list.Append(count, mark);
    }

    // Knots (types 3, 24, 25, 26) and beads (4 to 7) on the corners, edge middles
    // and centre of a cell; the other types are passed over.
    void ReadObject() {
        PatternModel& m = M;
        const Byte type = in.GetByte();
        const Long x = in.GetLong();
        const Long y = in.GetLong();
        in.Skip(8);
        const Byte colour = in.GetByte();
        switch (type) {
            case 3: AppendMark(m.Knots, m.KnotCount, x, y, 0, 0, colour); break;
            case 24: AppendMark(m.Knots, m.KnotCount, x, y, 1, 0, colour); break;
            case 25: AppendMark(m.Knots, m.KnotCount, x, y, 0, 1, colour); break;
            case 26: AppendMark(m.Knots, m.KnotCount, x, y, 1, 1, colour); break;
            case 4: AppendMark(m.Beads, m.BeadCount, x, y, 0, 0, colour); break;
            case 5: AppendMark(m.Beads, m.BeadCount, x, y, 1, 0, colour); break;
            case 6: AppendMark(m.Beads, m.BeadCount, x, y, 0, 1, colour); break;
            case 7: AppendMark(m.Beads, m.BeadCount, x, y, 1, 1, colour); break;
            default: return;
        }
        m.Palette[colour].Usage |= (type >= 4 && type <= 7) ? UsageBeads : UsageKnots;
    }

    void ReadObjects() {
        const Long count = in.GetLong();
        CheckRecordCount(count);
        in.NeedRecords(std::max<Long>(count, 0), ObjectRecordBytes);
        for (Long i = 1; i <= count; ++i) {
            ReadObject();
            in.CheckProgress();
        }
    }

    // A file that ends before the note count has no notes.
    void ReadNotes() {
        if (in.AtEnd()) return;
        const Long count = in.GetLong();
        CheckRecordCount(count);
        in.NeedRecords(std::max<Long>(count, 0), 1);
        for (Long i = 1; i <= count; ++i) M.Notes += in.GetByteText() + CrLf;
    }

    PatternInput& in;
    const bool LongForm;
};

}  // namespace

bool ReadXsPro(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    m.FileFormatVersion = static_cast<Single>(in.GetByte() * 0.01);
    m.ProgramVersion = in.GetLong();
    const Byte build = in.GetByte();
    m.VersionText = ShortestDecimal(m.FileFormatVersion) + "." + FormatPadded(Long{build}, 3, '0');
    if (!IsAcceptedVersion(m)) return false;
    // No signature: a header of a version the program writes is one.
    context.MarkRecognised();
    m.OriginVariant = 1;
    XsProReader(m, in).Read();
    return true;
}

ReadOutcome ReadXsProNewerForm(ReadContext& context) {
    PatternInput& in = context.Input;
    if (in.BytesLeft() >= 2 && in.GetText(2) == "PK") return ReadOutcome::ReadUnchecked;
    in.SeekTo(1);
    if (in.BytesLeft() >= 7 && in.GetText(7) == "XSPPLAT") return ReadOutcome::ReadUnchecked;
    return ReadOutcome::NotMine;
}
