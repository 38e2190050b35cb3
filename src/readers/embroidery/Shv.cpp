// Husqvarna SHV designs: a header with a small picture and one record per thread (an
// index of the Husqvarna chart and the needle position where the thread starts), then
// 2-byte relative moves in 0.1 mm, with an escape for long moves, to the end of the file.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/RunError.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/Shv.h"
#include "readers/embroidery/ThreadCharts.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr Integer Signature = 10436;  // the bytes 0xC4 0x28
constexpr Byte Escape = 0x80, EscapeLongMove = 1;
constexpr int64_t ColourRecordBytes = 14;

struct NeedlePosition {
    Long X = 0, Y = 0;
    bool operator==(const NeedlePosition&) const = default;
};

// The header up to the colour count: 86 bytes, the name, and the picture of w by h
// pixels (h rounded up to an even number) at half a byte each, with 4 bytes more.
void SkipShvHeader(PatternInput& in) {
    in.Skip(86);
    in.Skip(in.GetByte());
    const int64_t width = in.GetByte();
    const int64_t height = in.GetByte();
    in.Skip(width * (height + height % 2) / 2 + 4);
}

// Colour record i: palette entry i from the chart, and the needle position where the
// thread starts.
NeedlePosition ReadColourRecord(PatternModel& m, PatternInput& in, const ThreadChart& chart, Integer i) {
    in.Skip(4);
    const ThreadChartEntry& t = chart[in.GetByte()];
    in.Skip(5);
    NeedlePosition change;
    change.X = in.GetIntegerBigEndian();
    change.Y = in.GetIntegerBigEndian();
    ColourEntry& e = m.Palette[i];
    e.BrandCode[1] = "HUS";
    e.Number[1] = std::to_string(t.Number);
    e.Description[1] = t.Name;
    e.Rgb[1] = t.Rgb;
    e.LineName[1] = "Husqvarna";
    e.ChartBrand[1] = 253;
    e.ThreadKind = 254;
    e.MakerNumber = 254;
    e.SymbolFont = "Arial";
    e.Symbol = static_cast<Integer>(std::min<int>(i + 32, 255));
    return change;
}

// The moves to the end of the file. The next thread starts when a long move starts or
// ends on its change position: at the start the jump itself takes the new colour, at
// the end only the points after it.
class ShvStitchReader {
public:
    ShvStitchReader(DesignTrack& track, const std::vector<NeedlePosition>& changes)
        : Track(track), Changes(changes) {}

    void Run(PatternInput& in) {
        // A record cut short by the end of the file adds nothing.
        while (in.BytesLeft() >= 2) {
            const Byte b1 = in.GetByte(), b2 = in.GetByte();
            if (b1 != Escape) {
                AddPoint(SignedStep(b1), SignedStep(b2), 0);
            } else if (b2 == EscapeLongMove) {
                if (in.BytesLeft() < 4) break;
                const Integer dx = in.GetIntegerBigEndian(), dy = in.GetIntegerBigEndian();
                const bool startsThread = AtNextChange();
                if (startsThread) ++Colour;
                AddPoint(dx, dy, 1);
                if (!startsThread && AtNextChange()) ++Colour;
            }
            in.CheckProgress();
        }
    }

private:
    // Whether the needle stands on the change position of the next thread.
    bool AtNextChange() const {
        return Colour < static_cast<Integer>(Changes.size()) &&
               Changes[static_cast<size_t>(Colour)] == NeedlePosition{Track.NeedleX, Track.NeedleY};
    }

    void AddPoint(Integer dx, Integer dy, Byte kind) {
        Track.AddStitchDelta(dx, dy);
        const Integer colour = std::max<Integer>(Colour, 1);
        if (!Track.AppendNeedlePoint(kind, colour)) return;
        Colour = colour;
        Track.Model().Palette[colour].Usage = UsagePath;
    }

    DesignTrack& Track;
    // Element c - 1: the change position of colour c.
    const std::vector<NeedlePosition>& Changes;
    Integer Colour = 0;
};

}  // namespace

bool ReadShv(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    m.FileFormatVersion = 1;
    SkipShvHeader(in);
    const Byte colours = in.GetByte();
    if (in.GetInteger() != Signature) return false;
    context.MarkRecognised();
    if (colours == 0) RaiseError(ErrSubscript);
    in.Skip(16);
    const ThreadChart chart = LoadShvThreadChart();
    m.ColourCount = HeaderColourCount(in, colours, ColourRecordBytes);
    std::vector<NeedlePosition> changes;
    for (int i = 1; i <= m.ColourCount; ++i) changes.push_back(ReadColourRecord(m, in, chart, i));
    DesignTrack track(m);
    ShvStitchReader(track, changes).Run(in);
    FinishMachineDesign(m, track.Bounds, YRule::Keep);
    return true;
}
