// EMD designs: a 48-byte header that begins with "JEMD" and counts the movement
// records, then signed byte pairs in 0.1 mm with escape pairs for jumps and colour
// changes.
#include "readers/embroidery/Emd.h"

#include <string>

#include "model/PatternModel.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr Byte Escape = 0x80;
constexpr Byte JumpCode = 0x80, ColourChangeCode = 0x2A;

// The movement records that the header counts, with the escapes between them (which
// the count leaves out), up to the last whole record of the file: the count often
// names one record more than the file holds.
void ReadEmdRecords(PatternInput& in, DesignTrack& track, Long count) {
    bool jumpMode = false;
    for (Long left = count; left != 0 && in.BytesLeft() >= 2;) {
        const Byte a = in.GetByte();
        const Byte b = in.GetByte();
        if (a == Escape) {
            if (b == JumpCode)
                jumpMode = true;
            else if (b == ColourChangeCode)
                CountColourChange(track.Model());
        } else {
            track.AddStitchDelta(SignedStep(a), SignedStep(b));
            // A move that adds no point leaves the jump for the next one.
            if (AppendUsedNeedlePoint(track, jumpMode ? 1 : 0)) jumpMode = false;
            if (left > 0) --left;  // a negative count counts nothing
        }
        in.CheckProgress();
    }
}

}  // namespace

bool ReadEmd(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const std::string& path = context.Source.Path;
    const bool signature = in.GetText(4) == "JEMD";
    m.FileFormatVersion = 1;
    if (!signature) return false;
    context.MarkRecognised();
    DesignTrack track(m);
    m.ColourCount = 1;
    in.Skip(12);
    const Long count = in.GetLong();
    in.Skip(28);
    ReadEmdRecords(in, track, count);
    // The last colour stays counted even when no stitch follows its change.
    FinishSideFileDesign(m, path, track.Bounds);
    return true;
}
