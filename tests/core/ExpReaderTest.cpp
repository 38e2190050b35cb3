// EXP designs: stitch pairs and escapes, the colour kept after a last change, records
// cut short by the end of the file, and the design's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignPoints.h"
#include "ExpWriter.h"
#include "ScratchFolderTest.h"
#include "readers/embroidery/Exp.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using ExpReader = ScratchFolderTest;

TEST_F(ExpReader, StitchesAndEscapes) {
    // A stitch on the start point (the first point), a jump, a colour change with no move, a
    // stitch of -1, +1, an escape that does nothing, 0x80 0x81 (odd: a colour change),
    // and a stitch.
    const std::string file = ExpStitch(0, 0) + ExpEscape(0x04, 0x05, 0xFB) + ExpEscape(0x01) +
                             ExpStitch(0xFF, 0x01) + ExpEscape(0x80, 0x40, 0x40) + ExpEscape(0x81, 0x10, 0x10) +
                             ExpStitch(20, 30);
    ASSERT_TRUE(Read(ReaderOf("EXP"), "e.exp", file));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 2);
    EXPECT_EQ(m.FileFormatVersion, 1);
    EXPECT_EQ(m.ColourCount, 3);
    EXPECT_EQ(m.StitchJumpCount, 1);
    // Box: x 0 to 24, y -5 to 26.
    EXPECT_EQ(m.PatternWidth, 24);
    EXPECT_EQ(m.PatternHeight, 31);
    EXPECT_EQ(PointsInDesignUnits(0, 26),
              (std::vector<DesignPoint>{{0, 0, 1, 0}, {5, -5, 1, 1}, {4, -4, 2, 0}, {24, 26, 3, 0}}));
    EXPECT_EQ(m.Palette[1].Usage, UsagePath);
    EXPECT_EQ(m.Palette[2].Usage, UsagePath);
    EXPECT_EQ(m.Palette[3].Number[1], "3");
}

TEST_F(ExpReader, ALastColourChangeStaysCounted) {
    ASSERT_TRUE(Read(ReaderOf("EXP"), "c.exp", ExpStitch(10, 10) + ExpStitch(5, -20) + ExpColourChange()));
    EXPECT_EQ(Pattern.ColourCount, 2);
    EXPECT_EQ(Pattern.Palette[2].Usage, 0);
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 32768);  // the second default colour
}

TEST_F(ExpReader, ARecordCutShortByTheEndIsLeftOut) {
    const std::string design = ExpStitch(10, 10) + ExpStitch(5, -20);
    for (const std::string& tail : {std::string("\x30"), std::string("\x80"), std::string("\x80\x04\x50", 3),
                                    std::string("\x80\x01\x00", 3)}) {
        ASSERT_TRUE(Read(ReaderOf("EXP"), "t.exp", design + tail)) << tail.size();
        EXPECT_EQ(Pattern.StitchPointCount, 2);
        EXPECT_EQ(Pattern.ColourCount, 1);
        EXPECT_EQ(Pattern.PatternWidth, 5);  // x from 10 to 15
        EXPECT_EQ(Pattern.PatternHeight, 20);
    }
}

TEST_F(ExpReader, EmptyAndFlatDesigns) {
    EXPECT_FALSE(Read(ReaderOf("EXP"), "none.exp", ""));
    // A lone byte holds no move: an empty design of 10 by 10.
    ASSERT_TRUE(Read(ReaderOf("EXP"), "one.exp", "\x05"));
    EXPECT_EQ(Pattern.PatternWidth, 10);
    EXPECT_EQ(Pattern.StitchPointCount, 0);
    EXPECT_FALSE(Read(ReaderOf("EXP"), "line.exp", ExpStitch(10, 0) + ExpStitch(20, 0)));
}

}  // namespace
