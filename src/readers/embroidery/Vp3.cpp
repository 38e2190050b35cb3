// VP3 designs: a big-endian file with one block per thread, each carrying the thread's
// colour, number, name and brand and then the stitches sewn in it, as 2-byte relative
// moves in 0.1 mm with an escape for long moves.
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/RunError.h"
#include "readers/embroidery/BrandKeys.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/Vp3.h"
#include "services/Conversions.h"
#include "services/PatternInput.h"
#include "services/ReadingFrame.h"
#include "services/Language.h"

namespace {

constexpr Byte Escape = 0x80, EscapeLongMove = 1;
constexpr int64_t LongMoveBytes = 6;
// The smallest colour block: every fixed field, empty texts and no stitch records.
constexpr int64_t SmallestBlockBytes = 49;

// A text after its signed 16-bit big-endian length.
std::string GetVp3Text(PatternInput& in) {
    const Integer n = in.GetIntegerBigEndian();
    if (n < 0) RaiseError(ErrInvalidCall);
    return in.GetText(n);
}

void SkipVp3Text(PatternInput& in) { GetVp3Text(in); }

// The header fields before the colour count, all passed over.
void SkipVp3Header(PatternInput& in) {
    SkipVp3Text(in);
    in.Skip(7);
    SkipVp3Text(in);
    in.Skip(67);
    SkipVp3Text(in);
    in.Skip(18 + 6);
    SkipVp3Text(in);
}

// The blocks' stitch records. Whether a move is a stitch carries over from one block to
// the next: ordinary records are stitches, long moves jumps.
class Vp3StitchReader {
public:
    explicit Vp3StitchReader(DesignTrack& track) : Track(track) {}

    // The records of one block, bytes of them in all, sewn in colour.
    void Run(PatternInput& in, int64_t bytes, Integer colour) {
        // Records of 2 and 6 bytes use up only an even length, and only one the file holds.
        if (bytes < 0 || bytes % 2 != 0) RaiseError(ErrBadRecordNumber);
        in.Need(bytes);
        while (bytes > 0) {
            const Byte b1 = in.GetByte(), b2 = in.GetByte();
            bytes -= 2;
            if (b1 != Escape) {
                Stitching = true;
                Move(SignedStep(b1), SignedStep(b2), colour);
            } else if (b2 == EscapeLongMove) {
                if (bytes < LongMoveBytes) RaiseError(ErrBadRecordNumber);
                const Integer dx = in.GetIntegerBigEndian(), dy = in.GetIntegerBigEndian();
                in.Skip(2);
                bytes -= LongMoveBytes;
                Stitching = false;
                Move(dx, dy, colour);
            }
            CheckReadProgress();
        }
    }

private:
    void Move(Integer dx, Integer dy, Integer colour) {
        Track.AddStitchDelta(dx, dy);
        if (Track.AppendNeedlePoint(Stitching ? 0 : 1, colour)) Pattern.Palette[colour].Usage = UsagePath;
    }

    DesignTrack& Track;
    bool Stitching = false;
};

// Colour block i: the thread and its stitches.
void ReadColourBlock(PatternInput& in, Integer i, Vp3StitchReader& stitches) {
    ColourEntry& e = Pattern.Palette[i];
    in.Skip(15);
    const Byte parts = in.GetByte();
    in.Skip(1);
    const Byte red = in.GetByte(), green = in.GetByte(), blue = in.GetByte();
    e.Rgb[1] = red + 256 * green + 65536 * blue;
    in.Skip(6 * (parts == 0 ? 1 : parts) - 1);
    e.Number[1] = GetVp3Text(in);
    e.Description[1] = GetVp3Text(in);
    SetThreadBrandFromName(i, GetVp3Text(in));
    in.Skip(8);
    SkipVp3Text(in);
    const Long length = in.GetLongBigEndian();
    in.Skip(3);
    stitches.Run(in, static_cast<int64_t>(length) - 3, i);
    in.Skip(1);
}

bool ReadVp3Design() {
    PatternModel& m = Pattern;
    PatternInput in;
    std::string signature = in.GetText(6);
    m.FileFormatVersion = 1;
    signature = signature.substr(0, signature.find('\0'));
    if (signature != "%vsm%") return false;
    DesignTrack track;
    SkipVp3Header(in);
    m.ColourCount = HeaderColourCount(in, in.GetIntegerBigEndian(), SmallestBlockBytes);
    Vp3StitchReader stitches(track);
    for (Integer i = 1; i <= m.ColourCount; ++i) ReadColourBlock(in, i, stitches);
    Integer keepY = True;
    FinishMachineDesign(track.Bounds, keepY);
    return true;
}

// The brand code of a brand name, blind to case; "CUS" when no rule holds.
std::string BrandCodeOfName(const std::string& brandName) {
    struct Rule {
        const char* Pattern;
        const char* Code;
    };
    static constexpr Rule Rules[] = {{"BROTHER POLY*", "BRP"},  {"JANOME*", "JAN"},
                                     {"MADEIRA METAL*", "MMG"}, {"MADEIRA RAYON*", "MAR"},
                                     {"ROBISON?ANTON*", "RAR"}, {"SULKY RAYON*", "SUL"}};
    const std::string name = UCase(brandName);
    if (name.empty()) return "CUS";
    for (const Rule& r : Rules)
        if (Like(name, r.Pattern)) return r.Code;
    return "CUS";
}

}  // namespace

void SetThreadBrandFromName(Integer colourIndex, const std::string& brandName) {
    ColourEntry& e = Pattern.Palette[colourIndex];
    e.BrandCode[1] = BrandCodeOfName(brandName);
    const Integer key = FindBrandKey(e.BrandCode[1]);
    if (key != 0) {
        CopyBrandKeyFields(e, key);
    } else {
        e.ChartBrand[1] = 253;
        e.ThreadKind = 254;
        e.MakerNumber = 254;
        e.LineName[1] = GetLangText(0x6110);
        e.Maker[1] = e.LineName[1];
    }
    e.SymbolFont = "Arial";
    e.Symbol = static_cast<Integer>(std::min<int>(colourIndex + 32, 255));
}

Integer ReadVp3File() { return RunEmbroideryReader(11, ReadVp3Design); }
