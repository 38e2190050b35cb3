// Tajima DST designs: a 512-byte text header and 3-byte records, each a relative
// needle move in 0.1 mm with its record type.
#include <array>
#include <cstdint>
#include <string>

#include "base/RunError.h"
#include "readers/embroidery/Dst.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/SideFileColours.h"
#include "services/Conversions.h"
#include "services/TextNumber.h"

namespace {

// The steps that the bits of one record byte add: x right, y up.
struct ByteSteps {
    std::array<int8_t, 256> Dx{}, Dy{};
};

// Weights of bits 0x01 ... 0x80 of one byte, as (dx, dy) pairs.
constexpr ByteSteps MakeSteps(const int (&dx)[8], const int (&dy)[8]) {
    ByteSteps s;
    for (int v = 0; v < 256; ++v) {
        int x = 0, y = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (v & (1 << bit)) {
                x += dx[bit];
                y += dy[bit];
            }
        }
        s.Dx[v] = static_cast<int8_t>(x);
        s.Dy[v] = static_cast<int8_t>(y);
    }
    return s;
}

constexpr int Dx0[8] = {1, -1, 9, -9, 0, 0, 0, 0}, Dy0[8] = {0, 0, 0, 0, -9, 9, -1, 1};
constexpr int Dx1[8] = {3, -3, 27, -27, 0, 0, 0, 0}, Dy1[8] = {0, 0, 0, 0, -27, 27, -3, 3};
// In the third byte bits 0x01, 0x02, 0x40 and 0x80 carry the record type, not steps.
constexpr int Dx2[8] = {0, 0, 81, -81, 0, 0, 0, 0}, Dy2[8] = {0, 0, 0, 0, -81, 81, 0, 0};

constexpr ByteSteps Steps0 = MakeSteps(Dx0, Dy0);
constexpr ByteSteps Steps1 = MakeSteps(Dx1, Dy1);
constexpr ByteSteps Steps2 = MakeSteps(Dx2, Dy2);

constexpr Byte TypeMask = 0xC0, TypeJump = 0x80, TypeColourChange = 0xC0;
constexpr Byte NormalBits = 0x03;
constexpr Byte EndRecord = 0xF3;  // third byte of the end record: a colour change that moves nothing

// The stitch count of the header: the value between "ST:" and the separator before "CO:".
// A header without a "CO:" after it raises error 5.
Long HeaderStitchCount(const std::string& header) {
    const int64_t st = InStr(header, "ST:");
    const std::string rest = Mid(header, st + 3);
    const int64_t co = InStr(rest, "CO:");
    return CLng(TextNumberValue(Left(rest, co - 2)));
}

// Whether the file ends inside the last record the header counts (one or two bytes
// left): the end record lost its last bytes, and the design ends there.
bool EndsInsideLastRecord(const PatternInput& in, Long count) {
    if (count != 1) return false;
    const int64_t left = in.BytesLeft();
    return left > 0 && left < 3;
}

// The records up to the end record or the end of the file. The header count only keeps
// the loop going when the file ends early, and the read then fails at the file's end,
// unless the file ends inside the last record it counts.
void ReadDstRecords(PatternModel& m, PatternInput& in, DesignTrack& track, Long count) {
    Byte r[3];
    for (;;) {
        if (count <= 0 && in.AtEnd()) break;
        if (EndsInsideLastRecord(in, count)) break;
        in.GetBytes(r, 3);
        track.AddStitchDelta(static_cast<Integer>(Steps0.Dx[r[0]] + Steps1.Dx[r[1]] + Steps2.Dx[r[2]]),
                             static_cast<Integer>(Steps0.Dy[r[0]] + Steps1.Dy[r[1]] + Steps2.Dy[r[2]]));
        const Byte type = r[2] & TypeMask;
        if (type == TypeJump) {
            track.AppendNeedlePoint(1);
        } else if (type == TypeColourChange) {
            if (m.ColourCount == 32767) RaiseError(ErrOverflow);
            ++m.ColourCount;
        } else if ((r[2] & NormalBits) != 0) {
            if (track.AppendNeedlePoint(0)) m.Palette[m.ColourCount].Usage = UsagePath;
        }
        --count;
        in.CheckProgress();
        if (r[2] == EndRecord) break;
    }
}

}  // namespace

// The header and the records up to the end record; false when the header has no label.
bool ReadDst(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const std::string& path = context.Source.Path;
    const std::string header = in.GetText(128);
    const bool labelled = header.compare(0, 3, "LA:") == 0;
    m.FileFormatVersion = 1;
    const Long count = HeaderStitchCount(header);
    // A labelled header whose count and colour fields read is a DST header.
    if (labelled) context.MarkRecognised();
    in.Skip(384);
    if (!labelled) return false;
    DesignTrack track(m);
    m.ColourCount = 1;
    ReserveDesignPoints(m, in, 3);
    ReadDstRecords(m, in, track, count);
    DropLastColourWithoutPoints(m);
    ReadColourSideFile(m, path);
    FinishStandardEntries(m);
    FinishMachineDesign(m, track.Bounds, YRule::TurnDown);
    return true;
}
