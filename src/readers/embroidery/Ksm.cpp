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

// Appends the needle position by the same-position rule, except that the first record
// gives a point even on the start point; a point marks its colour as used, jumps too.
void AppendKsmPoint(DesignTrack& track, Byte kind) {
    PatternModel& m = Pattern;
    if (m.StitchPointCount > 0 || track.NeedleX != 0 || track.NeedleY != 0) {
        AppendUsedNeedlePoint(track, kind);
        return;
    }
    m.StitchPoints.Append(m.StitchPointCount, StitchPoint{0, 0, static_cast<Byte>(m.ColourCount), kind});
    if (kind != 0) ++m.StitchJumpCount;
    m.Palette[m.ColourCount].Usage = UsagePath;
}

// The records up to the end of the file; a record that the end of the file cuts short
// is left out.
void ReadKsmRecords(PatternInput& in, DesignTrack& track) {
    bool jumpMode = false;
    while (in.BytesLeft() >= RecordBytes) {
        const Integer stepY = in.GetByte();
        const Integer stepX = in.GetByte();
        const Byte flags = in.GetByte();
        track.AddStitchDelta(static_cast<Integer>((flags & NegativeX) != 0 ? -stepX : stepX),
                             static_cast<Integer>((flags & NegativeY) != 0 ? -stepY : stepY));
        if ((flags & ColourChangeBits) == ColourChangeBits) CountColourChange();
        jumpMode = JumpModeAfter(flags, jumpMode);
        AppendKsmPoint(track, jumpMode ? 1 : 0);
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
