// The machine-embroidery frame: needle moves and the same-position rule, design
// finishing into half-cell units, entry finishing, thread charts.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "RaisedError.h"
#include "ScratchFolderTest.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/ThreadCharts.h"
#include "base/RunError.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

DesignTrack Track(Pattern);

void StartDesign() {
    Track = DesignTrack(Pattern);
    Pattern.ColourCount = 1;
}

// Appends points at absolute design positions and widens the box as a reader does.
void AddPoints(const std::vector<StitchPoint>& points) {
    for (const StitchPoint& p : points) {
        Track.AddStitchDelta(static_cast<Integer>(p.X - Track.NeedleX), static_cast<Integer>(p.Y - Track.NeedleY));
        Pattern.ColourCount = p.Colour;
        Track.AppendNeedlePoint(p.Kind);
    }
}

using MachineFrame = ScratchFolderTest;

TEST_F(MachineFrame, SamePositionAddsNoPointAndNoJump) {
    StartDesign();
    EXPECT_FALSE(Track.AppendNeedlePoint(1));  // a jump on the start point, element 0 at 0, 0
    Track.AddStitchDelta(5, -3);
    EXPECT_TRUE(Track.AppendNeedlePoint(0));
    EXPECT_FALSE(Track.AppendNeedlePoint(0));
    EXPECT_FALSE(Track.AppendNeedlePoint(1));  // a jump onto the last point
    Track.AddStitchDelta(1, 0);
    EXPECT_TRUE(Track.AppendNeedlePoint(1));
    EXPECT_EQ(Pattern.StitchPointCount, 2);
    EXPECT_EQ(Pattern.StitchJumpCount, 1);
    EXPECT_EQ(Pattern.StitchPoints[2].Kind, 1);
    // The box is that of the positions reached: the first move sets both ends.
    EXPECT_EQ(Track.Bounds.MinX, 5);
    EXPECT_EQ(Track.Bounds.MaxX, 6);
    EXPECT_EQ(Track.Bounds.MinY, -3);
    EXPECT_EQ(Track.Bounds.MaxY, -3);
}

TEST_F(MachineFrame, AStitchOnTheStartPointIsTheFirstPoint) {
    // The stitches after it are drawn from there; a second one on it adds nothing.
    StartDesign();
    EXPECT_TRUE(Track.AppendNeedlePoint(0));
    EXPECT_FALSE(Track.AppendNeedlePoint(0));
    Track.AddStitchDelta(10, 0);
    EXPECT_TRUE(Track.AppendNeedlePoint(0));
    ASSERT_EQ(Pattern.StitchPointCount, 2);
    EXPECT_EQ(Pattern.StitchPoints[1].X, 0);
    EXPECT_EQ(Pattern.StitchPoints[1].Kind, 0);
    EXPECT_EQ(Pattern.StitchJumpCount, 0);
}

TEST_F(MachineFrame, PositionsThatDoNotFitFail) {
    EXPECT_EQ(ErrorOf([] {
                  Track.NeedleX = INT32_MAX - 1;
                  Track.AddStitchDelta(2, 0);
              }),
              ErrOverflow);
    EXPECT_EQ(ErrorOf([] {
                  StartDesign();
                  Track.NeedleX = 32768;
                  Track.AppendNeedlePoint(0);
              }),
              ErrOverflow);
    EXPECT_EQ(ErrorOf([] {
                  StartDesign();
                  Pattern.ColourCount = 256;
                  Track.AddStitchDelta(1, 1);
                  Track.AppendNeedlePoint(0);
              }),
              ErrOverflow);
}

TEST_F(MachineFrame, BoundsThatNeverMovedGiveTenByTen) {
    StartDesign();
    FinishMachineDesign(Pattern, Track.Bounds, YRule::TurnDown);
    EXPECT_EQ(Pattern.PatternWidth, 10);
    EXPECT_EQ(Pattern.PatternHeight, 10);
    EXPECT_EQ(Pattern.FabricCountX, 254);
    EXPECT_EQ(Pattern.FabricCountY, 254);
}

TEST_F(MachineFrame, FinishingMovesPointsIntoHalfCells) {
    struct Case {
        YRule rule;
        Integer firstY, secondY;
    };
    // The box runs from (100, 50) to (3100, 2050). Turned, the largest y comes out on top.
    for (const Case& c : {Case{YRule::TurnDown, 4000, 0}, Case{YRule::Keep, 0, 4000}}) {
        ResetPatternModel(Pattern);
        StartDesign();
        AddPoints({{100, 50, 1, 0}, {3100, 2050, 1, 0}});
        FinishMachineDesign(Pattern, Track.Bounds, c.rule);
        EXPECT_EQ(Pattern.PatternWidth, 3000);
        EXPECT_EQ(Pattern.PatternHeight, 2000);
        EXPECT_EQ(Pattern.StitchPoints[1].X, 0);
        EXPECT_EQ(Pattern.StitchPoints[1].Y, c.firstY) << static_cast<int>(c.rule);
        EXPECT_EQ(Pattern.StitchPoints[2].X, 6000);
        EXPECT_EQ(Pattern.StitchPoints[2].Y, c.secondY) << static_cast<int>(c.rule);
    }
}

TEST_F(MachineFrame, WidthLimitAndTheScaleOfDesignsBeyondThePointRange) {
    // A design 32767 units wide passes the width limit.
    StartDesign();
    AddPoints({{-32767, 0, 1, 0}, {0, 10, 1, 0}});
    FinishMachineDesign(Pattern, Track.Bounds, YRule::TurnDown);
    EXPECT_EQ(Pattern.PatternWidth, 15672);  // 32767 units at 0.9 to the 7th
    EXPECT_EQ(Pattern.StitchPoints[1].X, 0);

    // A design wider than a point can lie from its left edge (16383 units) is scaled
    // down whole: its far point ends at the right edge, not piled onto a line inside it.
    struct Case {
        int Width;
        Integer ScaledWidth;
    } cases[] = {{16383, 16383}, {16384, 14746}, {20000, 16200}};
    for (const Case& c : cases) {
        ResetPatternModel(Pattern);
        StartDesign();
        AddPoints({{0, 0, 1, 0},
                   {static_cast<Integer>(c.Width / 2), 10, 1, 0},
                   {static_cast<Integer>(c.Width), 20, 1, 0}});
        FinishMachineDesign(Pattern, Track.Bounds, YRule::TurnDown);
        EXPECT_EQ(Pattern.PatternWidth, c.ScaledWidth) << c.Width;
        EXPECT_EQ(Pattern.StitchPoints[3].X, 2 * c.ScaledWidth) << c.Width;
        EXPECT_NEAR(Pattern.StitchPoints[2].X, c.ScaledWidth, 1) << c.Width;
        EXPECT_EQ(Pattern.StitchPoints[1].Y, 2 * Pattern.PatternHeight) << c.Width;
    }

    EXPECT_EQ(ErrorOf([] {
                  ResetPatternModel(Pattern);
                  StartDesign();
                  Track.AddStitchDelta(0, 1);
                  Track.AddStitchDelta(-32768, 0);  // 32768 units wide
                  FinishMachineDesign(Pattern, Track.Bounds, YRule::TurnDown);
              }),
              ErrOverflow);
}

TEST(ShrinkToFit, StepsDownInSinglePrecisionUntilTheDesignFitsOrNoScaleIsLeft) {
    EXPECT_EQ(ShrinkToFit(1, 1000, 10, 1000), 1);
    // One step: 0.9 rounded to single precision, just below 0.9.
    EXPECT_EQ(ShrinkToFit(1, 1000, 10, 900), static_cast<Single>(0.9));
    // Down among the smallest singles a design of 1e48 units still fits.
    const Single tiny = ShrinkToFit(10, 1e48, 1, 32767);
    EXPECT_GT(tiny, 0);
    EXPECT_LE(std::floor(1e48 * tiny + 0.5), 32767);
    EXPECT_GT(std::floor(1e48 * tiny + 0.5), 16383);
    // Where a step rounds back to the scale itself, the steps end: no scale fits.
    for (double width : {1e50, 1e60, 1e300, HUGE_VAL, std::nan("")}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(ErrorOf([width] { ShrinkToFit(10, 1, width, 32767); }), ErrOverflow);
    }
}

TEST_F(MachineFrame, TheGridHasTheDesignSizeWithoutStorage) {
    // Two far-apart points cannot ask for gigabytes of cells.
    StartDesign();
    AddPoints({{-8000, -8000, 1, 0}, {8000, 8000, 1, 0}});
    FinishMachineDesign(Pattern, Track.Bounds, YRule::TurnDown);
    EXPECT_EQ(Pattern.Grid.UBoundX(), 16000);
    EXPECT_EQ(Pattern.Grid.UBoundY(), 16000);
    EXPECT_TRUE(Pattern.Grid.IsVirtual());
    const auto& grid = Pattern.Grid;
    EXPECT_EQ(grid(15999, 123).Quarter[0], 0);
}

TEST_F(MachineFrame, StandardEntriesBecomeCustomThreadsUnlessBranded) {
    Pattern.ColourCount = 240;
    Pattern.Palette[2].BrandCode[1] = "MAR";
    Pattern.Palette[3].Number[1] = "X7";
    FinishStandardEntries(Pattern);
    const ColourEntry& e = Pattern.Palette[1];
    EXPECT_EQ(e.BrandCode[1], "CUS");
    EXPECT_EQ(e.Number[1], "1");
    EXPECT_EQ(e.Maker[1], GetLangText(0x6110));
    EXPECT_EQ(e.LineName[1], e.Maker[1]);
    EXPECT_EQ(e.ChartBrand[1], 253);
    EXPECT_EQ(e.ThreadKind, 254);
    EXPECT_EQ(e.MakerNumber, 254);
    EXPECT_EQ(Pattern.Palette[2].BrandCode[1], "MAR");
    EXPECT_TRUE(Pattern.Palette[2].Number[1].empty());
    EXPECT_EQ(Pattern.Palette[3].Number[1], "X7");
    EXPECT_EQ(Pattern.Palette[2].Symbol, 34);
    EXPECT_EQ(Pattern.Palette[2].SymbolFont, "Arial");
    EXPECT_EQ(Pattern.Palette[240].Symbol, 255);
}

struct ChartCase {
    ThreadChart (*Load)();
    int Index;
    Integer Number;
    const char* Name;
    Long Rgb;
};

TEST(ThreadCharts, EveryLoaderFillsTheWholeChart) {
    const Long grey = 0xDCDCDC;
    // An entry the maker does not list is filled too, as "Not Defined" in grey.
    const ChartCase cases[] = {
        {LoadPecThreadChart, 0, 0, "Not Defined", grey},
        {LoadPecThreadChart, 1, 7, "Prussian Blue", 0x771F11},
        {LoadPecThreadChart, 53, 17, "Blue lt", 0xE5DBAE},
        {LoadPecThreadChart, 61, 27, "Fresh Green", 0x60F2E3},
        {LoadPecThreadChart, 62, 62, "Orange", 0x0099FF},
        {LoadPecThreadChart, 64, 64, "Appliqu\xE9", 0xC8C8FF},
        {LoadPecThreadChart, 65, 0, "Not Defined", grey},
        {LoadPecThreadChart, 78, 0, "Not Defined", grey},
        {LoadJefThreadChart, 0, 0, "Not Defined", grey},
        {LoadJefThreadChart, 44, 246, "Moss Green", 0x418560},
        {LoadJefThreadChart, 73, 246, "Canary Yellow", 0x21F1FC},
        {LoadJefThreadChart, 79, 0, "Not Defined", grey},
        {LoadShvThreadChart, 0, 1, "Black", 0},
        {LoadShvThreadChart, 13, 0, "Not Defined", grey},
        {LoadShvThreadChart, 29, 23, "Grey lt", 0xC0C0C0},
        {LoadShvThreadChart, 35, 16, "Red dk", 0xA00000},
        {LoadShvThreadChart, 44, 8, "Blue lt", 0xFF8000},
        {LoadShvThreadChart, 45, 0, "Not Defined", grey},
        {LoadShvThreadChart, 255, 0, "Not Defined", grey},
    };
    for (const ChartCase& c : cases) {
        const ThreadChart chart = c.Load();
        const ThreadChartEntry& e = chart[c.Index];
        EXPECT_EQ(e.Number, c.Number) << c.Index;
        EXPECT_EQ(e.Name, c.Name) << c.Index;
        EXPECT_EQ(e.Rgb, c.Rgb) << c.Index;
    }
}

}  // namespace
