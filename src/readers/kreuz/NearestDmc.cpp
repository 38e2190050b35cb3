/*
 * Converts a palette colour and each scanned floss to YCbCr, takes the floss at the smallest
 * distance and overwrites the entry's first thread with it, or marks the entry as custom when the
 * search gives 0.
 */
#include "readers/kreuz/NearestDmc.h"

#include <string>

#include "model/PatternModel.h"
#include "services/ColourChannels.h"
#include "services/NumberHelpers.h"
#include "services/ThreadTables.h"

namespace {

struct YCbCr {
    Long Y = 0, Cb = 0, Cr = 0;
};

YCbCr ComponentsOf(Long colour) {
    // Leaves the channels in the shared SplitRed, SplitGreen and SplitBlue, which the next lines
    // read.
    SplitRgb(colour);
    return {GetColourComponent(0, SplitRed, SplitGreen, SplitBlue),
            GetColourComponent(1, SplitRed, SplitGreen, SplitBlue),
            GetColourComponent(2, SplitRed, SplitGreen, SplitBlue)};
}

// The distance stays squared, since only the order matters: differences of 3, 4 and 0 give 25.
Long DistanceBetween(const YCbCr& a, const YCbCr& b) {
    return (a.Y - b.Y) * (a.Y - b.Y) + (a.Cb - b.Cb) * (a.Cb - b.Cb) + (a.Cr - b.Cr) * (a.Cr - b.Cr);
}

// The records the search scans: the match count, held to the records the table holds.
Integer FlossesToScan() {
    int64_t n = MinOf(FlossMatchCount, FlossCount);
    n = MinOf(n, Flosses.UBound());
    return static_cast<Integer>(n);
}

}  // namespace

Integer FindNearestDmcColour(PatternModel& m, Integer c) {
    const YCbCr target = ComponentsOf(m.Palette[c].Rgb[1]);
    // Components of 0 to 255 give at most 3 x 255 x 255 = 195075, so the first record beats this
    // start.
    Long best = 0xFFFFFF;
    Integer result = 0;
    const Integer scan = FlossesToScan();
    for (int i = 1; i <= scan; ++i) {
        const Long d = DistanceBetween(ComponentsOf(Flosses[i].Column[2]), target);
        if (d < best) {
            best = d;
            result = i;
        }
    }
    return result;
}

void MatchColourToDmc(PatternModel& m, Integer c) {
    const Integer i = FindNearestDmcColour(m, c);
    ColourEntry& e = m.Palette[c];
    if (i != 0) {
        SetDmcBrandKeys(e);
        e.Rgb[1] = Flosses[i].Column[2];
        e.Number[1] = Flosses[i].Number;
        e.Description[1] = FlossDescriptions[i];
        e.LineName[1] = "DMC Stranded Cotton";
    } else {
        e.BrandCode[1] = "CUS";
        e.Number[1] = std::to_string(c);
        e.ChartBrand[1] = 253;
        e.ThreadKind = 254;
        e.MakerNumber = 254;
        e.LineName[1] = "Unknown Floss";
    }
    e.SymbolFont = "Arial";
    // Entry 1 gets 33, the exclamation mark, just past the space.
    e.Symbol = static_cast<Integer>(c + 32);
}
