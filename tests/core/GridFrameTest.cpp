/*
 * Draws the grid and the sunken frame on a surface that records its drawing calls, then checks the
 * lines by position, colour and pen width. Chart must run first in each grid case: it makes the
 * pattern, sizes the surface to suit and empties the record. The test then sets GridSpacing[0] and
 * calls DrawGrid with the chart's corner at 144, 144. The pattern and the spacing are shared
 * globals, so each case sets the values it depends on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "render/GridFrame.h"
#include "render/Preview.h"
#include "viewer/shell/ShellState.h"

class GridFrame : public RenderTest {
protected:
    // A w x h chart at the given scale on a surface sized as the preview would be.
    void Chart(int w, int h, Single scale) {
        MakeChart(w, h);
        Pattern.Palette[0].DisplayColours[1] = 0xFFFFFF;
        // The 303 leaves 144 twips before the chart and 159 after it.
        S.Resize(w * scale + 303, h * scale + 303);
        // Calls from an earlier case would otherwise be counted with the next one's.
        S.Calls.clear();
    }
    std::vector<Single> VerticalXs() const {
        std::vector<Single> xs;
        for (const DrawCall& c : S.CallsOf(DrawOp::Line))
            if (c.X1 == c.X2 && c.PenWidth != 3) xs.push_back(c.X1);
        return xs;
    }
    RecordingSurface S;
};

TEST_F(GridFrame, NoGridBelowA60TwipStep) {
    struct Case {
        Integer spacing;
        Single scale;
        bool drawn;
    };
    // The step is spacing times scale: 1 x 59 and 10 x 5.9 both give 59 and draw nothing, while 1
    // x 60 and 10 x 6 just reach the limit. Spacings 7 and -4 draw nothing at any of the scales
    // tried, though 7 x 100 is well above it.
    const Case cases[] = {{0, 100, false},   {1, 59, false},  {1, 60, true},   {10, 6, true},
                          {10, 5.9f, false}, {7, 100, false}, {-4, 100, false}};
    for (const Case& c : cases) {
        Chart(20, 20, c.scale);
        GridSpacing[0] = c.spacing;
        DrawGrid(S, Pattern, c.scale, 144, 144);
        EXPECT_EQ(!S.Calls.empty(), c.drawn) << c.spacing << " " << c.scale;
        // The busy flag must be down again even when no grid was drawn.
        EXPECT_EQ(RenderBusy, False);
    }
}

TEST_F(GridFrame, LinesEveryStepPlusTheClosingEdge) {
    Chart(100, 100, 6);
    GridSpacing[0] = 10;
    DrawGrid(S, Pattern, 6, 144, 144);
    auto xs = VerticalXs();
    ASSERT_EQ(xs.size(), 12u);  // 0, 10, ..., 100 cells and the closing line at 100
    for (int i = 0; i <= 10; ++i) EXPECT_FLOAT_EQ(xs[i], 144 + 60.0f * i);
    EXPECT_FLOAT_EQ(xs[11], 744);
    const DrawCall first = S.CallsOf(DrawOp::Line)[0];
    EXPECT_FLOAT_EQ(first.Y1, 144);
    // The lower end is measured from the surface's height, not from the chart's.
    EXPECT_FLOAT_EQ(first.Y2, S.ScaleHeight() - 144);
}

TEST_F(GridFrame, FabricSpacingsFollowTheFabricCount) {
    Chart(100, 100, 20);
    Pattern.FabricCountX = Pattern.FabricCountY = 14;
    GridSpacing[0] = -3;  // centimetres: 14 / 2.54 cells
    DrawGrid(S, Pattern, 20, 144, 144);
    auto xs = VerticalXs();
    const Single step = 14 / 2.54f * 20;
    EXPECT_NEAR(xs[1] - xs[0], step, 1e-3);
    EXPECT_FLOAT_EQ(xs.back(), 144 + 2000);
    // A step is about 5.51 cells, or 110.24 twips, and 2000 / 110.24 is 18.14: 18 whole steps fit,
    // giving 19 lines with the one at 0.
    EXPECT_EQ(xs.size(), 18u + 1u + 1u);  // 0 .. 18 steps, then the closing line

    Chart(36, 28, 20);
    Pattern.FabricCountX = 18;
    Pattern.FabricCountY = 14;
    GridSpacing[0] = -2;  // inches: rectangles of 18 by 14 cells
    DrawGrid(S, Pattern, 20, 144, 144);
    std::vector<Single> ys;
    for (const DrawCall& c : S.CallsOf(DrawOp::Line))
        if (c.Y1 == c.Y2 && c.PenWidth != 3) ys.push_back(c.Y1);
    xs = VerticalXs();
    // 36 cells hold two steps of 18, so lines fall at 0, 18 and 36 cells, with the closing line
    // again at 36. The 28 rows in steps of 14 give four lines in the same way.
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_FLOAT_EQ(xs[1], 144 + 360);
    ASSERT_EQ(ys.size(), 4u);
    EXPECT_FLOAT_EQ(ys[1], 144 + 280);
}

TEST_F(GridFrame, LineColourIsTwoStepsAwayFromTheBackground) {
    struct Case {
        Long fabric;
        Integer embroidery;
        Long line;
    };
    const Case cases[] = {{0xFFFFFF, 0, 0xA3A3A3}, {0x000000, 0, 0x9C9C9C}, {0x000000, -1, 0x5C5C5C}};
    for (const Case& c : cases) {
        Chart(10, 10, 60);
        Pattern.Palette[0].DisplayColours[1] = c.fabric;
        Pattern.IsEmbroidery = c.embroidery;
        GridSpacing[0] = 1;
        DrawGrid(S, Pattern, 60, 144, 144);
        for (const DrawCall& l : S.CallsOf(DrawOp::Line)) ASSERT_EQ(l.Colour, c.line);
    }
}

TEST_F(GridFrame, CentreTicksInTheMarginAndPenRestored) {
    Chart(10, 8, 60);
    GridSpacing[0] = 5;
    // Neither value is one the grid's ticks are drawn with, so finding them afterwards shows that
    // the pen was put back.
    S.SetDrawWidth(4);
    S.SetDrawStyle(PenDot);
    DrawGrid(S, Pattern, 60, 144, 144);
    EXPECT_EQ(S.DrawWidth(), 4);
    EXPECT_EQ(S.DrawStyle(), PenDot);
    std::vector<DrawCall> ticks;
    for (const DrawCall& c : S.CallsOf(DrawOp::Line))
        if (c.PenWidth == 3) ticks.push_back(c);
    ASSERT_EQ(ticks.size(), 4u);
    const Single w = S.ScaleWidth(), h = S.ScaleHeight();
    // The middle of 10 x 8 cells at 60 twips is 300, 240 from the chart's corner. Each tick is 54
    // twips long and lies in the margin outside the chart.
    const Single cx = 144 + 300, cy = 144 + 240;
    const Single want[4][4] = {{45, cy, 99, cy},
                               {w - 60, cy, w - 114, cy},
                               {cx, 45, cx, 99},
                               {cx, h - 60, cx, h - 114}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(ticks[i].X1, want[i][0]);
        EXPECT_FLOAT_EQ(ticks[i].Y1, want[i][1]);
        EXPECT_FLOAT_EQ(ticks[i].X2, want[i][2]);
        EXPECT_FLOAT_EQ(ticks[i].Y2, want[i][3]);
    }
    // Drawn with redrawing off, and switched back on at the end.
    ASSERT_FALSE(S.CallsOf(DrawOp::Redraw).empty());
    EXPECT_EQ(S.Calls.front().Op, DrawOp::Redraw);
    // A redraw call keeps its switch in Colour: 0 for off, 1 for on.
    EXPECT_EQ(S.Calls.front().Colour, 0);
    EXPECT_EQ(S.Calls.back().Op, DrawOp::Redraw);
    EXPECT_EQ(S.Calls.back().Colour, 1);
    EXPECT_TRUE(S.IsRedrawOn());
}

TEST_F(GridFrame, SunkenFrameOnTheOutermostPixels) {
    // At 15 twips a pixel the last pixels are 599 and 399. The frame's lines are recorded in
    // pixels, not twips.
    RecordingSurface s(600, 400);  // 9000 x 6000 twips
    s.SetForeColour(0x123456);
    s.SetDrawWidth(3);
    DrawSunkenFrame(s);
    auto lines = s.CallsOf(DrawOp::PixelLine);
    struct L {
        float x1, y1, x2, y2;
        Long colour;
    };
    // Two rings, the outer one first, each drawn as four lines that start where the last one
    // ended. Dark top and left sides with light bottom and right ones make the surface look
    // sunken.
    const L want[] = {
        {599, 0, 0, 0, 0x808080},     {0, 0, 0, 399, 0x808080},     {0, 399, 599, 399, 0xFFFFFF},
        {599, 399, 599, 0, 0xFFFFFF}, {598, 1, 1, 1, 0x404040},     {1, 1, 1, 398, 0x404040},
        {1, 398, 598, 398, 0xC0C0C0}, {598, 398, 598, 1, 0xC0C0C0},
    };
    ASSERT_EQ(lines.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(lines[i].X1, want[i].x1) << i;
        EXPECT_EQ(lines[i].Y1, want[i].y1) << i;
        EXPECT_EQ(lines[i].X2, want[i].x2) << i;
        EXPECT_EQ(lines[i].Y2, want[i].y2) << i;
        EXPECT_EQ(lines[i].Colour, want[i].colour) << i;
        // The frame is one pixel wide whatever width was set before, and that width of 3 is back
        // afterwards.
        EXPECT_EQ(lines[i].PenWidth, 1) << i;
    }
    EXPECT_EQ(s.ForeColour(), 0x123456);
    EXPECT_EQ(s.DrawWidth(), 3);
}
