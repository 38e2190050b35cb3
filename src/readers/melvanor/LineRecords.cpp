/*
 * Decodes the packed line records into backstitches and French knots. ReadLineRecord unpacks one
 * record, and ReadMelvanorBackstitches adds its offset to the start point, stores the result and
 * hands the end point and colour on to the next record. Records therefore have to be read in file
 * order, without skipping one. A record whose offset is zero both ways is a knot; the others are
 * lines.
 */
#include "readers/melvanor/LineRecords.h"

#include <cstdint>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "services/reading/PatternInput.h"

namespace {

// The shortest layout is a single word, so this gives the least space the records can take.
constexpr int64_t SmallestRecordBytes = 2;

// A value of the 16-bit arithmetic: error 6 when it does not fit.
Integer Fit16(int32_t value) {
    if (value < INT16_MIN || value > INT16_MAX) RaiseError(ErrOverflow);
    return static_cast<Integer>(value);
}

// Grid line g of a record as half-cell units.
Integer HalfCells(Integer g, Integer base) { return Fit16(Fit16(g - 1 - base) * 2); }

// A record in the file's own grid lines. The end point is not stored; it is the start plus the
// offsets in Delta.
struct LineRecord {
    Integer X1 = 0, Y1 = 0;
    Integer Delta = 0;  // x offset + 63 in the high byte, y offset + 63 in the low byte
    Integer Colour = 0;
};

// One record; the top two bits of its first word select its layout. Records
// without their own start point or colour take the previous end point and colour.
LineRecord ReadLineRecord(PatternInput& in, Integer lastX, Integer lastY, Integer lastColour) {
    const uint16_t w = in.GetWord();
    const Integer packed = DecodeMelvanorCoordinate(10, static_cast<Integer>(w & 0x3FFF), 0);
    // Starts from the one-word layout: continue from the last end point in the last colour. The
    // widened delta is at most 32639, so this cannot overflow even when w turns out to be an x
    // coordinate.
    LineRecord r{lastX, lastY, packed, lastColour};
    switch (w >> 14) {
        // Four words: the first is the x coordinate itself, and the full delta replaces the one
        // taken from w.
        case 0:
            r.X1 = static_cast<Integer>(w);
            r.Y1 = in.GetInteger();
            r.Delta = in.GetInteger();
            r.Colour = in.GetInteger();
            break;
        case 1:
            r.X1 = in.GetInteger();
            r.Y1 = in.GetInteger();
            break;
        case 2: r.Colour = in.GetInteger(); break;
        default: break;
    }
    return r;
}

Byte LineColour(Integer colour) {
    if (colour < 0 || colour > 255) RaiseError(ErrSubscript);
    return static_cast<Byte>(colour);
}

}  // namespace

Integer DecodeMelvanorCoordinate(Integer kind, Integer a, Integer b) {
    switch (kind) {
        // Offsets 3 and -2 give 66 x 256 + 61 = 16957; kinds 1 and 2 turn that back into 3 and -2.
        case 0: return Fit16(Fit16(Fit16(a + 63) * 256) + Fit16(b + 63));
        case 1: return Fit16(a / 256 - 63);
        case 2: return Fit16((a & 255) - 63);
        // Bytes 19 and 14 with bias 16 stand for offsets 3 and -2, which kind 0 packs again as
        // 16957.
        case 6: return DecodeMelvanorCoordinate(0, Fit16(a / 256 - 16), Fit16((a & 255) - 16));
        // Each offset has 7 bits here, so it runs from -63 to 64. 8509 is 66 x 128 + 61 and widens
        // to 16957.
        case 10: return Fit16((a & 0x3F80) * 2 + (a & 0x7F));
        default: RaiseError(ErrInvalidCall);
    }
}

void ReadMelvanorBackstitches(PatternModel& m, PatternInput& in, Integer base) {
    const Single version = m.FileFormatVersion;
    // From this version on the caller's base is overridden, so motifs and charts count alike.
    if (version >= 1.11f) base = 0;
    const bool biasSixteen = version < 1.1f;
    const Long records = m.BackstitchCount;
    in.NeedRecords(records, SmallestRecordBytes);
    Integer lastX = 0, lastY = 0, lastColour = 0;
    for (Long k = 1; k <= records; ++k) {
        LineRecord r = ReadLineRecord(in, lastX, lastY, lastColour);
        // Must come before the offsets are taken, since kinds 1 and 2 expect the bias 63.
        if (biasSixteen) r.Delta = DecodeMelvanorCoordinate(6, r.Delta, 0);
        const Integer dx = DecodeMelvanorCoordinate(1, r.Delta, 0);
        const Integer dy = DecodeMelvanorCoordinate(2, r.Delta, 0);
        // Kept in grid lines, not half-cells, because the next record may take it as its start.
        // Knots update it too.
        lastX = Fit16(r.X1 + dx);
        lastY = Fit16(r.Y1 + dy);
        lastColour = r.Colour;
        const Byte colour = LineColour(r.Colour);
        if (dx == 0 && dy == 0) {
            KnotMark knot;
            knot.X = HalfCells(r.X1, base);
            knot.Y = HalfCells(r.Y1, base);
            knot.Colour = colour;
            m.Knots.Append(m.KnotCount, knot);
            m.Palette[colour].Usage |= UsageKnots;
        } else {
            BackstitchLine& line = m.Backstitches[k - m.KnotCount];
            line.X1 = HalfCells(r.X1, base);
            line.Y1 = HalfCells(r.Y1, base);
            line.X2 = HalfCells(lastX, base);
            line.Y2 = HalfCells(lastY, base);
            line.Colour = colour;
            line.Style = 0;
            m.Palette[colour].Usage |= UsageLines;
        }
        in.CheckProgress();
    }
    m.Knots.RedimPreserve(m.KnotCount);
    // Changes the field from records to lines, so it has to wait until the loop is done.
    m.BackstitchCount = records - m.KnotCount;
}
