// EXP designs: no header, pairs of signed bytes that each move the needle by a
// stitch in 0.1 mm, and escape pairs for colour changes and jumps.
#include "readers/embroidery/Exp.h"

#include "model/PatternModel.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "services/PatternInput.h"
#include "services/ReadingFrame.h"

namespace {

constexpr Byte Escape = 0x80;

// An escape: 0x80, a code and two bytes. An odd code is a colour change, 0x80
// nothing, any other code a jump by the two signed bytes.
void ReadEscape(PatternInput& in, DesignTrack& track) {
    const Byte code = in.GetByte();
    if ((code & 1) != 0) {
        CountColourChange();
        in.Skip(2);
    } else if (code == Escape) {
        in.Skip(2);
    } else {
        const Integer dx = SignedByte(in.GetByte());
        const Integer dy = SignedByte(in.GetByte());
        track.AddStitchDelta(dx, dy);
        track.AppendNeedlePoint(1);
    }
}

// The records up to the end of the file; a record that the end of the file cuts short
// is left out.
void ReadExpRecords(PatternInput& in, DesignTrack& track) {
    while (!in.AtEnd()) {
        const Byte a = in.GetByte();
        if (a == Escape) {
            if (in.BytesLeft() < 3) break;
            ReadEscape(in, track);
        } else {
            if (in.AtEnd()) break;
            const Integer dy = SignedByte(in.GetByte());
            track.AddStitchDelta(SignedByte(a), dy);
            track.AppendUsedNeedlePoint(0);
        }
        CheckReadProgress();
    }
}

bool ReadExpDesign() {
    PatternModel& m = Pattern;
    PatternInput in;
    m.FileFormatVersion = 1;
    DesignTrack track;
    m.ColourCount = 1;
    ReadExpRecords(in, track);
    // The last colour stays counted even when no stitch follows its change.
    FinishSideFileDesign(track.Bounds);
    return true;
}

}  // namespace

Integer ReadExpFile() { return RunEmbroideryReader(2, ReadExpDesign); }
