// The two record sections after a Pattern Maker cell stream: the extended cell
// records that give flagged cells their four quarter colours, and the extra
// records (French knots, lines, beads, specialty placements, the end record).
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/patternmaker/ChartRead.h"

namespace patternmaker {
namespace {

// One colour byte of an extended cell record: the mask bits that use it, the
// quarters it sets and the small-stitch flag its higher mask bit sets.
struct MaskSlot {
    Integer Mask;
    int Quarters[2];  // -1: no second quarter
    Integer FlagBit;  // the mask bit that sets Flag
    Byte Flag;
};

// In the order of the colour bytes: a later byte overrides an earlier one.
constexpr MaskSlot MaskSlots[6] = {
    {0x0001, {0, 3}, 0, 0},       {0x0002, {1, 2}, 0, 0},       {0x0104, {0, -1}, 0x0100, 1},
    {0x0208, {2, -1}, 0x0200, 4}, {0x0410, {1, -1}, 0x0400, 2}, {0x0820, {3, -1}, 0x0800, 8},
};

// The mask and the six colour bytes; the rest of a record is not read.
constexpr int64_t ExtendedRecordBytesRead = 8;

constexpr Integer KnotRecord = 1;
constexpr Integer LineRecord = 2;
constexpr Integer EndRecord = 3;
constexpr Integer PlacementRecord = 4;
constexpr Integer LongStitchRecord = 5;
constexpr Integer BeadRecord = 6;

void ApplyExtendedRecord(PatternModel& m, GridCell& cell, const std::string& record) {
    const Integer mask = static_cast<Integer>(static_cast<uint8_t>(record[0]) | static_cast<uint8_t>(record[1])
                                                                                    << 8);
    cell.QuarterFlags = 0;
    cell.Quarter[0] = cell.Quarter[1] = cell.Quarter[2] = 0;
    for (int b = 0; b < 6; ++b) {
        const MaskSlot& slot = MaskSlots[b];
        if ((mask & slot.Mask) == 0) continue;
        // A byte of 255 would be colour 256, which the palette does not have.
        const int colour = static_cast<uint8_t>(record[2 + static_cast<size_t>(b)]) + 1;
        m.Palette[colour].Usage |= UsageCells;
        for (int q : slot.Quarters)
            if (q >= 0) cell.Quarter[q] = static_cast<Byte>(colour);
        if (mask & slot.FlagBit) cell.QuarterFlags |= slot.Flag;
    }
}

// A colour word of a knot or line: -1..254 gives the palette index 0..255.
Byte ColourOfWord(Integer word) {
    if (word < -1 || word > 254) RaiseError(ErrOverflow);
    return static_cast<Byte>(word + 1);
}

// A line end of generation 3, stored in cells and doubled to half cells.
Integer Scaled(Integer v, int scale) {
    const int scaled = v * scale;
    if (scaled < INT16_MIN || scaled > INT16_MAX) RaiseError(ErrOverflow);
    return static_cast<Integer>(scaled);
}

void ReadKnot(PatternModel& m, PatternInput& in) {
    KnotMark knot;
    knot.X = in.GetInteger();
    knot.Y = in.GetInteger();
    in.Skip(4);
    knot.Colour = ColourOfWord(in.GetInteger());
    knot.Kind = 0;
    m.Knots.Append(m.KnotCount, knot);
    m.Palette[knot.Colour].Usage |= UsageKnots;
}

void ReadLine(PatternModel& m, PatternInput& in, int scale) {
    BackstitchLine line;
    line.X1 = Scaled(in.GetInteger(), scale);
    line.Y1 = Scaled(in.GetInteger(), scale);
    line.X2 = Scaled(in.GetInteger(), scale);
    line.Y2 = Scaled(in.GetInteger(), scale);
    line.Colour = ColourOfWord(in.GetInteger());
    ColourEntry& colour = m.Palette[line.Colour];
    line.Style = colour.LineStyle;
    m.Backstitches.Append(m.BackstitchCount, line);
    colour.Usage |= UsageLines;
}

void ReadBead(PatternModel& m, PatternInput& in) {
    BeadMark bead;
    bead.X = in.GetInteger();
    bead.Y = in.GetInteger();
    const Byte colour = in.GetByte();
    if (colour == 255) RaiseError(ErrOverflow);
    bead.Colour = static_cast<Byte>(colour + 1);
    in.Skip(3);
    m.Beads.Append(m.BeadCount, bead);
    m.Palette[bead.Colour].Usage |= UsageBeads;
}

}  // namespace

void ApplyExtendedCells(PatternModel& m, ChartRead& chart) {
    PatternInput& in = chart.In;
    const int64_t size = chart.Layout.Generation == 5 ? 10 : 9;
    const int64_t start = in.Position();
    in.NeedRecords(chart.ExtendedCount, size);
    // Reading the table moves the position past it.
    const std::string table = in.GetPiece(chart.ExtendedCount * size);
    const int64_t after = in.Position();
    for (int x = 1; x <= m.PatternWidth; ++x) {
        for (int y = 1; y <= m.PatternHeight; ++y) {
            GridCell& cell = m.Grid(x, y);
            if (cell.QuarterFlags != 255) continue;
            const int64_t k = cell.Quarter[0] + 256 * cell.Quarter[1] + 65536 * cell.Quarter[2];
            if (k < chart.ExtendedCount) {
                ApplyExtendedRecord(m, cell, table.substr(static_cast<size_t>(k * size), ExtendedRecordBytesRead));
                continue;
            }
            // A number at or beyond the count takes whatever bytes lie where
            // its record would be, as long as they lie within the file.
            in.SeekTo(std::min(start + k * size, in.Length() + 1));
            ApplyExtendedRecord(m, cell, in.GetText(ExtendedRecordBytesRead));
        }
        in.CheckProgress();
    }
    in.SeekTo(after);
}

void ReadExtraRecords(PatternModel& m, ChartRead& chart) {
    PatternInput& in = chart.In;
    m.StitchNameTally[0].Name = "6105";
    const bool generation5 = chart.Layout.Generation == 5;
    const int scale = chart.Layout.Generation == 3 ? 2 : 1;
    // The count may promise more records than come before the end record, so
    // it is not checked against the file: every record reads at least its type
    // word, and a file that ends before its end record fails at the read past
    // its last byte.
    for (int i = 1; i <= chart.ExtraCount; ++i) {
        const Integer type = in.GetInteger();
        if (generation5) in.Skip(2);
        switch (type) {
            case KnotRecord: ReadKnot(m, in); break;
            case LineRecord:
            case LongStitchRecord: ReadLine(m, in, scale); break;
            case PlacementRecord: PlaceSpecialtyStitch(m, chart); break;
            case BeadRecord: ReadBead(m, in); break;
            case EndRecord:
            default: return;
        }
        in.CheckProgress();
    }
}

}  // namespace patternmaker
