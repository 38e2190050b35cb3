// The pixel route of the cell pass: cells smaller than a pixel, each empty or full,
// drawn as runs of whole pixels.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "base/RunError.h"
#include "render/Preview.h"
#include "viewer/shell/ShellState.h"

namespace {

class CellPixelRoute : public RenderTest {
protected:
    RecordingSurface S;
    // A 6 x 3 chart at 5 twips a cell from 144 twips: only cells (3, 3) and (6, 3)
    // reach a pixel, (10, 10) and (11, 10); every other cell rounds to no pixels.
    void MakeSmallChart(Byte colour) {
        MakeChart(6, 3);
        SetColour(1, 0x000011);
        SetColour(2, 0x000022);
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 6; ++x) SetCell(x, y, colour, colour, colour, colour);
    }
    void Render() { RenderPatternPreview(S, Pattern, 5, 144, 144); }
};

struct Box {
    float l, t, r, b;
    int32_t colour;
};

}  // namespace

TEST_F(CellPixelRoute, PixelsInRunsOfOneColour) {
    struct Change {
        int x, y;
        Byte colour;
    };
    struct Case {
        const char* name;
        std::vector<Change> changes;
        std::vector<Box> boxes;
    };
    const Case cases[] = {
        {"one colour: one run", {}, {{10, 10, 12, 11, 0x000011}}},
        {"two colours: two runs", {{6, 3, 2}}, {{10, 10, 11, 11, 0x000011}, {11, 10, 12, 11, 0x000022}}},
        {"an empty cell leaves its pixel", {{3, 3, 0}}, {{11, 10, 12, 11, 0x000011}}},
        {"cells that reach no pixel draw nothing", {{1, 1, 2}, {5, 2, 2}}, {{10, 10, 12, 11, 0x000011}}},
    };
    for (const Case& c : cases) {
        ResetPatternModel(Pattern);
        S.Calls.clear();
        MakeSmallChart(1);
        for (const Change& ch : c.changes) SetCell(ch.x, ch.y, ch.colour, ch.colour, ch.colour, ch.colour);
        Render();
        EXPECT_TRUE(S.CallsOf(DrawOp::FilledBox).empty()) << c.name;
        const auto got = S.CallsOf(DrawOp::PixelBox);
        ASSERT_EQ(got.size(), c.boxes.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].X1, c.boxes[i].l) << c.name;
            EXPECT_EQ(got[i].Y1, c.boxes[i].t) << c.name;
            EXPECT_EQ(got[i].X2, c.boxes[i].r) << c.name;
            EXPECT_EQ(got[i].Y2, c.boxes[i].b) << c.name;
            EXPECT_EQ(got[i].Colour, c.boxes[i].colour) << c.name;
        }
    }
}

TEST_F(CellPixelRoute, OtherChartsAreDrawnCellByCell) {
    struct Case {
        const char* name;
        Byte tl, tr, bl, br, flags;
        float cell;
    };
    const Case cases[] = {
        {"a half stitch", 1, 0, 0, 1, 0, 5},
        {"a small stitch", 1, 1, 1, 1, 1, 5},
        {"a three-quarter stitch", 2, 2, 2, 0, 0, 5},
        {"full cells of a pixel", 1, 1, 1, 1, 0, 15},
    };
    for (const Case& c : cases) {
        ResetPatternModel(Pattern);
        S.Calls.clear();
        MakeSmallChart(1);
        SetCell(2, 2, c.tl, c.tr, c.bl, c.br, c.flags);
        RenderPatternPreview(S, Pattern, c.cell, 144, 144);
        EXPECT_TRUE(S.CallsOf(DrawOp::PixelBox).empty()) << c.name;
        EXPECT_FALSE(S.CallsOf(DrawOp::FilledBox).empty()) << c.name;
    }
}

TEST_F(CellPixelRoute, FailsAsTheCellByCellRouteDoes) {
    // A colour beyond the palette and a grid smaller than the chart fail the call as
    // they did before; a chart with no storage draws nothing.
    MakeSmallChart(1);
    Pattern.Palette.Redim(4);
    SetCell(4, 2, 9, 9, 9, 9);
    EXPECT_THROW(Render(), RunError);

    ResetPatternModel(Pattern);
    MakeSmallChart(1);
    Pattern.PatternWidth = 7;
    EXPECT_THROW(Render(), RunError);

    ResetPatternModel(Pattern);
    S.Calls.clear();
    Pattern.PatternWidth = Pattern.PatternHeight = 6;
    Pattern.Grid.RedimVirtual(6, 6);
    Render();
    EXPECT_TRUE(S.CallsOf(DrawOp::PixelBox).empty());
    EXPECT_TRUE(S.CallsOf(DrawOp::FilledBox).empty());
}
