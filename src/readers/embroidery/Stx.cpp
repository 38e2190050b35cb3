// STX designs: a header with the version and the offsets of the stitch data and
// of a colour table with thread numbers and names, and stitch data of signed byte
// pairs in 0.1 mm with escapes for colour changes and jumps.
#include "readers/embroidery/Stx.h"

#include <cstdint>
#include <string>

#include "model/PatternModel.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/SideFileColours.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"
#include "services/TextNumber.h"

namespace {

constexpr Byte Escape = 0x80;
constexpr Byte ColourChangeCode = 0x01;
// 0x80 0x80 and the two bytes after it are one record that moves nothing.
constexpr Byte NothingCode = 0x80;
constexpr int64_t NothingRecordTail = 2;

// The offsets and the count of the header.
struct StxHeader {
    Long StitchOffset = 0;
    Long ColourTableOffset = 0;  // 0: no colour table
    Long MoveCount = 0;          // movement records of the stitch data; 0 in many files
};

// Moves to an offset from the start of the file, which must lie within it.
void GoToOffset(PatternInput& in, int64_t offset) { in.SeekTo(offset + 1); }

// The position (1-based) where the stitch data ends: at the colour table when it
// follows the stitches, else at the end of the file.
int64_t StitchDataEnd(const PatternInput& in, const StxHeader& h) {
    const int64_t fileEnd = in.Length() + 1;
    const int64_t table = static_cast<int64_t>(h.ColourTableOffset) + 1;
    if (h.ColourTableOffset > 0 && table >= in.Position() && table < fileEnd) return table;
    return fileEnd;
}

// The movement records, with the escapes between them, up to the count of the header
// or the last whole record of the stitch data, whichever comes first; a count of 0 or
// below counts nothing. The first point is a jump; jump mode goes off once a point is
// appended.
void ReadStxRecords(PatternInput& in, DesignTrack& track, Long count, int64_t dataEnd) {
    const bool counted = count > 0;
    bool jumpMode = true;
    Long left = count;
    while (dataEnd - in.Position() >= 2) {
        const Byte a = in.GetByte();
        const Byte b = in.GetByte();
        if (a == Escape) {
            if (b == ColourChangeCode)
                CountColourChange(track.Model());
            else if (b == 0x02 || b == 0x04)
                jumpMode = true;
            else if (b == NothingCode) {
                if (dataEnd - in.Position() < NothingRecordTail) break;
                in.Skip(NothingRecordTail);
            }
        } else {
            track.AddStitchDelta(SignedStep(a), SignedStep(b));
            if (AppendUsedNeedlePoint(track, jumpMode ? 1 : 0)) jumpMode = false;
            if (counted) --left;
        }
        in.CheckProgress();
        if (counted && left == 0) break;
    }
}

// A text of the colour table; "NO NAME" stands for none.
std::string TableText(PatternInput& in) {
    std::string text = in.GetByteText();
    if (text == "NO NAME") text.clear();
    return text;
}

// One entry of the colour table: number, name and colour, then what is not read.
void ReadTableEntry(PatternInput& in, ColourEntry& e) {
    e.Number[1] = TableText(in);
    e.Description[1] = TableText(in);
    e.Rgb[1] = in.GetLong();
    in.SkipByteTexts(1);
    in.Skip(12);
    const Integer subRecords = in.GetInteger();
    if (subRecords <= 0) return;
    // Each sub-record: 6 bytes, two texts with a 1-byte length, 4 bytes.
    in.NeedRecords(subRecords, 12);
    for (Integer k = 0; k < subRecords; ++k) {
        in.Skip(6);
        in.SkipByteTexts(2);
        in.Skip(4);
    }
}

}  // namespace

bool ReadStx(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const std::string& path = context.Source.Path;
    const bool signature = in.GetText(3) == "STX";
    m.FileFormatVersion = CSng(TextNumberValue(in.GetText(4)));
    if (!signature) return false;
    context.MarkRecognised();
    StxHeader h;
    in.Skip(13);
    h.StitchOffset = in.GetLong();
    in.Skip(4);
    h.ColourTableOffset = in.GetLong();
    h.MoveCount = in.GetLong();
    GoToOffset(in, h.StitchOffset);

    DesignTrack track(m);
    m.ColourCount = 1;
    ReadStxRecords(in, track, h.MoveCount, StitchDataEnd(in, h));
    DropLastColourWithoutPoints(m);

    if (h.ColourTableOffset != 0) {
        GoToOffset(in, static_cast<int64_t>(h.ColourTableOffset) + 2);
        for (int i = 1; i <= m.ColourCount; ++i) ReadTableEntry(in, m.Palette[i]);
    } else {
        ReadColourSideFile(m, path);
    }
    FinishStandardDesign(m, track.Bounds);
    return true;
}
