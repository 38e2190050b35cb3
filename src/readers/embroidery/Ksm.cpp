// KSM designs: a blank 512-byte header and 3-byte records, each the sizes of a y
// and an x step in 0.1 mm and a flags byte with the signs, colour changes and the
// jump mode.
#include "readers/embroidery/Ksm.h"

#include <string>

#include "model/PatternModel.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "services/BinaryRead.h"
#include "services/PatternInput.h"
#include "services/ReadingFrame.h"

namespace {

constexpr int64_t HeaderBytes = 512;
constexpr int64_t RecordBytes = 3;

constexpr Byte NegativeY = 0x20, NegativeX = 0x40;
constexpr Byte ColourChangeBits = 0x1B;

// The jump mode after a record's flags: codes 3, 7, 11 and 12 turn it on, 8 and 9
// off, the others leave it.
bool JumpModeAfter(Byte flags, bool jumpMode) {
    switch (flags & 0x0F) {
        case 3: case 7: case 11: case 12: return true;
        case 8: case 9: return false;
        default: return jumpMode;
    }
}

// The header is blank when, past its leading spaces, it begins with a zero byte or
// holds nothing but spaces.
bool IsBlankHeader(const std::string& header) { return TrimAtNul(header, true).empty(); }

// The records up to the end of the file; a record that the end of the file cuts short
// is left out. The first record gives a point wherever the needle is.
void ReadKsmRecords(PatternInput& in, DesignTrack& track) {
    PatternModel& m = Pattern;
    bool jumpMode = false;
    while (in.BytesLeft() >= RecordBytes) {
        const Integer stepY = in.GetByte();
        const Integer stepX = in.GetByte();
        const Byte flags = in.GetByte();
        track.AddStitchDelta(static_cast<Integer>((flags & NegativeX) != 0 ? -stepX : stepX),
                             static_cast<Integer>((flags & NegativeY) != 0 ? -stepY : stepY));
        if ((flags & ColourChangeBits) == ColourChangeBits) CountColourChange();
        jumpMode = JumpModeAfter(flags, jumpMode);
        const Byte kind = jumpMode ? 1 : 0;
        if (m.StitchPointCount == 0) {
            track.AppendNeedlePointAlways(kind);
            m.Palette[m.ColourCount].Usage = UsagePath;
        } else {
            track.AppendUsedNeedlePoint(kind);
        }
        CheckReadProgress();
    }
}

bool ReadKsmDesign() {
    PatternModel& m = Pattern;
    PatternInput in;
    const std::string header = in.GetText(HeaderBytes);
    m.FileFormatVersion = 1;
    if (!IsBlankHeader(header)) return false;
    DesignTrack track;
    m.ColourCount = 1;
    ReadKsmRecords(in, track);
    DropLastColourWithoutPoints();
    FinishSideFileDesign(track.Bounds);
    return true;
}

}  // namespace

Integer ReadKsmFile() { return RunEmbroideryReader(4, ReadKsmDesign); }
