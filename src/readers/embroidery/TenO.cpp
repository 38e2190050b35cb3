// 10O designs: no header, 3-byte records of a flags byte and the sizes of a y and
// an x step in 0.1 mm. Thread numbers and names may lie beside the design in a
// ".00o" file.
#include "readers/embroidery/TenO.h"

#include "model/PatternModel.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr int64_t RecordBytes = 3;

// Low nibble of the flags.
constexpr Byte ColourChange = 5, EndOfDesign = 7, SkippedRecord = 10;
constexpr Byte JumpBits = 0x11, NegativeX = 0x20, NegativeY = 0x40;

// The records up to the end record or the end of the file.
void Read10oRecords(PatternInput& in, DesignTrack& track) {
    while (!in.AtEnd()) {
        const Byte flags = in.GetByte();
        const Integer stepY = in.GetByte();
        const Integer stepX = in.GetByte();
        const Byte code = flags & 0x0F;
        if (code == EndOfDesign) break;
        if (code != SkippedRecord) {
            // A colour change moves in the new colour, and its point is a jump (bit 0x01).
            if (code == ColourChange) CountColourChange(track.Model());
            track.AddStitchDelta(static_cast<Integer>((flags & NegativeX) != 0 ? -stepX : stepX),
                                 static_cast<Integer>((flags & NegativeY) != 0 ? -stepY : stepY));
            AppendUsedNeedlePoint(track, (flags & JumpBits) != 0 ? 1 : 0);
        }
        in.CheckProgress();
    }
}

}  // namespace

bool Read10o(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const std::string& path = context.Source.Path;
    const bool wholeRecords = in.Length() % RecordBytes == 0;
    m.FileFormatVersion = 1;
    if (!wholeRecords) return false;
    context.MarkRecognised();
    DesignTrack track(m);
    m.ColourCount = 1;
    Read10oRecords(in, track);
    // The last colour stays counted even when no stitch follows its change; a number
    // from the ".00o" file is kept by the entry finishing.
    FinishSideFileDesign(m, path, track.Bounds);
    return true;
}
