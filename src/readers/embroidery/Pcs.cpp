// The PCS family: PCS, PCD and PCQ designs, all little-endian, and PCM designs, the same
// records big-endian with their thread colours in a side file. A header with the thread
// colours, then 9-byte records of absolute positions with a flags byte for colour
// changes and jumps; positions are in units of 1 / 1.666 of 0.1 mm.
#include <algorithm>
#include <cstdint>

#include "base/RunError.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/Pcs.h"
#include "readers/embroidery/SideFileColours.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace {

enum : Integer { KindPcs = 1, KindPcd = 2, KindPcq = 3, KindPcm = 4 };

constexpr Byte Signature = 0x32;
constexpr Byte FlagColourChange = 3, FlagJump = 4;
constexpr int64_t RecordBytes = 9;

// The scale to 0.1 mm, held in single precision as the format's software holds it.
constexpr double UnitsPerFileUnit = static_cast<double>(1.666f);

struct PcsRecord {
    Integer Colour = 0;  // the colour byte of a colour change
    Long X = 0, Y = 0;   // raw 24-bit positions
    Byte Flags = 0;
};

// The numbers of one layout: little-endian, or big-endian for PCM.
class PcsLayout {
public:
    explicit PcsLayout(bool bigEndian) : BigEndian(bigEndian) {}

    Integer HeaderInteger(PatternInput& in) const {
        return BigEndian ? in.GetIntegerBigEndian() : in.GetInteger();
    }

    // A header colour: 32 bits with red in the low byte; PCM: 16 bits, sign-extended,
    // replaced by the side-file colours later.
    Long HeaderColour(PatternInput& in) const { return BigEndian ? in.GetIntegerBigEndian() : in.GetLong(); }
    int64_t HeaderColourBytes() const { return BigEndian ? 2 : 4; }

    // PCS, PCD, PCQ: colour byte, X in the low 24 bits of bytes 1 to 4, Y in the low 24
    // bits of the signed value of bytes 5 to 8, whose top byte is the flags (a flags byte
    // of 128 or more makes that value negative, which fails). PCM: X and Y big-endian
    // 32-bit values over 256, the flags byte, and the colour byte taken as colourCount.
    PcsRecord Record(PatternInput& in, Integer colourCount) const {
        PcsRecord r;
        if (BigEndian) {
            r.Colour = colourCount;
            r.X = in.GetLongBigEndian() / 256;
            r.Y = in.GetLongBigEndian() / 256;
            r.Flags = in.GetByte();
            return r;
        }
        r.Colour = in.GetByte();
        r.X = in.GetLong() & 0xFFFFFF;
        const Long yAndFlags = in.GetLong();
        if (yAndFlags < 0) RaiseError(ErrOverflow);
        r.Y = yAndFlags & 0xFFFFFF;
        r.Flags = static_cast<Byte>(yAndFlags / 16777216);
        return r;
    }

private:
    bool BigEndian;
};

// A raw position: above 0x7FFFF it stands for the value - 0x1000000.
Long SignedPosition(Long v) { return v > 0x7FFFF ? v - 0x1000000 : v; }

// A signed position in 0.1 mm: floor(v x 1.666 + 0.5).
Long DesignUnits(Long v) { return FloorToLong(static_cast<double>(v) * UnitsPerFileUnit + 0.5); }

// The records of one read and what they leave behind for the next one.
class PcsRecordReader {
public:
    PcsRecordReader(PatternModel& m, const PcsLayout& layout, DesignTrack& track, bool sewsOnJumps)
        : M(m), Layout(layout), Track(track), SewsOnJumps(sewsOnJumps) {}

    // The whole records to the end of the file: the record count of the header is larger
    // than the records in some producers' files and smaller in others'. A record at the
    // raw origin adds no point and leaves the box alone.
    void Run(PatternInput& in) {
        while (in.BytesLeft() >= RecordBytes) {
            Take(Layout.Record(in, M.ColourCount));
            in.CheckProgress();
        }
    }

private:
    PatternModel& M;

    void Take(const PcsRecord& r) {
        PatternModel& m = M;
        const bool jumpRecord = r.Flags == FlagJump;
        const bool plainRecord = r.Flags != FlagColourChange && !jumpRecord;
        if (r.Flags == FlagColourChange) {
            if (r.Colour + 1 > 255) RaiseError(ErrSubscript);
            m.ColourCount = std::max<Integer>(m.ColourCount, static_cast<Integer>(r.Colour + 1));
            Colour = r.Colour;
            Jump = true;
            // A pair never spans a colour change.
            LastPointPaired = false;
            JumpedHere = false;
        } else if (jumpRecord) {
            Jump = true;
        }
        const Long x = SignedPosition(r.X), y = SignedPosition(r.Y);
        // A record at the raw origin is no position: it leaves the pairing alone.
        if (x == 0 && y == 0) return;
        Track.MoveNeedleTo(DesignUnits(x), DesignUnits(y));
        const bool pairedBefore = LastPointPaired;
        const bool appended = Track.AppendNeedlePoint(Jump ? 1 : 0, static_cast<Integer>(Colour + 1));
        if (appended) {
            m.Palette[Colour + 1].Usage = UsagePath;
            Jump = false;
            LastPointPaired = false;
        } else if (plainRecord && JumpedHere && SewsOnJumps) {
            TakePair();
        }
        if (jumpRecord) {
            JumpAddedPoint = appended;
            PairedBeforeJump = pairedBefore;
        }
        JumpedHere = jumpRecord;
    }

    // One producer writes every stitch of its PCM designs as a jump to the point and a
    // plain record on it: the needle goes down there. Such a pair sews its jump when the
    // point the jump left was itself reached by a pair, so a run of pairs is sewn; the
    // first pair of a run (after a colour change, an ordinary stitch or a real jump)
    // stays a jump. Other producers' jumps that land where their next plain record lies
    // are real jumps: each is the first of its run. The plain record adds no point.
    void TakePair() {
        PatternModel& m = M;
        if (JumpAddedPoint && PairedBeforeJump) {
            m.StitchPoints[m.StitchPointCount].Kind = 0;
            --m.StitchJumpCount;
        }
        LastPointPaired = true;
        Jump = false;
    }

    const PcsLayout& Layout;
    DesignTrack& Track;
    const bool SewsOnJumps;
    Integer Colour = 0;  // the colour byte of the last colour change
    bool Jump = true;
    bool JumpedHere = false;        // the last record with a position was a jump record
    bool JumpAddedPoint = false;    // that jump record appended the last point
    bool PairedBeforeJump = false;  // the point before that jump was reached by a pair
    bool LastPointPaired = false;   // the last point of the list was reached by a pair
};

}  // namespace

bool ReadPcs(ReadContext& context, Integer kind) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const std::string& path = context.Source.Path;
    const bool recognised = in.GetByte() == Signature;
    m.FileFormatVersion = 1;
    if (!recognised) return false;
    context.MarkRecognised();
    const PcsLayout layout(kind == KindPcm);
    in.Skip(1);
    const Integer colours = HeaderColourCount(in, layout.HeaderInteger(in), layout.HeaderColourBytes());
    for (int i = 1; i <= colours; ++i) {
        m.Palette[i].Rgb[1] = layout.HeaderColour(in);
        m.Palette[i].Description[1] = GetLangText(TextColourFromDesign);
    }
    in.Skip(2);  // the record count, which decides nothing

    DesignTrack track(m);
    m.ColourCount = 0;
    PcsRecordReader(m, layout, track, kind == KindPcm).Run(in);
    m.ColourCount = std::max<Integer>(m.ColourCount, 1);
    DropLastColourWithoutPoints(m);
    if (kind == KindPcm) ReadColourSideFile(m, path);
    FinishStandardEntries(m);
    FinishMachineDesign(m, track.Bounds, YRule::TurnDown);
    return true;
}
