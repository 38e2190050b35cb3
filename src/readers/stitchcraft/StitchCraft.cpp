// StitchCraft charts. The header (0-based offsets) holds at 0 the identification,
// at 16 the version and at 32 the format tag (16 bytes each), the counts at 52 to
// 95, the fabric colour at 168, the offsets of the grid (172), the colour table
// (180) and the line list (188), and the fabric at 278 to 297. The shapes, a list
// of 16-byte records read past, the labels and the labels' second texts follow the
// line list in that order.
#include "readers/stitchcraft/StitchCraft.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/ChartGrid.h"
#include "readers/stitchcraft/CodeTables.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr int64_t FirstCountAt = 48;
constexpr int64_t FabricColourAt = 168;
constexpr int64_t GridOffsetAt = 172;
constexpr int64_t ColourTableOffsetAt = 180;
constexpr int64_t LineListOffsetAt = 188;
constexpr int64_t FabricCountAt = 278;

constexpr int64_t ColourRecordBytes = 32;
constexpr int64_t CellBytes = 2;
constexpr int64_t LineRecordBytes = 16;
constexpr int64_t ShapeRecordBytes = 16;
constexpr int64_t PassedRecordBytes = 16;
constexpr int64_t LabelRecordBytes = 64;

constexpr Integer MostColours = 255;
// The length of the passed-over list is a 16-bit number of bytes.
constexpr Integer MostPassedRecords = 2047;
constexpr Single InchesPerTenCm = 2.5404f;

bool IsDecodedVersion(const std::string& version) {
    return version == "4.0.0.5" || version == "3.30.10" || version == "3.30.02" || version == "3.00";
}

// A fixed-width text: trimmed, cut at its first NUL, empty when it starts with one.
std::string FixedText(PatternInput& in, int64_t width) { return TrimAtNul(in.GetText(width), true); }

// The version field without a word in front of it ("word 3.30.02" gives 3.30.02).
std::string VersionOf(const std::string& field) {
    const int64_t blank = InStr(field, " ");
    return blank > 0 ? LTrim(Mid(field, blank + 1)) : field;
}

void SeekToOffset(PatternInput& in, int64_t offset) { in.SeekTo(offset + 1); }

// Reads the offset stored at a header field and moves there.
void FollowOffset(PatternInput& in, int64_t fieldAt) {
    SeekToOffset(in, fieldAt);
    SeekToOffset(in, in.GetLong());
}

// Stitches per 10 cm to stitches per inch, rounded.
Integer FabricCount(Single perTenCm) {
    return FloorToInteger(static_cast<double>(perTenCm) * 0.1 * static_cast<double>(InchesPerTenCm) + 0.5);
}

// The two ends of a line, shape or label, in file order X1, Y1, X2, Y2.
template <class Item>
void ReadEnds(PatternInput& in, Item& item) {
    item.X1 = in.GetInteger();
    item.Y1 = in.GetInteger();
    item.X2 = in.GetInteger();
    item.Y2 = in.GetInteger();
}

Long LabelColour(Byte code) {
    switch (code) {
        case 1: return 0;
        case 2: return 0x0000FF;
        case 3: return 0x00FF00;
        case 4: return 0xFF0000;
        default: RaiseError(ErrInvalidCall);
    }
}

class StitchCraftReader {
public:
    StitchCraftReader(PatternModel& m, PatternInput& input) : M(m), in(input) {}

    void Read() {
        ReadCounts();
        ReadFabric();
        ReadColours();
        ReadGrid();
        ReadLines();
        ReadShapes();
        PassObjects();
        ReadLabels();
    }

private:
    PatternModel& M;

    void ReadCounts() {
        PatternModel& m = M;
        SeekToOffset(in, FirstCountAt);
        in.Skip(4);
        m.PatternWidth = in.GetInteger();
        m.PatternHeight = in.GetInteger();
        m.BackstitchCount = in.GetInteger();
        in.Skip(22);
        m.ColourCount = in.GetInteger();
        in.Skip(8);
        PassedCount = in.GetInteger();
        m.ShapeCount = in.GetInteger();
        m.BoxCount = in.GetInteger();
    }

    void ReadFabric() {
        PatternModel& m = M;
        SeekToOffset(in, FabricCountAt);
        m.FabricCountX = FabricCount(in.GetSingle());
        m.FabricCountY = FabricCount(in.GetSingle());
        const Byte kind = in.GetByte();
        const Byte maker = in.GetByte();
        m.FabricName = GetStitchCraftFabricName(kind, maker);
        m.FabricColourName = FixedText(in, 10);
    }

    void ReadColours() {
        PatternModel& m = M;
        SeekToOffset(in, FabricColourAt);
        m.Palette[0].Rgb[1] = in.GetLong();
        if (m.ColourCount > MostColours) RaiseError(ErrSubscript);
        FollowOffset(in, ColourTableOffsetAt);
        in.NeedRecords(std::max<Integer>(m.ColourCount, 0), ColourRecordBytes);
        for (int k = 1; k <= m.ColourCount; ++k) {
            ColourEntry& e = m.Palette[k];
            e.ThreadKind = in.GetByte();
            e.MakerNumber = in.GetByte();
            e.Number[1] = FixedText(in, 8);
            GetStitchCraftThreadDescription(m, k);
            e.Rgb[1] = in.GetLong();
            e.Symbol = in.GetInteger();
            e.Strands = m.Palette[0].Strands;
            in.Skip(16);
            DecodeStitchCraftBrand(m, k);
            in.CheckProgress();
        }
    }

    // One 16-bit word per cell, column by column; its low byte is the colour.
    void ReadGrid() {
        PatternModel& m = M;
        FollowOffset(in, GridOffsetAt);
        // A grid the file cannot hold is not created.
        CheckChartSize(m.PatternWidth, m.PatternHeight);
        in.NeedRecords(int64_t{m.PatternWidth} * m.PatternHeight, CellBytes);
        CreateChartGrid(m);
        for (int x = 1; x <= m.PatternWidth; ++x) {
            for (int y = 1; y <= m.PatternHeight; ++y) {
                const Byte colour = static_cast<Byte>(in.GetInteger() & 0xFF);
                GridCell& cell = m.Grid(x, y);
                for (int q = 0; q <= 3; ++q) cell.Quarter[q] = colour;
                if (colour != 0) m.Palette[colour].Usage |= UsageCells;
            }
            in.CheckProgress();
        }
    }

    void ReadLines() {
        PatternModel& m = M;
        m.Backstitches.Redim(m.BackstitchCount);
        FollowOffset(in, LineListOffsetAt);
        in.NeedRecords(m.BackstitchCount, LineRecordBytes);
        for (Long i = 1; i <= m.BackstitchCount; ++i) {
            BackstitchLine& line = m.Backstitches[i];
            line.Colour = static_cast<Byte>(in.GetInteger() & 0xFF);
            ReadEnds(in, line);
            in.Skip(6);
            m.Palette[line.Colour].Usage |= UsageLines;
            in.CheckProgress();
        }
    }

    void ReadShapes() {
        PatternModel& m = M;
        m.Shapes.Redim(m.ShapeCount);
        in.NeedRecords(m.ShapeCount, ShapeRecordBytes);
        for (int i = 1; i <= m.ShapeCount; ++i) {
            ShapeArea& shape = m.Shapes[i];
            const Integer kind = in.GetInteger();
            shape.Shape = (kind == 912 || kind == 913) ? 1 : 2;
            ReadEnds(in, shape);
            in.Skip(6);
            in.CheckProgress();
        }
    }

    // A negative count is a damaged header, never a step backwards.
    void PassObjects() {
        if (PassedCount < 0 || PassedCount > MostPassedRecords) RaiseError(ErrOverflow);
        in.Skip(PassedRecordBytes * PassedCount);
    }

    void ReadLabels() {
        PatternModel& m = M;
        m.ColourBoxes.Redim(m.BoxCount);
        in.NeedRecords(m.BoxCount, LabelRecordBytes);
        for (int i = 1; i <= m.BoxCount; ++i) {
            ColourBox& box = m.ColourBoxes[i];
            in.Skip(18);
            box.Text = FixedText(in, 32);
            in.Skip(1);
            box.Rgb = LabelColour(in.GetByte());
            box.FileValue = in.GetInteger();
            ReadEnds(in, box);
            in.Skip(2);
            in.CheckProgress();
        }
        // Each label's second text has the length its record gives; a length that
        // is negative or longer than the rest of the file is a damaged record. A file
        // that ends before a second text leaves it empty.
        for (int i = 1; i <= m.BoxCount; ++i) {
            ColourBox& box = m.ColourBoxes[i];
            if (!in.AtEnd()) box.Text2 = FixedText(in, box.FileValue);
        }
    }

    PatternInput& in;
    Integer PassedCount = 0;
};

}  // namespace

ReadOutcome ReadStitchCraft(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const std::string identification = FixedText(in, 16);
    if (identification != "CraftedSoftware" && identification != "StitchCraft") return ReadOutcome::NotMine;
    m.VersionText = VersionOf(FixedText(in, 16));
    if (Left(in.GetText(16), 3) != "SCC") return ReadOutcome::NotMine;
    context.MarkRecognised();
    // A version this reader does not decode is shown as such by the version gate.
    if (!IsDecodedVersion(m.VersionText)) return ReadOutcome::ReadUnchecked;
    m.OriginVariant = 1;
    StitchCraftReader(m, in).Read();
    return ReadOutcome::Read;
}
