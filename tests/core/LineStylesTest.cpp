/*
 * Checks which figures DrawStyledSegment and the bead outline functions put on a surface. Apart
 * from the last, the tests draw onto a RecordingSurface and compare the recorded calls with
 * positions worked out by hand; the number after the surface is the scale, which sets the size of
 * the pattern. BuildBeadOutline fills a shared table that DrawBeadOutline reads, so the wanted
 * size has to be built first. The last test only counts figures, because its walk draws millions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "render/LineStyles.h"

namespace {

struct Span {
    Single from, to;
};

// The x extents of the recorded lines (a horizontal segment).
std::vector<Span> Spans(const RecordingSurface& s) {
    std::vector<Span> out;
    for (const DrawCall& c : s.CallsOf(DrawOp::Line)) out.push_back({c.X1, c.X2});
    return out;
}

}  // namespace

// At scale 150 the thin pen draws dashes of 45 every 90, the wide pen 60 every 120. A third dash
// would run from 180 to 225, or from 240 to 300, past the end at 200, so it is left out whole
// instead of being cut.
TEST(LineStyles, DashesStartAtTheLeftAndLeaveOutTheDashReachingTheEnd) {
    struct Case {
        int width;
        Byte style;
        std::vector<Span> dashes;
    };
    const Case cases[] = {
        {1, StyleDashed, {{0, 45}, {90, 135}}},
        {2, StyleDashed, {{0, 60}, {120, 180}}},
        {2, StyleDashDot, {{0, 60}, {120, 180}}},  // drawn as plain dashes at the wide pen
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            RecordingSurface s;
            s.SetDrawWidth(c.width);
            // Swapping the ends must give the same spans, since the walk starts at the left
            // whichever end comes first.
            if (reversed)
                DrawStyledSegment(s, 150, 200, 0, 0, 0, 7, c.style);
            else
                DrawStyledSegment(s, 150, 0, 0, 200, 0, 7, c.style);
            auto got = Spans(s);
            ASSERT_EQ(got.size(), c.dashes.size()) << c.width << " " << int(c.style);
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_FLOAT_EQ(got[i].from, c.dashes[i].from);
                EXPECT_FLOAT_EQ(got[i].to, c.dashes[i].to);
            }
            EXPECT_TRUE(s.CallsOf(DrawOp::Point).empty());
        }
    }
}

TEST(LineStyles, DashDotAtThinPenAddsDotsPastEachGap) {
    RecordingSurface s;
    DrawStyledSegment(s, 150, 0, 0, 200, 0, 7, StyleDashDot);
    auto dashes = Spans(s);
    ASSERT_EQ(dashes.size(), 2u);
    EXPECT_FLOAT_EQ(dashes[1].from, 90);
    auto dots = s.CallsOf(DrawOp::Point);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_FLOAT_EQ(dots[0].X1, 60);  // t = 45 plus the offset 15
    // The second dash ends at 135, and 15 more is 150. The third dash does not fit, so its dot is
    // missing too.
    EXPECT_FLOAT_EQ(dots[1].X1, 150);
}

TEST(LineStyles, BelowAScaleOf45EveryStyleIsOnePlainLine) {
    // 44.9 and 45 lie on either side of the limit, and 45 itself already gets the pattern. The
    // segment is long enough to hold several figures at that scale.
    for (Byte style = 0; style <= 9; ++style) {
        RecordingSurface s;
        DrawStyledSegment(s, 44.9f, 0, 0, 500, 100, 7, style);
        ASSERT_EQ(s.Calls.size(), 1u) << int(style);
        EXPECT_EQ(s.Calls[0].Op, DrawOp::Line);
        RecordingSurface t;
        DrawStyledSegment(t, 45, 0, 0, 500, 100, 7, style);
        if (style == StyleSolid || style > StyleTickedDash)
            EXPECT_EQ(t.Calls.size(), 1u) << int(style);
        else
            EXPECT_GT(t.Calls.size(), 1u) << int(style);
    }
}

TEST(LineStyles, OutOfRangeStylesAreDrawnSolid) {
    for (Byte style : {Byte{7}, Byte{200}, Byte{255}}) {
        RecordingSurface s;
        DrawStyledSegment(s, 150, 10, 20, 310, 20, 7, style);
        ASSERT_EQ(s.Calls.size(), 1u);
        EXPECT_FLOAT_EQ(s.Calls[0].X1, 10);
        EXPECT_FLOAT_EQ(s.Calls[0].X2, 310);
    }
}

TEST(LineStyles, TicksCrossTheSolidLineEveryHalfCell) {
    RecordingSurface s;
    DrawStyledSegment(s, 100, 0, 300, 0, 100, 7, StyleTicked);  // vertical, given bottom to top
    auto lines = s.CallsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 1u + 5u);  // the line, then ticks at 0, 50, ..., 200
    // Index 0 is the line itself. Ticks are half the scale apart and stand at both ends, so a
    // length of 200 gives 200 / 50 + 1 = 5, each reaching 40 to either side.
    for (size_t i = 1; i < lines.size(); ++i) {
        const Single y = 100 + 50.0f * (i - 1);  // top to bottom
        EXPECT_FLOAT_EQ(lines[i].Y1, y);
        EXPECT_FLOAT_EQ(lines[i].Y2, y);
        EXPECT_FLOAT_EQ(lines[i].X1, -40);
        EXPECT_FLOAT_EQ(lines[i].X2, 40);
    }
}

TEST(LineStyles, TickedDashesStartOneStepIn) {
    RecordingSurface s;
    DrawStyledSegment(s, 100, 0, 0, 300, 0, 7, StyleTickedDash);
    auto lines = s.CallsOf(DrawOp::Line);
    // Dashes at t = 60 and 180 (t < 240), each followed by its tick in the middle.
    ASSERT_EQ(lines.size(), 4u);
    // Dashes and ticks alternate in the recording, so lines[1] is the tick at 60 + 30 = 90 and
    // lines[2] the second dash.
    EXPECT_FLOAT_EQ(lines[0].X1, 60);
    EXPECT_FLOAT_EQ(lines[0].X2, 120);
    EXPECT_FLOAT_EQ(lines[1].X1, 90);
    EXPECT_FLOAT_EQ(lines[1].Y1, 30);
    EXPECT_FLOAT_EQ(lines[2].X1, 180);
}

TEST(LineStyles, WaveZigzagsFromTheStartAndReachesTheEndOnlyOnAWholeStep) {
    RecordingSurface s;
    DrawStyledSegment(s, 100, 0, 0, 50, 0, 7, StyleWave);  // d = 10, e = 30
    auto lines = s.CallsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_FLOAT_EQ(lines[0].X1, 0);
    EXPECT_FLOAT_EQ(lines[0].X2, 10);
    // The cosine takes 10 as radians: 30 * cos(10) is about -25.17, which rounds to -25.
    EXPECT_FLOAT_EQ(lines[0].Y2, static_cast<Single>(std::nearbyint(30 * std::cos(10.0f))));
    // Five steps of 10 fill the 50 exactly, so the last piece ends at the segment's end, back on
    // the line.
    EXPECT_FLOAT_EQ(lines[4].X2, 50);
    EXPECT_FLOAT_EQ(lines[4].Y2, 0);
}

TEST(LineStyles, ZeroLengthSegments) {
    struct Case {
        Byte style;
        size_t lines, points;
    };
    // Both ends coincide, so only what a style draws at its very start is left: one dot for style
    // 2, two lines for style 4, nothing for several others.
    const Case cases[] = {{1, 0, 0}, {2, 0, 1}, {3, 0, 0}, {4, 2, 0}, {5, 0, 0}, {6, 0, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        RecordingSurface s;
        DrawStyledSegment(s, 100, 50, 50, 50, 50, 7, c.style);
        EXPECT_EQ(s.CallsOf(DrawOp::Line).size(), c.lines) << int(c.style);
        EXPECT_EQ(s.CallsOf(DrawOp::Point).size(), c.points) << int(c.style);
    }
}

TEST(LineStyles, BeadOutlineIsATurnedDoubleOval) {
    BuildBeadOutline(10);
    ASSERT_EQ(BeadOutlinePoints.size(), 181u);
    const BeadOutlinePoint& p0 = BeadOutlinePoints[0];
    // At size 10 the first point lies 14 from the centre at 75 degrees: 14 * cos 75° = 3.6235 and
    // 14 * sin 75° = 13.5230. Index 2 holds the inner oval, at 0.8 of the outer.
    EXPECT_NEAR(p0.X[1], 3.6235, 1e-3);
    EXPECT_NEAR(p0.Y[1], 13.5230, 1e-3);
    EXPECT_NEAR(p0.X[2], 0.8 * 3.6235, 1e-3);
    EXPECT_NEAR(p0.Y[2], 0.8 * 13.5230, 1e-3);
    EXPECT_NEAR(BeadOutlinePoints[180].X[1], p0.X[1], 1e-3);
    EXPECT_NEAR(BeadOutlinePoints[180].Y[1], p0.Y[1], 1e-3);
    // A second build replaces the table instead of adding to it.
    BuildBeadOutline(4);
    EXPECT_EQ(BeadOutlinePoints.size(), 181u);

    RecordingSurface plain, mirrored;
    // The shared table still holds size 4, so size 10 is built again before its numbers are
    // compared.
    BuildBeadOutline(10);
    DrawBeadOutline(plain, 100, 100, 1, 7, 1);
    // The factor -1 mirrors x about the centre and the final 2 picks the inner oval, so x starts
    // at 100 - 2.8988, about 97.10.
    DrawBeadOutline(mirrored, 100, 100, -1, 7, 2);
    auto a = plain.CallsOf(DrawOp::Line), b = mirrored.CallsOf(DrawOp::Line);
    ASSERT_EQ(a.size(), 180u);
    ASSERT_EQ(b.size(), 180u);
    EXPECT_NEAR(a[0].X1, 100 + 3.6235, 1e-3);
    EXPECT_NEAR(b[0].X1, 100 - 0.8 * 3.6235, 1e-3);
    EXPECT_NEAR(a.back().X2, a[0].X1, 1e-3);  // closed
}

namespace {

// Counts figures without keeping them, for very long walks.
class CountingSurface final : public DrawSurface {
public:
    CountingSurface() : DrawSurface(15, 15) {}
    long Figures = 0;
    int32_t PixelWidth() const override { return 100; }
    int32_t PixelHeight() const override { return 100; }
    void Resize(float, float) override {}
    void Line(float, float, float x2, float y2, int32_t) override {
        ++Figures;
        CurX = x2;
        CurY = y2;
    }
    void BoxOutline(float, float, float, float, int32_t) override { ++Figures; }
    void FilledBox(float, float, float, float, int32_t) override { ++Figures; }
    void Ellipse(float, float, float, float, int32_t) override { ++Figures; }
    void Point(float, float, int32_t) override { ++Figures; }
    void PixelLineTo(int32_t, int32_t) override {}
    int32_t SystemColour(int32_t) const override { return 0; }
    void SetRedraw(bool) override {}
    void Clear(int32_t) override {}
    void SaveBitmap(const std::string&) override {}
    void LoadBitmap(const std::string&) override {}
};

}  // namespace

TEST(LineStyles, AWalkWhoseStepNoLongerAddsUpEnds) {
    // Ticks every 5e5 twips along 1e14 twips: t stops growing in single precision
    // near 8.8e12, long before the end.
    CountingSurface s;
    DrawStyledSegment(s, 1e6f, 0, 0, 1e14f, 0, 7, StyleTicked);
    // From 2^43 on, neighbouring single values are 1048576 apart, so adding 500000 rounds back to
    // the same t. The walk gets there after roughly 17 million ticks, while the full length would
    // take 200 million; the bounds tell the two apart.
    EXPECT_GT(s.Figures, 1000000);
    EXPECT_LT(s.Figures, 40000000);
}
