// Janome JEF, SEW and JEF+ designs: a header that lists the design's threads as
// indexes of the Janome chart, then 2-byte records of relative needle moves in 0.1 mm
// with escapes for colour changes and jumps. JEF and JEF+ share one header; SEW has
// its own and its stitch data at a fixed offset.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/RunError.h"
#include "readers/embroidery/BrandKeys.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/Jef.h"
#include "readers/embroidery/ThreadCharts.h"
#include "services/reading/PatternInput.h"

namespace {

enum : Integer { KindJef = 1, KindSew = 2, KindJefPlus = 3 };

// 0-based offsets of the header fields.
constexpr int64_t JefChartIndexesAt = 116;
constexpr int64_t SewChartIndexesAt = 2;
constexpr int64_t SewCountsAt = 50;
constexpr int64_t SewStitchesAt = 7544;

constexpr Byte Escape = 0x80, EscapeColourChange = 1, EscapeJump = 2, EscapeEnd = 0x10;
constexpr int64_t RecordBytes = 2;

// What the header gives: where the stitch data starts (0-based), how many 2-byte
// records it holds (unless the count is not usable), and one chart index per colour,
// with where the indexes start (0-based) and the bytes of each.
struct JanomeHeader {
    int64_t StitchesAt = 0;
    Long RecordCount = 0;
    bool Counted = true;  // false: the records run to their end code or the end of the file
    // JEF and JEF+: records that go on past the count to an end code are read too.
    bool ReadsOnToEndCode = false;
    std::vector<Long> ChartIndexes;
    int64_t ChartIndexesAt = 0, ChartIndexBytes = 0;
    // The header holds what the layout needs: its stitch data starts within the file,
    // after the fields the header has.
    bool Sound = false;
};

// JEF and JEF+: the stitch offset at 0, the colour count at 24, the record count at 28
// and the chart indexes, 32 bits each, from 116.
JanomeHeader ReadJefHeader(PatternModel& m, PatternInput& in) {
    JanomeHeader h;
    h.ReadsOnToEndCode = true;
    h.StitchesAt = in.GetLong();
    in.Skip(20);
    const Long colours = in.GetLong();
    h.RecordCount = in.GetLong();
    h.ChartIndexesAt = JefChartIndexesAt;
    h.ChartIndexBytes = 4;
    in.SeekTo(JefChartIndexesAt + 1);
    m.ColourCount = HeaderColourCount(in, colours, 4);
    for (int i = 1; i <= m.ColourCount; ++i) h.ChartIndexes.push_back(in.GetLong());
    h.Sound = h.StitchesAt >= in.Position() - 1 && h.StitchesAt <= in.Length();
    return h;
}

// SEW: the colour count at 0, the chart indexes, 16 bits each, from 2, and one record
// count per colour from 50, whose sum is the file's record count. The count table stays
// at 50 whatever the number of colours, so past 24 colours it overlaps the indexes.
// Some producers write every count as 0 or as -10000: a negative count, a sum of 0 or
// a sum beyond the records the file holds is not used.
JanomeHeader ReadSewHeader(PatternModel& m, PatternInput& in) {
    JanomeHeader h;
    h.StitchesAt = SewStitchesAt;
    h.ChartIndexesAt = SewChartIndexesAt;
    h.ChartIndexBytes = 2;
    m.ColourCount = HeaderColourCount(in, in.GetInteger(), 2);
    for (int i = 1; i <= m.ColourCount; ++i) h.ChartIndexes.push_back(in.GetInteger());
    in.SeekTo(SewCountsAt + 1);
    bool negative = false;
    for (int i = 1; i <= m.ColourCount; ++i) {
        const Integer count = in.GetInteger();
        negative = negative || count < 0;
        h.RecordCount += count;
    }
    const int64_t stitchBytes = in.Length() - SewStitchesAt;
    h.Counted = !negative && h.RecordCount > 0 && h.RecordCount <= stitchBytes / 2;
    h.Sound = stitchBytes >= 0;
    return h;
}

// The stitch records. The first move of the file is a jump, and so is the move after a
// jump escape; every record, escapes included, counts against the record count.
class JanomeStitchReader {
public:
    explicit JanomeStitchReader(DesignTrack& track) : Track(track) {}

    void Run(PatternInput& in, Long records, bool readsOnToEndCode) {
        // A count that can never run down to 0 would read on past the end of the file.
        if (records <= 0) RaiseError(ErrReadPastEnd);
        in.NeedRecords(records, RecordBytes);
        const bool ended = Decode(in, records, false);
        // Some producers count fewer records than they write: when whole records go on
        // to an end code, the design goes on to it too.
        if (readsOnToEndCode && !ended && EndCodeFollows(in)) RunToEnd(in);
    }

    // Without a usable count: the records up to the end code or the last whole record of
    // the file.
    void RunToEnd(PatternInput& in) { Decode(in, in.BytesLeft() / RecordBytes, true); }

    // The highest colour that got a point (0 when none did).
    Integer HighestColourUsed() const { return HighestUsed; }

private:
    // Whether an end code follows among the whole records left; the position stays.
    static bool EndCodeFollows(PatternInput& in) {
        const int64_t at = in.Position();
        bool found = false;
        while (!found && in.BytesLeft() >= 2) {
            const Byte b1 = in.GetByte(), b2 = in.GetByte();
            found = b1 == Escape && b2 == EscapeEnd;
        }
        in.SeekTo(at);
        return found;
    }

    // The next count records, taken from the file a run at a time and each followed by a
    // progress check; with toEndCode they stop at the end code, which gets none. Whether
    // the last record was the end code. A failure names where its record starts; a
    // record costs nothing more for it.
    bool Decode(PatternInput& in, int64_t count, bool toEndCode) {
        constexpr int64_t RunRecords = 4096;
        bool ended = false;
        for (int64_t left = count; left > 0;) {
            const int64_t records = std::min(left, RunRecords);
            left -= records;
            const int64_t runAt = in.Position();
            const std::string run = in.GetPiece(records * RecordBytes);
            const Byte* const first = reinterpret_cast<const Byte*>(run.data());
            const Byte* r = first;
            try {
                for (const Byte* const end = first + run.size(); r != end; r += RecordBytes) {
                    ended = !Record(r[0], r[1]);
                    if (ended && toEndCode) return true;
                    in.CheckProgress();
                }
            } catch (...) {
                in.DecodingAt(runAt + (r - first));
                throw;
            }
        }
        return ended;
    }

    // One record; false for the end code 0x80 0x10, which, like any other escape, does
    // nothing to the design.
    bool Record(Byte b1, Byte b2) {
        if (b1 != Escape)
            Move(SignedStep(b1), SignedStep(b2));
        else if (b2 == EscapeColourChange)
            NextColour();
        else if (b2 == EscapeJump)
            Stitching = false;
        return b1 != Escape || b2 != EscapeEnd;
    }

    void Move(Integer dx, Integer dy) {
        Track.AddStitchDelta(dx, dy);
        if (Track.AppendNeedlePoint(Stitching ? 0 : 1, Colour)) {
            Track.Model().Palette[Colour].Usage = UsagePath;
            HighestUsed = Colour;
        }
        // A move back onto the last point adds nothing, but still ends a pending jump.
        Stitching = true;
    }

    void NextColour() {
        if (Colour == 32767) RaiseError(ErrOverflow);
        ++Colour;
    }

    DesignTrack& Track;
    Integer Colour = 1;
    Integer HighestUsed = 0;
    bool Stitching = false;
};

// The listed colours from the Janome chart, with the Janome brand key; an index the
// chart does not hold fails naming where it starts.
void CompleteJanomeColours(PatternModel& m, PatternInput& in, const JanomeHeader& header) {
    const ThreadChart chart = LoadJefThreadChart();
    const Integer key = FindBrandKey("JAN");
    for (int i = 1; i <= static_cast<Integer>(header.ChartIndexes.size()); ++i) {
        const Long index = header.ChartIndexes[static_cast<size_t>(i - 1)];
        if (index < 0 || index > 255) {
            in.DecodingAt(header.ChartIndexesAt + 1 + (i - 1) * header.ChartIndexBytes);
            RaiseError(ErrSubscript);
        }
        const ThreadChartEntry& t = chart[static_cast<int>(index)];
        ColourEntry& e = m.Palette[i];
        e.Number[1] = std::to_string(t.Number);
        e.Description[1] = t.Name;
        e.Rgb[1] = t.Rgb;
        e.BrandCode[1] = "JAN";
        CopyBrandKeyFields(e, key);
    }
}

}  // namespace

bool ReadJanome(ReadContext& context, Integer kind) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    m.FileFormatVersion = 1;
    DesignTrack track(m);
    const JanomeHeader header = kind == KindSew ? ReadSewHeader(m, in) : ReadJefHeader(m, in);
    if (header.Sound) context.MarkRecognised();
    in.SeekTo(header.StitchesAt + 1);
    ReserveDesignPoints(m, in, 2);
    JanomeStitchReader stitches(track);
    if (header.Counted)
        stitches.Run(in, header.RecordCount, header.ReadsOnToEndCode);
    else
        stitches.RunToEnd(in);
    CompleteJanomeColours(m, in, header);
    // Colour changes beyond the listed colours: their points' colours are counted and
    // get the custom-thread entries; the listed entries only get their symbols.
    m.ColourCount = std::max(m.ColourCount, stitches.HighestColourUsed());
    FinishStandardEntries(m);
    FinishMachineDesign(m, track.Bounds, YRule::TurnDown);
    return true;
}
