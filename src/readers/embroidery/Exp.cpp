// EXP designs: no header, pairs of signed bytes that each move the needle by a
// stitch in 0.1 mm, and escape pairs for colour changes and jumps.
#include "readers/embroidery/Exp.h"

#include <cstdint>

#include "model/PatternModel.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr Byte Escape = 0x80;

// An escape: 0x80 and a code, then two bytes. An odd code is a colour change, 0x80
// nothing, any other code a jump by the two bytes as signed steps.
void ApplyEscape(Byte code, uint16_t operands, DesignTrack& track) {
    if ((code & 1) != 0) {
        CountColourChange(track.Model());
    } else if (code != Escape) {
        track.AddStitchDelta(SignedStep(static_cast<Byte>(operands & 0xFF)),
                             SignedStep(static_cast<Byte>(operands >> 8)));
        track.AppendNeedlePoint(1);
    }
}

// The records up to the end of the file, read as byte pairs; a record that the end of
// the file cuts short is left out.
void ReadExpRecords(PatternInput& in, DesignTrack& track) {
    while (in.BytesLeft() >= 2) {
        const uint16_t pair = in.GetWord();
        const Byte a = static_cast<Byte>(pair & 0xFF), b = static_cast<Byte>(pair >> 8);
        if (a == Escape) {
            if (in.BytesLeft() < 2) break;
            ApplyEscape(b, in.GetWord(), track);
        } else {
            track.AddStitchDelta(SignedStep(a), SignedStep(b));
            AppendUsedNeedlePoint(track, 0);
        }
        in.CheckProgress();
    }
}

}  // namespace

bool ReadExp(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const std::string& path = context.Source.Path;
    // No header: any bytes are records of the format.
    context.MarkRecognised();
    m.FileFormatVersion = 1;
    DesignTrack track(m);
    m.ColourCount = 1;
    ReserveDesignPoints(m, in, 2);
    ReadExpRecords(in, track);
    // The last colour stays counted even when no stitch follows its change.
    FinishSideFileDesign(m, path, track.Bounds);
    return true;
}
