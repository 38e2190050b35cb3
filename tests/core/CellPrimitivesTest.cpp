/*
 * Checks the drawing of single cells, crosses and triangles by recording the calls made on a
 * surface and comparing their order, coordinates, colours and pen widths. The tests steer the look
 * through the shared ThreeDLevel[0], and they clear the recorded calls between cases so that
 * counts belong to one drawing.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "render/CellPrimitives.h"

class CellPrimitives : public RenderTest {
protected:
    RecordingSurface S;
    void SetUp() override {
        RenderTest::SetUp();
        // The three values differ so that a check can tell the fill (0x111111) from the light edge
        // (0x555555) and the dark edge (0x666666).
        SetColour(1, 0x111111, 0x555555, 0x666666);
    }
};

TEST_F(CellPrimitives, FlatCellBevelNeedsThe3DLookAndMoreThan29Twips) {
    struct Case {
        Integer level;
        Single w;
        size_t lines;
    };
    // The width counts without its sign and the limit itself is excluded: 29 and -29 draw no edge
    // lines, while 29.5 and -30 draw four.
    const Case cases[] = {{0, 300, 0}, {1, 29, 0}, {1, -29, 0}, {1, 30, 4}, {1, -30, 4}, {1, 29.5f, 4}};
    for (const Case& c : cases) {
        S.Calls.clear();
        ThreeDLevel[0] = c.level;
        DrawFlatCell(S, Pattern, 150, 150, c.w, 60, 1);
        ASSERT_EQ(S.CallsOf(DrawOp::FilledBox).size(), 1u);
        EXPECT_EQ(S.Calls[0].Colour, 0x111111);
        EXPECT_FLOAT_EQ(S.Calls[0].X2, 150 + c.w);
        EXPECT_FLOAT_EQ(S.Calls[0].Y2, 210);
        EXPECT_EQ(S.CallsOf(DrawOp::Line).size(), c.lines) << c.level << " " << c.w;
    }
}

TEST_F(CellPrimitives, FlatCellBevelsLieOnePixelInside) {
    ThreeDLevel[0] = 1;
    DrawFlatCell(S, Pattern, 0, 0, 300, 150, 1);
    auto lines = S.CallsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 4u);
    struct L {
        Single x1, y1, x2, y2;
        Long colour;
    };
    // One pixel is 15 twips here, so a 300 by 150 cell has its lines at 15 and 285 across and 15
    // and 135 down. The order matters because lines are compared by index: top and left in the
    // light colour, then bottom and right in the dark one.
    const L want[] = {{285, 15, 15, 15, 0x555555},
                      {15, 15, 15, 135, 0x555555},
                      {15, 135, 285, 135, 0x666666},
                      {285, 135, 285, 15, 0x666666}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(lines[i].X1, want[i].x1) << i;
        EXPECT_FLOAT_EQ(lines[i].Y1, want[i].y1) << i;
        EXPECT_FLOAT_EQ(lines[i].X2, want[i].x2) << i;
        EXPECT_FLOAT_EQ(lines[i].Y2, want[i].y2) << i;
        EXPECT_EQ(lines[i].Colour, want[i].colour) << i;
    }
}

TEST_F(CellPrimitives, CrossLinesAreTwoPixelsWideAndRestoreThePen) {
    // None of these widths is 2, the width the cross is drawn with, so a pen left unrestored would
    // show in the last check.
    for (int width : {1, 3, 5}) {
        S.Calls.clear();
        S.SetDrawWidth(width);
        DrawCrossLines(S, 100, 100, -50, 50, 0x0000FF);
        auto lines = S.CallsOf(DrawOp::Line);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].PenWidth, 2);
        EXPECT_FLOAT_EQ(lines[0].X2, 50);
        EXPECT_FLOAT_EQ(lines[0].Y2, 150);
        // With a width of -50 the second line starts at the opposite side, 100 - 50 = 50, at the
        // same height as the first.
        EXPECT_FLOAT_EQ(lines[1].X1, 50);
        EXPECT_FLOAT_EQ(lines[1].Y1, 100);
        EXPECT_EQ(S.DrawWidth(), width);
    }
}

TEST_F(CellPrimitives, TriangleStaircaseBoxCounts) {
    struct Case {
        Integer detail;
        size_t boxes;
    };
    // The counts add up by the bits of the detail value: 1 gives one box and 2 gives two, so 3
    // gives three, and 63 gives one more than 62.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {63, 115}, {62, 114}};
    for (const Case& c : cases) {
        S.Calls.clear();
        DrawTriangleFill(S, Pattern, 0, 0, 100, 100, 1, c.detail);
        EXPECT_EQ(S.CallsOf(DrawOp::FilledBox).size(), c.boxes) << c.detail;
        EXPECT_TRUE(S.CallsOf(DrawOp::Line).empty());
    }
    S.Calls.clear();
    // An origin away from zero shows that the steps are added to it: half of 100 from x = 10 ends
    // at 60, and one and a half times 100 ends at 160.
    DrawTriangleFill(S, Pattern, 10, 20, 100, 100, 1, 3);
    auto boxes = S.CallsOf(DrawOp::FilledBox);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_FLOAT_EQ(boxes[0].X2, 110);  // the corner quarter
    EXPECT_FLOAT_EQ(boxes[0].Y2, 120);
    EXPECT_FLOAT_EQ(boxes[1].X2, 60);  // 0.5w by 1.5h
    EXPECT_FLOAT_EQ(boxes[1].Y2, 170);
    EXPECT_FLOAT_EQ(boxes[2].X2, 160);  // 1.5w by 0.5h
    EXPECT_FLOAT_EQ(boxes[2].Y2, 70);
    for (const DrawCall& b : boxes) EXPECT_EQ(b.Colour, 0x111111);
}

TEST_F(CellPrimitives, TriangleLegBevelsFollowTheCornerUnder3D) {
    ThreeDLevel[0] = 1;
    struct Case {
        Single w, h;
        Single x1, y1, x2a, y2b;
        Long alongX, alongY;
    };
    // Each leg starts 15 twips inside the corner and runs for 70, which is twice 50 less 30. The
    // sign of h picks the colour of the horizontal leg and the sign of w that of the vertical one,
    // positive being light; the third case has them differ and so catches a mix-up of the two.
    const Case cases[] = {
        {50, 50, 115, 215, 115 + 70, 215 + 70, 0x555555, 0x555555},  // right angle top-left
        {-50, -50, 85, 185, 85 - 70, 185 - 70, 0x666666, 0x666666},  // bottom-right: both dark
        {-50, 50, 85, 215, 85 - 70, 215 + 70, 0x555555, 0x666666},   // top-right
    };
    for (const Case& c : cases) {
        S.Calls.clear();
        DrawTriangleFill(S, Pattern, 100, 200, c.w, c.h, 1, 0);  // no fill, bevels still drawn
        EXPECT_TRUE(S.CallsOf(DrawOp::FilledBox).empty());
        auto lines = S.CallsOf(DrawOp::Line);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FLOAT_EQ(lines[0].X1, c.x1);
        EXPECT_FLOAT_EQ(lines[0].Y1, c.y1);
        EXPECT_FLOAT_EQ(lines[0].X2, c.x2a);
        EXPECT_FLOAT_EQ(lines[0].Y2, c.y1);
        EXPECT_EQ(lines[0].Colour, c.alongX);
        EXPECT_FLOAT_EQ(lines[1].X2, c.x1);
        EXPECT_FLOAT_EQ(lines[1].Y2, c.y2b);
        EXPECT_EQ(lines[1].Colour, c.alongY);
    }
}

TEST_F(CellPrimitives, TriangleOfColourZeroTakesTheForeColourWithoutBevel) {
    ThreeDLevel[0] = 1;
    S.SetForeColour(0x00ABCD);
    DrawTriangleFill(S, Pattern, 0, 0, 50, 50, 0, 1);
    // Detail 1 fills with a single box, so one call in total means that no edge line was drawn
    // although the 3D look is on.
    ASSERT_EQ(S.Calls.size(), 1u);
    EXPECT_EQ(S.Calls[0].Colour, 0x00ABCD);
}
