// HPGL plotter files: commands and their cleaning, pens as threads regrouped by colour,
// the pen-state rule for repeated points, arcs as chords, and damaged commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignReaderTest.h"
#include "PltWriter.h"
#include "readers/embroidery/Plt.h"
#include "viewer/shell/ShellState.h"

namespace {

class PltReaderTest : public DesignReaderTest {
protected:
    bool ReadText(const std::string& text) { return static_cast<bool>(Read(ReaderOf("PLT"), "plot.plt", text)); }
};

TEST_F(PltReaderTest, PensBecomeThreadsRegroupedByColour) {
    ASSERT_TRUE(ReadText("IN;SP1;PD400,400;SP2;PD800,800;SP1;PD1200,1200;"));
    EXPECT_EQ(Pattern.OriginVariant, 16);
    EXPECT_EQ(Pattern.FileFormatVersion, 1);
    EXPECT_EQ(Pattern.ColourCount, 2);
    // Box 0 to 300 both ways, from the pen's start; the points of pen 1 first, each
    // pen's stitches still drawn from where the pen was.
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(DrawnSegments(),
              (std::vector<DrawnSegment>{{0, 300, 100, 200, 1}, {200, 100, 300, 0, 1}, {100, 200, 200, 100, 2}}));
    EXPECT_EQ(Pattern.PatternWidth, 300);
    EXPECT_EQ(Pattern.PatternHeight, 300);
    // No side file: the default colours, and custom threads numbered by entry.
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 32768);
    EXPECT_EQ(Pattern.Palette[2].BrandCode[1], "CUS");
    EXPECT_EQ(Pattern.Palette[2].Number[1], "2");
    EXPECT_EQ(Pattern.Palette[2].Symbol, 34);
    EXPECT_EQ(Pattern.Palette[1].Usage, UsagePath);
}

TEST_F(PltReaderTest, PenUpMovesAreJumpsAndRepeatedPointsFollowThePenState) {
    // A PU pair is a jump, a PD pair a stitch. At the start the pen is up: a PA to the
    // start point adds nothing, but after a pen change it is a point of its own.
    ASSERT_TRUE(ReadText("PU;PA0,0;PU400,0;PD;PA400,0;PA400,400;PD400,400;PU0,400;"));
    ExpectPoints({{200, 200, 1, 1}, {200, 200, 1, 0}, {200, 0, 1, 0}, {0, 0, 1, 1}});
    EXPECT_EQ(Pattern.StitchJumpCount, 2);
}

TEST_F(PltReaderTest, LineEndsAndBlanksBetweenCommands) {
    // The same commands with CR LF, LF alone, or no line ends at all; blanks after the
    // name or in the list work as separators.
    struct Case {
        const char* What;
        std::string Text;
    };
    const Case cases[] = {
        {"no line ends", "IN;SP1;PU0,0;PD400,0,400,400,0,400;"},
        {"CR LF", "IN;\r\nSP1;\r\nPU0,0;\r\nPD400,0,400,400,0,400;\r\n"},
        {"LF alone", "IN;\nSP1;\nPU0,0;\nPD400,0,400,400,0,400;\n"},
        {"CR alone", "IN;\rSP1;\rPU0,0;\rPD400,0,400,400,0,400;\r"},
        {"a blank after the name", "IN;SP1;PU 0,0;PD 400,0,400,400,0,400;"},
        {"blanks as commas", "IN; SP1; PU0 0; PD 400 0 400 400 0 400 ;"},
        {"a blank after each comma", "IN;SP1;PU0, 0;PD400, 0, 400, 400, 0, 400;"},
        {"a list line-wrapped inside", "IN;SP1;PU0,0;PD400,0,\r\n400,400,0,400;"},
        {"PA after the name", "IN;SP1;PUPA0,0;PDPA400,0,400,400,0,400;"},
        {"label terminators", "IN\x03SP1\x03PU0,0\x03PD400,0,400,400,0,400\x03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(ReadText(c.Text));
        ExpectPoints({{0, 200, 1, 1}, {200, 200, 1, 0}, {200, 0, 1, 0}, {0, 0, 1, 0}});
    }
}

TEST_F(PltReaderTest, ASquareFromThePensStartDrawsEverySide) {
    // A square of 1 inch (1016 plotter units, 254 design units) from the pen's start at
    // 0, 0: the first pen-down move is drawn from there.
    const std::vector<DrawnSegment> square = {{0, 254, 254, 254, 1},
                                              {254, 254, 254, 0, 1},
                                              {254, 0, 0, 0, 1},
                                              {0, 0, 0, 254, 1}};
    struct Case {
        const char* What;
        std::string Text;
    };
    const Case cases[] = {
        {"PD from the start", "IN;SP1;PD1016,0,1016,1016,0,1016,0,0;"},
        {"PD through the start point", "IN;SP1;PD0,0,1016,0,1016,1016,0,1016,0,0;"},
        {"PU to the start first", "IN;SP1;PU0,0;PD1016,0,1016,1016,0,1016,0,0;"},
        {"PD, then PA", "IN;SP1;PD;PA1016,0,1016,1016,0,1016,0,0;PU;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(ReadText(c.Text));
        EXPECT_EQ(Pattern.PatternWidth, 254);
        EXPECT_EQ(Pattern.PatternHeight, 254);
        EXPECT_EQ(DrawnSegments(), square);
    }
    // A pen change with the pen down: the new pen sews from where the old one stopped.
    ASSERT_TRUE(ReadText("IN;SP1;PU0,0;PD1016,0;SP2;PD1016,1016;"));
    EXPECT_EQ(DrawnSegments(), (std::vector<DrawnSegment>{{0, 254, 254, 254, 1}, {254, 254, 254, 0, 2}}));
}

TEST_F(PltReaderTest, ACommandSplitAcrossAChunkIsWhole) {
    // The file is read 2048 bytes at a time: this PD command runs from byte 2040 on.
    const std::string filler = "IN" + std::string(2037, 'Z') + ";";
    ASSERT_EQ(filler.size(), 2040u);
    ASSERT_TRUE(ReadText(filler + "PD400,0,400,400,0,400;PU;"));
    EXPECT_EQ(Pattern.StitchPointCount, 4);
    EXPECT_EQ(Pattern.PatternWidth, 100);
    EXPECT_EQ(Pattern.PatternHeight, 100);
}

TEST_F(PltReaderTest, PlotterUnitsRoundHalfToEven) {
    // 2 and 6 plotter units are 0.5 and 1.5 design units: 0 and 2.
    ASSERT_TRUE(ReadText("PD2,6,6,2;"));
    EXPECT_EQ(Pattern.PatternWidth, 2);
    EXPECT_EQ(Pattern.PatternHeight, 2);
    ExpectPoints({{0, 4, 1, 1}, {0, 0, 1, 0}, {4, 4, 1, 0}});
}

TEST_F(PltReaderTest, ArcsAreElevenPoints) {
    struct Case {
        const char* What;
        std::string Text;
        Long Points;
    };
    const Case cases[] = {
        // From a point sewn with the pen already down (from the start at 0, 0, a jump
        // there first): the arc's first point, on it, adds nothing; ten points follow.
        {"AA after a stitch", "PD;PD400,0;AA0,0,90;", 12},
        {"AR after a stitch", "PD;PD400,0;AR-400,0,90;", 12},
        {"a fourth value is ignored", "PD;PD400,0;AA0,0,90,5;", 12},
        // The pen went down with the last point, or after a jump: the first arc point
        // is sewn on it.
        {"AA after the first stitch", "PD400,0;AA0,0,90;", 13},
        {"AA after a jump", "PU400,0;PD;AA0,0,90;", 12},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ReadText(c.Text)) << c.What;
        EXPECT_EQ(Pattern.StitchPointCount, c.Points) << c.What;
        EXPECT_EQ(Pattern.PatternWidth, 100) << c.What;
        EXPECT_EQ(Pattern.PatternHeight, 100) << c.What;
    }
    // Counterclockwise in steps of 9 degrees: the second point is (99, 16), the last (0, 100).
    ASSERT_TRUE(ReadText("PD;PD400,0;AA0,0,90;"));
    const Long n = Pattern.StitchPointCount;
    EXPECT_EQ(Pattern.StitchPoints[3].X, 2 * 99);
    EXPECT_EQ(Pattern.StitchPoints[3].Y, 2 * (100 - 16));
    EXPECT_EQ(Pattern.StitchPoints[n].X, 0);
    EXPECT_EQ(Pattern.StitchPoints[n].Y, 0);
    EXPECT_EQ(Pattern.StitchPoints[1].Kind, 1);  // the pen's start
    for (Long i = 2; i <= n; ++i) EXPECT_EQ(Pattern.StitchPoints[i].Kind, 0) << i;
    // A full circle about a centre 200 units to the right ends where it started.
    ASSERT_TRUE(ReadText("PD;PD400,0;AR800,0,360;"));
    ASSERT_EQ(Pattern.StitchPointCount, 12);
    EXPECT_EQ(Pattern.StitchPoints[12].X, Pattern.StitchPoints[2].X);
    EXPECT_EQ(Pattern.StitchPoints[12].Y, Pattern.StitchPoints[2].Y);
    EXPECT_EQ(Pattern.PatternWidth, 500);  // from the pen's start at 0
}

TEST_F(PltReaderTest, IgnoredAndLostCommands) {
    // Unknown names, lower case, SP without a pen: nothing; the last command lacks its ";".
    ASSERT_TRUE(ReadText("IN;pd800,800;SP;CI100;PD400,0,400,400,0,400;PD0,0"));
    EXPECT_EQ(Pattern.StitchPointCount, 4);
    EXPECT_EQ(Pattern.ColourCount, 1);
    // PR (relative moves) is not read: only the absolute points count.
    ASSERT_TRUE(ReadText("PD400,0,400,400,0,400;PR400,400;"));
    EXPECT_EQ(Pattern.StitchPointCount, 4);
}

TEST_F(PltReaderTest, DamagedCommandsFail) {
    struct Case {
        const char* What;
        std::string Text;
    };
    std::string manyPens;
    for (int pen = 2; pen <= 256; ++pen)
        manyPens += "SP" + std::to_string(pen) + ";PD" + std::to_string(pen * 4) + ",4;";
    const Case cases[] = {
        {"an x without its y", "PD400,0,400,400,400;"},
        {"an empty value after a comma", "PD400,0,400,400,;"},
        {"an arc of two values", "PD400,0;PD400,400;AA0,0;"},
        {"a pen beyond 16 bits", "SP40000;PD400,0,400,400;"},
        {"a coordinate beyond 16 bits", "PD400,0,400,400,200000,0;"},
        {"one point", "PU400,400;"},
        {"pen-up moves alone", "PU400,0;PU400,400;PU0,400;"},
        {"no commands", "IN"},
        {"points on one line", "PD400,0,800,0;"},
        {"more than 255 pens", manyPens},
        {"an empty file", ""},
    };
    for (const Case& c : cases) EXPECT_FALSE(ReadText(c.Text)) << c.What;
}

TEST_F(PltReaderTest, ColoursFromTheSideFileNextToIt) {
    Write("plot.rgb", std::string("\x11\x22\x33\x00\x44\x55\x66\x00", 8));
    ASSERT_TRUE(ReadText("SP1;PD400,0;SP2;PD400,400,0,400;"));
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 0x332211);
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 0x665544);
}

TEST_F(PltReaderTest, TheSampleDrawingOpens) {
    ASSERT_TRUE(ReadText(designwriter::SamplePlt("\n")));
    EXPECT_EQ(Pattern.ColourCount, 3);  // the closing pen 0 is taken as pen 1
    EXPECT_EQ(Pattern.PatternWidth, 1500);
    EXPECT_EQ(Pattern.PatternHeight, 1500);
}

}  // namespace
