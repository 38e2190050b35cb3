// KSM designs: a blank 512-byte header and 3-byte records, each the sizes of a y
// and an x step in 0.1 mm and a flags byte with the signs, colour changes and the
// jump mode.
#include "readers/embroidery/Ksm.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/PatternModel.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "services/reading/FieldReads.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr int64_t HeaderBytes = 512;
constexpr int64_t RecordBytes = 3;

constexpr Byte NegativeY = 0x20, NegativeX = 0x40;
constexpr Byte ColourChangeBits = 0x1B;

// The jump mode after a record's flags. A needle change (flags And 0x1F from 0x0B to
// 0x12, 0x1D or 0x1E) is followed by the travel to the next motif, so it turns jump
// mode on, as do codes 3, 7, 11 and 12 of the low four bits; 8 and 9 turn it off, the
// others leave it.
bool JumpModeAfter(Byte flags, bool jumpMode) {
    const Byte code = flags & 0x1F;
    if ((code >= 0x0B && code <= 0x12) || code == 0x1D || code == 0x1E) return true;
    switch (flags & 0x0F) {
        case 3:
        case 7:
        case 11:
        case 12: return true;
        case 8:
        case 9: return false;
        default: return jumpMode;
    }
}

// The header is blank when, past its leading spaces, it begins with a zero byte or
// holds nothing but spaces.
bool IsBlankHeader(const std::string& header) { return TrimAtNul(header, true).empty(); }

// Appends the needle position by the same-position rule, except that the first record
// gives a point even on the start point; a point marks its colour as used, jumps too.
void AppendKsmPoint(PatternModel& m, DesignTrack& track, Byte kind) {
    if (m.StitchPointCount > 0 || track.NeedleX != 0 || track.NeedleY != 0) {
        AppendUsedNeedlePoint(track, kind);
        return;
    }
    m.StitchPoints.Append(m.StitchPointCount, StitchPoint{0, 0, static_cast<Byte>(m.ColourCount), kind});
    if (kind != 0) ++m.StitchJumpCount;
    m.Palette[m.ColourCount].Usage = UsagePath;
}

// The records up to the end of the file, taken from it a run at a time; a record that
// the end of the file cuts short is left out.
void ReadKsmRecords(PatternInput& in, DesignTrack& track) {
    constexpr int64_t RunRecords = 4096;
    bool jumpMode = false;
    for (int64_t left = in.BytesLeft() / RecordBytes; left > 0;) {
        const int64_t records = std::min(left, RunRecords);
        const int64_t runAt = in.Position();
        const std::string run = in.GetPiece(records * RecordBytes);
        left -= records;
        const Byte* const first = reinterpret_cast<const Byte*>(run.data());
        const Byte* r = first;
        try {
            for (const Byte* const end = r + run.size(); r != end; r += RecordBytes) {
                const Integer stepY = r[0], stepX = r[1];
                const Byte flags = r[2];
                track.AddStitchDelta(static_cast<Integer>((flags & NegativeX) != 0 ? -stepX : stepX),
                                     static_cast<Integer>((flags & NegativeY) != 0 ? -stepY : stepY));
                if ((flags & ColourChangeBits) == ColourChangeBits) CountColourChange(track.Model());
                jumpMode = JumpModeAfter(flags, jumpMode);
                AppendKsmPoint(track.Model(), track, jumpMode ? 1 : 0);
                in.CheckProgress();
            }
        } catch (...) {
            // A failure names where its record starts; a record costs nothing more for it.
            in.DecodingAt(runAt + (r - first));
            throw;
        }
    }
}

}  // namespace

bool ReadKsm(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const std::string& path = context.Source.Path;
    const std::string header = in.GetText(HeaderBytes);
    m.FileFormatVersion = 1;
    if (!IsBlankHeader(header)) return false;
    context.MarkRecognised();
    DesignTrack track(m);
    m.ColourCount = 1;
    ReadKsmRecords(in, track);
    DropLastColourWithoutPoints(m);
    FinishSideFileDesign(m, path, track.Bounds);
    return true;
}
