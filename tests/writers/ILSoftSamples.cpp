// I.L.SOFT samples: a framed heart in each of the four variants, with backstitch
// lines round it, knots, beads and a grey rectangle, colours named in every name
// form. The extension does not choose the variant; every byte of each is needed.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "ILSoftWriter.h"

namespace {

using namespace ilsoftwriter;

constexpr int HeartWidth = 36, HeartHeight = 30;

// The colour of a heart cell (x, y from 0): 5 the frame, 9 the heart, 12 its
// shading on the lower left, 0 empty.
int HeartColour(int x, int y) {
    if (x == 0 || y == 0 || x == HeartWidth - 1 || y == HeartHeight - 1) return 5;
    const double u = (x + 0.5) / HeartWidth * 2.6 - 1.3, v = 1.35 - (y + 0.5) / HeartHeight * 2.6;
    const double t = u * u + v * v - 1;
    if (t * t * t - u * u * v * v * v > 0) return 0;
    return u < -0.3 && v < 0 ? 12 : 9;
}

// The heart's palette and its names, and objects round it; left and top in cells.
Chart HeartChart(int variant, int left, int top) {
    Chart c;
    c.Variant = variant;
    c.Colours = {{0, {250, 246, 232}}, {5, {40, 70, 140}},  {9, {200, 20, 50}},
                 {12, {120, 10, 30}},  {20, {30, 120, 60}}, {31, {240, 200, 40}}};
    c.Names = {{5, "DMC:820"},
               {9, "DMC|666 Bright Red"},
               {12, "Anchor:403+310"},
               {20, "Madeira:310"},
               {31, "Kreinik:002"}};
    const int x0 = 2 * left, y0 = 2 * top, x1 = 2 * (left + HeartWidth), y1 = 2 * (top + HeartHeight);
    if (variant == 4) {
        c.Objects.GoldLine(x0 - 2, y0 - 2, x1 + 2, y0 - 2, 20).GoldLine(x1 + 2, y0 - 2, x1 + 2, y1 + 2, 20);
        c.Objects.GoldLine(x1 + 2, y1 + 2, x0 - 2, y1 + 2, 20).GoldLine(x0 - 2, y1 + 2, x0 - 2, y0 - 2, 20);
    } else {
        c.Objects.Line(x0 - 2, y0 - 2, x1 + 2, y0 - 2, 20).Line(x1 + 2, y0 - 2, x1 + 2, y1 + 2, 20);
        c.Objects.FineLine(30 * (x1 + 2), 30 * (y1 + 2), 30 * (x0 - 2), 30 * (y1 + 2), 20);
        c.Objects.Line(x0 - 2, y1 + 2, x0 - 2, y0 - 2, 20);
        c.Objects.Knot(x0 + 6, y0 + 6, 31)
            .Knot(x1 - 6, y0 + 6, 31)
            .Bead(x0 + 6, y1 - 6, 31)
            .Bead(x1 - 6, y1 - 6, 31);
        c.Objects.Nothing().Rectangle(x0 - 4, y0 - 4, x0 - 1, y0 - 1);
    }
    c.NotesText = "A heart to stitch.\r\n";
    return c;
}

// The heart's cells as byte tokens, the frame's corners as half stitches.
std::string HeartTokens(int left, int top) {
    TokenStream t;
    for (int y = 0; y < HeartHeight; ++y) {
        for (int x = 0; x < HeartWidth; ++x) {
            const int colour = HeartColour(x, y);
            if (colour == 0) continue;
            t.MoveTo(left + x, top + y);
            const bool corner = (x == 0 || x == HeartWidth - 1) && (y == 0 || y == HeartHeight - 1);
            if (corner)
                t.Cell(colour, 12, 0xFF03);
            else
                t.Cell(colour, 0, 0x0001);
        }
    }
    return t.Finish();
}

// The heart's cells as runs of one colour.
std::string HeartRuns(int side, bool literal, int left, int top) {
    RunWords r(side, literal);
    for (int y = 0; y < HeartHeight; ++y) {
        r.MoveTo(left, top + y);
        for (int x = 0; x < HeartWidth;) {
            const int colour = HeartColour(x, y);
            int n = 1;
            while (x + n < HeartWidth && HeartColour(x + n, y) == colour) ++n;
            r.Run(n, colour);
            x += n;
        }
    }
    return r.Finish();
}

Chart RxpHeart(int variant) {
    Chart c = HeartChart(variant, 120, 300);
    c.Cells = HeartTokens(120, 300);
    c.Symbols = {{5, 3}, {9, 10}, {12, 43}, {20, 1}, {31, 60}};
    c.Notes = {{{10, 10, 20, 20}, "Start in the middle."}, {{1, 1, 1, 1}, "\xBB"}, {{5, 6, 7, 8}, "Two strands."}};
    c.FontName = "Stitch Symbols";
    return c;
}

Chart GoldHeart(int variant) {
    const int side = variant == 3 ? 500 : 300;
    Chart c = HeartChart(variant, 40, 25);
    c.Cells = HeartRuns(side, variant == 4, 40, 25);
    return c;
}

}  // namespace

KQV_FORMAT_SAMPLES("RXT", [] {
    return std::vector<FormatSample>{WholeSample("heart-rxp.rxt", ILSoftFile(RxpHeart(1)))};
});
KQV_FORMAT_SAMPLES("PT7", [] {
    return std::vector<FormatSample>{WholeSample("heart-2000.pt7", ILSoftFile(RxpHeart(2)))};
});
KQV_FORMAT_SAMPLES("JGG",
                   [] { return std::vector<FormatSample>{WholeSample("heart-jg.jgg", ILSoftFile(RxpHeart(2)))}; });
KQV_FORMAT_SAMPLES("PT6", [] {
    return std::vector<FormatSample>{WholeSample("heart-gold3.pt6", ILSoftFile(GoldHeart(3)))};
});
KQV_FORMAT_SAMPLES("PT5", [] {
    return std::vector<FormatSample>{WholeSample("heart-gold2.pt5", ILSoftFile(GoldHeart(4)))};
});
