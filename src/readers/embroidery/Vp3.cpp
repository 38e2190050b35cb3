// VP3 designs: a big-endian file with the design centre and one block per thread, each
// carrying where it starts, the thread's colour, number, name and brand and then the
// stitches sewn in it, as 2-byte relative moves in 0.1 mm with an escape for long ones.
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <string>

#include "base/ByteOrder.h"
#include "base/RunError.h"
#include "readers/embroidery/BrandKeys.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/Vp3.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace {

constexpr Byte Escape = 0x80, EscapeLongStitch = 1;
constexpr int64_t LongStitchBytes = 6;
// The smallest colour block: every fixed field, empty texts and no stitch records.
constexpr int64_t SmallestBlockBytes = 49;
// A block that starts this close to the needle (0.2 mm, on either axis) sews on from it:
// the two differ only by the rounding of the file's finer positions.
constexpr Long SewOnDistance = 2;

// A place of the file in 1/1000 mm, y upward, as the header and the blocks give it.
struct Vp3Place {
    int64_t X = 0, Y = 0;
};

// A text after its signed 16-bit big-endian length.
std::string GetVp3Text(PatternInput& in) {
    const Integer n = in.GetIntegerBigEndian();
    if (n < 0) RaiseError(ErrInvalidCall);
    return in.GetText(n);
}

void SkipVp3Text(PatternInput& in) { GetVp3Text(in); }

Vp3Place GetVp3Place(PatternInput& in) {
    Vp3Place p;
    p.X = in.GetLongBigEndian();
    p.Y = in.GetLongBigEndian();
    return p;
}

// The header fields before the colour count: the design centre, the rest passed over.
Vp3Place ReadVp3Header(PatternInput& in) {
    // Texts and blocks around the centre, of the widths the format gives them.
    constexpr int64_t BlockAfterFirstText = 7;
    constexpr int64_t BlockBeforeCentre = 32;
    constexpr int64_t BlockAfterCentre = 27;
    constexpr int64_t BlocksBeforeLastText = 18 + 6;
    SkipVp3Text(in);
    in.Skip(BlockAfterFirstText);
    SkipVp3Text(in);
    in.Skip(BlockBeforeCentre);
    const Vp3Place centre = GetVp3Place(in);
    in.Skip(BlockAfterCentre);
    SkipVp3Text(in);
    in.Skip(BlocksBeforeLastText);
    SkipVp3Text(in);
    return centre;
}

// A length of 1/1000 mm in 0.1 mm, rounded to the nearest (halves away from 0).
Long TenthsOfMillimetre(int64_t v) { return static_cast<Long>(v >= 0 ? (v + 50) / 100 : -((50 - v) / 100)); }

// The blocks' stitch records. Every record that moves is a stitch; the travel from one
// block to the next is the jump to the start the block gives.
class Vp3StitchReader {
public:
    Vp3StitchReader(DesignTrack& track, const Vp3Place& centre) : Track(track), Centre(centre) {}

    // The needle goes to the block's start, about the design centre, in the y-down
    // sense of the records; one within the sew-on distance leaves it where it is.
    void StartBlock(const Vp3Place& start, Integer colour) {
        const Long x = TenthsOfMillimetre(Centre.X + start.X), y = -TenthsOfMillimetre(Centre.Y + start.Y);
        if (std::abs(static_cast<int64_t>(x) - Track.NeedleX) <= SewOnDistance &&
            std::abs(static_cast<int64_t>(y) - Track.NeedleY) <= SewOnDistance)
            return;
        Track.MoveNeedleTo(x, y);
        Append(1, colour);
    }

    // The records of one block, bytes of them in all, sewn in colour. They are taken
    // from the file in one piece and read in memory.
    void Run(PatternInput& in, int64_t bytes, Integer colour) {
        // Records of 2 and 8 bytes use up only an even length, and only one the file holds.
        if (bytes < 0 || bytes % 2 != 0) RaiseError(ErrBadRecordNumber);
        const int64_t recordsAt = in.Position();
        const std::string records = in.GetPiece(bytes);
        const Byte* const first = reinterpret_cast<const Byte*>(records.data());
        const Byte* const end = first + records.size();
        const Byte* record = first;  // where the record being decoded starts
        try {
            for (const Byte* p = first; p != end;) {
                record = p;
                const Byte b1 = p[0], b2 = p[1];
                p += 2;
                if (b1 != Escape) {
                    Stitch(SignedStep(b1), SignedStep(b2), colour);
                } else if (b2 == EscapeLongStitch) {
                    if (end - p < LongStitchBytes) RaiseError(ErrBadRecordNumber);
                    Stitch(BigEndianInteger(p), BigEndianInteger(p + 2), colour);
                    p += LongStitchBytes;
                }
                in.CheckProgress();
            }
        } catch (...) {
            // Named only on a failure, so that a record costs nothing more to decode.
            in.DecodingAt(recordsAt + (record - first));
            throw;
        }
    }

private:
    void Stitch(Integer dx, Integer dy, Integer colour) {
        Track.AddStitchDelta(dx, dy);
        Append(0, colour);
    }
    // A point marks its block's colour as used, jumps too.
    void Append(Byte kind, Integer colour) {
        if (Track.AppendNeedlePoint(kind, colour)) Track.Model().Palette[colour].Usage = UsagePath;
    }

    DesignTrack& Track;
    Vp3Place Centre;
};

// Colour block i: where it starts, the thread and its stitches.
void ReadColourBlock(PatternModel& m, PatternInput& in, Integer i, Vp3StitchReader& stitches) {
    ColourEntry& e = m.Palette[i];
    in.Skip(3 + 4);
    const Vp3Place start = GetVp3Place(in);
    const Byte parts = in.GetByte();
    in.Skip(1);
    const Byte red = in.GetByte(), green = in.GetByte(), blue = in.GetByte();
    e.Rgb[1] = red + 256 * green + 65536 * blue;
    in.Skip(6 * (parts == 0 ? 1 : parts) - 1);
    e.Number[1] = GetVp3Text(in);
    e.Description[1] = GetVp3Text(in);
    SetThreadBrandFromName(m, i, GetVp3Text(in));
    in.Skip(8);
    SkipVp3Text(in);
    const Long length = in.GetLongBigEndian();
    in.Skip(3);
    stitches.StartBlock(start, i);
    stitches.Run(in, static_cast<int64_t>(length) - 3, i);
    in.Skip(1);
}

}  // namespace

bool ReadVp3(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    std::string signature = in.GetText(6);
    m.FileFormatVersion = 1;
    signature = signature.substr(0, signature.find('\0'));
    if (signature != "%vsm%") return false;
    context.MarkRecognised();
    DesignTrack track(m);
    const Vp3Place centre = ReadVp3Header(in);
    m.ColourCount = HeaderColourCount(in, in.GetIntegerBigEndian(), SmallestBlockBytes);
    Vp3StitchReader stitches(track, centre);
    for (int i = 1; i <= m.ColourCount; ++i) ReadColourBlock(m, in, i, stitches);
    FinishMachineDesign(m, track.Bounds, YRule::Keep);
    return true;
}

namespace {

// The brand code of a brand name, blind to case; "CUS" when no rule holds.
std::string BrandCodeOfName(const std::string& brandName) {
    struct Rule {
        const char* NamePattern;
        const char* Code;
    };
    static constexpr Rule Rules[] = {{"BROTHER POLY*", "BRP"},  {"JANOME*", "JAN"},
                                     {"MADEIRA METAL*", "MMG"}, {"MADEIRA RAYON*", "MAR"},
                                     {"ROBISON?ANTON*", "RAR"}, {"SULKY RAYON*", "SUL"}};
    const std::string name = UCase(brandName);
    if (name.empty()) return "CUS";
    for (const Rule& r : Rules)
        if (Like(name, r.NamePattern)) return r.Code;
    return "CUS";
}

}  // namespace

void SetThreadBrandFromName(PatternModel& m, Integer colourIndex, const std::string& brandName) {
    ColourEntry& e = m.Palette[colourIndex];
    e.BrandCode[1] = BrandCodeOfName(brandName);
    const Integer key = FindBrandKey(e.BrandCode[1]);
    if (key != 0) {
        CopyBrandKeyFields(e, key);
    } else {
        e.ChartBrand[1] = 253;
        e.ThreadKind = 254;
        e.MakerNumber = 254;
        e.LineName[1] = GetLangText(TextUnknownBrand);
        e.Maker[1] = e.LineName[1];
    }
    e.SymbolFont = "Arial";
    e.Symbol = static_cast<Integer>(std::min<int>(colourIndex + 32, 255));
}
