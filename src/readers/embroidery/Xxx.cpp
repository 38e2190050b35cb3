// XXX designs: a 256-byte header, stitch records of signed byte pairs in 0.1 mm
// with escapes and long moves, an end code and the list of the thread colours.
#include "readers/embroidery/Xxx.h"

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr int64_t StitchStart = 257;  // the first byte after the header
constexpr Byte Escape = 0x7F;
constexpr Byte LongMoveA = 0x7D, LongMoveB = 0x7E;
constexpr Byte EndCode = 0x7F;
constexpr Byte ColourChangeBits = 0x0C, JumpFlagBit = 0x01;

// The stitch records up to the end code. Some producers end their files without one
// (with a colour change and zero padding): the records then run to the end of the file,
// and a record that it cuts short is left out.
class XxxRecordReader {
public:
    XxxRecordReader(PatternInput& in, DesignTrack& track) : In(in), Track(track) {}

    // Whether the end code was met.
    bool Run() {
        while (In.BytesLeft() >= 2) {
            const Byte a = In.GetByte();
            const Byte b = In.GetByte();
            if (a == Escape) {
                if (b == EndCode) return true;
                if (!ReadEscape(b)) return false;
            } else if (a == LongMoveA || a == LongMoveB) {
                if (In.BytesLeft() < 3) return false;
                // The long move's point and the next movement record's point are jumps.
                const Integer dx = static_cast<Integer>(b | (In.GetByte() << 8));
                const Integer dy = In.GetInteger();
                JumpRecords = 2;
                Move(dx, dy);
            } else {
                Move(SignedStep(a), SignedStep(b));
            }
        }
        return false;
    }

private:
    // False when the file ends within the escape's record.
    bool ReadEscape(Byte b) {
        if ((b & ColourChangeBits) != 0) {
            CountColourChange(Track.Model());
            if (In.BytesLeft() < 2) return false;
            In.Skip(2);
        } else if ((b & JumpFlagBit) != 0) {
            JumpRecords = 1;
        }
        return true;
    }

    // A movement record: its point is a jump while the jump flag lasts, which counts
    // down one record whether or not a point was appended.
    void Move(Integer dx, Integer dy) {
        Track.AddStitchDelta(dx, dy);
        AppendUsedNeedlePoint(Track, JumpRecords > 0 ? 1 : 0);
        if (JumpRecords > 0) --JumpRecords;
    }

    PatternInput& In;
    DesignTrack& Track;
    int JumpRecords = 0;
};

}  // namespace

bool ReadXxx(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    m.FileFormatVersion = 1;
    DesignTrack track(m);
    m.ColourCount = 1;
    in.SeekTo(StitchStart);
    // No signature: a file that holds the whole header is one.
    context.MarkRecognised();
    ReserveDesignPoints(m, in, 2);
    const bool ended = XxxRecordReader(in, track).Run();
    // A file that ends before its end code keeps the design it holds, without colours;
    // one without a single point is no design.
    if (!ended && m.StitchPointCount == 0) RaiseError(ErrInputPastEnd);
    if (ended) in.Skip(5);
    DropLastColourWithoutPoints(m);
    if (ended)
        for (int i = 1; i <= m.ColourCount; ++i) m.Palette[i].Rgb[1] = in.GetLong();
    FinishStandardDesign(m, track.Bounds);
    return true;
}
