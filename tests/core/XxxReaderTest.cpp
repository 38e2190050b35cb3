// XXX designs: moves, escapes and long moves, the colour list after the end code, files
// that end before their end code, and files it does not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignPoints.h"
#include "ScratchFolderTest.h"
#include "XxxWriter.h"
#include "readers/embroidery/Xxx.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using XxxReader = ScratchFolderTest;

TEST_F(XxxReader, MovesEscapesAndLongMoves) {
    // 0x7C moves by 124 and 0x80 by -128; a long move 7D 10 00 F0 FF moves by 16, -16,
    // and its point and the next movement record's are jumps; 7F 02 does nothing;
    // 7F 0D is a colour change (its 0x0C bits come first) with two bytes after it;
    // 7F 01 makes the next point a jump.
    const std::string records = XxxMove(0x7C, 0x80) + std::string("\x7D\x10\x00\xF0\xFF", 5) + XxxMove(1, 1) +
                                XxxMove(1, 1) + XxxEscape(0x02) + XxxEscape(0x0D) + std::string(2, '\x55') +
                                XxxJumpFlag() + XxxMove(-2, 0) + XxxMove(-2, 0);
    ASSERT_TRUE(Read(ReaderOf("XXX"), "m.xxx", XxxFile(records, {0x0000FF, 0x00FF00})));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 12);
    EXPECT_EQ(m.FileFormatVersion, 1);
    EXPECT_EQ(m.ColourCount, 2);
    EXPECT_EQ(m.StitchJumpCount, 3);
    EXPECT_EQ(PointsInDesignUnits(124, -128), (std::vector<DesignPoint>{{124, -128, 1, 0},
                                                                        {140, -144, 1, 1},
                                                                        {141, -143, 1, 1},
                                                                        {142, -142, 1, 0},
                                                                        {140, -142, 2, 1},
                                                                        {138, -142, 2, 0}}));
    EXPECT_EQ(m.Palette[1].Rgb[1], 0x0000FF);
    EXPECT_EQ(m.Palette[2].Rgb[1], 0x00FF00);
    EXPECT_EQ(m.Palette[2].Number[1], "2");
}

TEST_F(XxxReader, TheJumpFlagCountsDownWithoutAPoint) {
    // The long move's second jump goes to a move that adds no point: the next one is a
    // stitch.
    const std::string records = XxxMove(10, 10) + XxxLongMove(20, 0, 0x7E) + XxxMove(0, 0) + XxxMove(5, 5);
    ASSERT_TRUE(Read(ReaderOf("XXX"), "j.xxx", XxxFile(records, {1})));
    EXPECT_EQ(PointsInDesignUnits(10, 15),
              (std::vector<DesignPoint>{{10, 10, 1, 0}, {30, 10, 1, 1}, {35, 15, 1, 0}}));
}

TEST_F(XxxReader, TheColourListFollowsTheDrop) {
    // The last change opens a colour without points: it is dropped, and the list holds
    // one colour.
    const std::string records = XxxMove(10, 10) + XxxMove(5, -20) + XxxColourChange();
    ASSERT_TRUE(Read(ReaderOf("XXX"), "d.xxx", XxxFile(records, {0x123456})));
    EXPECT_EQ(Pattern.ColourCount, 1);
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 0x123456);
}

// One producer ends its files with 0x7F 0x18 (a colour change) and zero padding,
// without the end code: the design read up to the end of the file stays, without its
// colour list (custom threads). So does a design whose last record the file cuts short.
TEST_F(XxxReader, FilesWithoutAnEndCodeKeepTheirDesign) {
    const std::string header(256, '\0');
    const std::string moves = XxxMove(10, 10) + XxxJumpFlag() + XxxMove(5, -20) + XxxMove(-3, 4);
    struct Case {
        const char* What;
        std::string File;
    } const cases[] = {
        {"0x7F 0x18 and zero padding", header + moves + XxxEscape(0x18) + std::string(30, '\0')},
        {"the last move", header + moves},
        {"a half record", header + moves + "\x05"},
        {"a long move cut short", header + moves + XxxLongMove(5, -20).substr(0, 3)},
        {"a colour change cut short", header + moves + XxxColourChange().substr(0, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Read(ReaderOf("XXX"), "open.xxx", c.File));
        EXPECT_EQ(PointsInDesignUnits(10, 10),
                  (std::vector<DesignPoint>{{10, 10, 1, 0}, {15, -10, 1, 1}, {12, -6, 1, 0}}));
        EXPECT_EQ(Pattern.ColourCount, 1);  // a closing colour change is dropped
        const ColourEntry& e = Pattern.Palette[1];
        EXPECT_EQ(e.BrandCode[1], "CUS");
        EXPECT_EQ(e.Number[1], "1");
        EXPECT_EQ(e.Rgb[1], 0);
    }
}

TEST_F(XxxReader, FilesItDoesNotRead) {
    const std::string whole = XxxFile(XxxMove(10, 10) + XxxMove(5, -20), {0x123456});
    struct Case {
        const char* What;
        std::string File;
    } const cases[] = {
        {"no end code and no point", std::string(256, '\0') + XxxMove(0, 0) + XxxColourChange()},
        {"the header alone", std::string(256, '\0')},
        {"shorter than the header", std::string(100, '\0')},
        {"the bytes after the end code cut short", whole.substr(0, 256 + 4 + 2 + 3)},
        {"the colour list cut short", whole.substr(0, whole.size() - 1)},
    };
    for (const Case& c : cases) EXPECT_FALSE(Read(ReaderOf("XXX"), "cut.xxx", c.File)) << c.What;
}

}  // namespace
