// The PEC section: a 512-byte header whose byte 48 holds the colour count less one and
// whose bytes from 49 the chart index of each colour, a 20-byte graphic block header
// whose bytes 2 to 4 hold the block's length, then relative stitch records up to the end
// code FF 00. Each axis of a record is one byte for a 7-bit signed step, or two bytes
// when the first has its top bit set: a 12-bit signed step whose flags 0x10 (jump) and
// 0x20 (trim) make the move a jump. FE B0 and one byte more is a colour change.
#include <string>
#include <vector>

#include "base/RunError.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/Pec.h"

namespace {

// 0-based places within the section.
constexpr int64_t ColourCountAt = 48;
constexpr int64_t GraphicLengthAt = 512 + 2;
constexpr int64_t StitchesAt = 512 + 20;
// A graphic block shorter than its 20-byte header holds no stitch record: that of a
// blank design, whose short block a thumbnail follows (or one of zeros alone).
constexpr Long ShortestStitchBlock = 20;

constexpr Byte LongStep = 0x80, JumpFlag = 0x10, TrimFlag = 0x20;
constexpr Byte EndFirst = 0xFF, EndSecond = 0x00;
constexpr Byte ChangeFirst = 0xFE, ChangeSecond = 0xB0;

// One axis of a record.
struct Step {
    Integer Delta = 0;
    bool Jumps = false;
};

Step ShortStep(Byte b) { return {static_cast<Integer>(b > 0x3F ? b - 0x80 : b), false}; }

Step LongStepOf(Byte first, Byte second) {
    const Integer v = static_cast<Integer>(((first & 0x0F) << 8) | second);
    return {static_cast<Integer>(v > 0x7FF ? v - 0x1000 : v), (first & (JumpFlag | TrimFlag)) != 0};
}

// An axis whose first byte is read: a long step takes the byte after it too.
Step AxisStep(PatternInput& in, Byte first) {
    return (first & LongStep) ? LongStepOf(first, in.GetByte()) : ShortStep(first);
}

// The colour table; a table that the file does not hold whole fails the read.
std::vector<Integer> ReadColourTable(PatternInput& in, int64_t offset) {
    in.SeekTo(offset + ColourCountAt + 1);
    const Integer count = static_cast<Integer>(in.GetByte() + 1);
    in.Need(count);
    std::vector<Integer> table(static_cast<size_t>(count));
    for (Integer& index : table) index = in.GetByte();
    return table;
}

// The chart index of each colour, as the decimal text that colour completion reads.
void ReadColourIndexes(PatternModel& m, PatternInput& in, int64_t offset) {
    const std::vector<Integer> table = ReadColourTable(in, offset);
    for (size_t c = 1; c <= table.size(); ++c)
        m.Palette[static_cast<Integer>(c)].Number[1] = std::to_string(table[c - 1]);
}

// The graphic block's length: 3 bytes. It tells only whether the block holds stitches;
// writers are known to give a larger block a wrong length.
Long GraphicBlockLength(PatternInput& in, int64_t offset) {
    in.SeekTo(offset + GraphicLengthAt + 1);
    const Long low = in.GetByte(), middle = in.GetByte(), high = in.GetByte();
    return low | (middle << 8) | (high << 16);
}

}  // namespace

std::vector<Integer> PecColourTable(PatternInput& in, int64_t offset) {
    if (offset < 0 || offset + ColourCountAt >= in.Length()) return {};
    in.SeekTo(offset + ColourCountAt + 1);
    if (in.GetByte() + 1 > in.BytesLeft()) return {};
    return ReadColourTable(in, offset);
}

PointBox ReadPecSection(PatternModel& m, PatternInput& in, int64_t offset) {
    if (offset < 0) RaiseError(ErrBadRecordNumber);
    if (GraphicBlockLength(in, offset) < ShortestStitchBlock) RefuseRead(FailureKind::NoStitches);
    in.SeekTo(offset + StitchesAt + 1);
    ReserveDesignPoints(m, in, 2);
    DesignTrack track(m);
    m.ColourCount = 1;
    for (;;) {
        const Byte b1 = in.GetByte(), b2 = in.GetByte();
        if (b1 == EndFirst && b2 == EndSecond) break;
        if (b1 == ChangeFirst && b2 == ChangeSecond) {
            in.Skip(1);
            CountColourChange(m);
        } else {
            const bool longX = (b1 & LongStep) != 0;
            const Step x = longX ? LongStepOf(b1, b2) : ShortStep(b1);
            const Step y = AxisStep(in, longX ? in.GetByte() : b2);
            track.AddStitchDelta(x.Delta, y.Delta);
            AppendUsedNeedlePoint(track, x.Jumps || y.Jumps ? 1 : 0);
        }
        in.CheckProgress();
    }
    // A section of jumps alone, or of no record, holds no stitches (that of a blank
    // design, whose colour count is that of no colour, too).
    if (!HasStitchPoint(m)) RefuseRead(FailureKind::NoStitches);
    ReadColourIndexes(m, in, offset);
    DropLastColourWithoutPoints(m);
    return track.Bounds;
}
