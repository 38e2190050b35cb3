// STX designs: the header, the jump mode, the colour table or the side files, and
// counts and offsets the file cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignPoints.h"
#include "ScratchFolderTest.h"
#include "StxWriter.h"
#include "readers/embroidery/Stx.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using StxReader = ScratchFolderTest;

// A jump escape before a zero move, a move, a colour change, a move, and a colour
// change that no move follows.
StxDesign ThreeColourDesign() {
    StxDesign d;
    d.Version = " 4.1";
    d.Stitches.Move(20, 30);  // the first point: a jump without an escape
    d.Stitches.Move(10, -10);
    d.Stitches.Escape(StxJumpCode);
    d.Stitches.Move(0, 0);    // no point: the jump waits for the next one
    d.Stitches.Escape(0x03);  // nothing
    d.Stitches.Move(-40, 5);
    d.Stitches.Escape(StxColourCode);
    d.Stitches.Escape(0x04);  // jump mode on, too
    d.Stitches.Move(5, 5);
    d.Stitches.Move(1, 1);
    d.Colours = {{"1147", "Red", 0x2020D0, 2}, {"NO NAME", "NO NAME", 0x20A0E0, 0}};
    return d;
}

// The points of ThreeColourDesign.
const std::vector<DesignPoint> ThreeColourPoints = {
    {20, 30, 1, 1}, {30, 20, 1, 0}, {-10, 25, 1, 1}, {-5, 30, 2, 1}, {-4, 31, 2, 0}};

TEST_F(StxReader, MovesJumpsAndTheColourTable) {
    ASSERT_TRUE(Read(ReaderOf("STX"), "d.stx", StxFile(ThreeColourDesign())));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 10);
    EXPECT_FLOAT_EQ(m.FileFormatVersion, 4.1f);
    EXPECT_EQ(m.ColourCount, 2);
    EXPECT_EQ(m.StitchJumpCount, 3);
    EXPECT_EQ(PointsInDesignUnits(-10, 31), ThreeColourPoints);
    const ColourEntry& first = m.Palette[1];
    EXPECT_EQ(first.Number[1], "1147");
    EXPECT_EQ(first.Description[1], "Red");
    EXPECT_EQ(first.Rgb[1], 0x2020D0);
    // "NO NAME" stands for none: the number becomes the index.
    const ColourEntry& second = m.Palette[2];
    EXPECT_EQ(second.Number[1], "2");
    EXPECT_EQ(second.Description[1], "");
    EXPECT_EQ(second.Rgb[1], 0x20A0E0);
    EXPECT_EQ(second.BrandCode[1], "CUS");
}

TEST_F(StxReader, WithoutATableTheSideFilesGiveTheColours) {
    StxDesign d = ThreeColourDesign();
    d.WithTable = false;
    ASSERT_TRUE(Read(ReaderOf("STX"), "side.stx", StxFile(d)));
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 32768);
    Write("side.edr", std::string("\x11\x22\x33\x00", 4));
    ASSERT_TRUE(Read(ReaderOf("STX"), "side.stx", StxFile(d)));
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 0x332211);
    EXPECT_EQ(Pattern.Palette[1].Description[1], GetLangText(0x20FF));
}

TEST_F(StxReader, NotAnStxFile) {
    StxDesign d = ThreeColourDesign();
    d.Signature = "stx";
    EXPECT_FALSE(Read(ReaderOf("STX"), "x.stx", StxFile(d)));
    EXPECT_FLOAT_EQ(Pattern.FileFormatVersion, 4.1f);
    EXPECT_EQ(Pattern.StitchPointCount, 0);
}

TEST_F(StxReader, CountsAndOffsetsTheFileCannotHold) {
    const std::string good = StxFile(ThreeColourDesign());
    auto with = [](std::string s, size_t offset, int64_t value) {
        std::string field;
        bytes::PutLe32(field, value);
        s.replace(offset, 4, field);
        return s;
    };
    struct Case {
        const char* What;
        std::string File;
    } const cases[] = {
        {"stitch offset past the end", with(good, 20, static_cast<int64_t>(good.size()) + 10)},
        {"negative stitch offset", with(good, 20, -1)},
        {"colour table past the end", with(good, 28, static_cast<int64_t>(good.size()))},
        {"negative colour table offset", with(good, 28, -5)},
        {"colour table cut short", good.substr(0, good.size() - 3)},
        {"stitches cut short", good.substr(0, 36 + 7)},
        {"header cut short", good.substr(0, 30)},
    };
    for (const Case& c : cases) EXPECT_FALSE(Read(ReaderOf("STX"), "bad.stx", c.File)) << c.What;
}

// Real files often count 0 records and have no colour table. The records run up to the
// count, or, when it is 0 or below, to the end of the stitch data; in either case no
// further than the last whole record before the colour table or the end of the file.
TEST_F(StxReader, CountsThatDisagreeWithTheRecords) {
    const std::string nothing = bytes::Pair(0x80, 0x80) + bytes::Pair(7, 0);
    struct Case {
        const char* What;
        long Count;
        bool WithTable;
        std::string After;  // stitch bytes after the design's records
        Long Points;
    } const cases[] = {
        {"count 0 without a table", 0, false, "", 5},
        {"count 0 before a table", 0, true, "", 5},
        {"negative count", -3, true, "", 5},
        {"count above the records", 7, false, "", 5},
        {"huge count before a table", 0x7FFFFFFF, true, "", 5},
        {"count 0 reads on past 0x80 0x80", 0, false, nothing + bytes::Pair(100, 100), 6},
        {"a counted file reads on past 0x80 0x80", 7, false, nothing + bytes::Pair(100, 100), 6},
        {"count 0 leaves out a half record", 0, false, "\x10", 5},
        {"0x80 0x80 cut short by the end of the data", 0, true, bytes::Pair(0x80, 0x80) + "\x07", 5},
        {"0x80 0x80 cut short by the end of the file", 0, false, bytes::Pair(0x80, 0x80) + "\x07", 5},
        {"0x80 0x80 last in the file, counted", 7, false, bytes::Pair(0x80, 0x80), 5},
        {"a count below the records ends them", 2, true, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        StxDesign d = ThreeColourDesign();
        d.Count = c.Count;
        d.WithTable = c.WithTable;
        d.Stitches.Bytes += c.After;
        ASSERT_TRUE(Read(ReaderOf("STX"), "count.stx", StxFile(d)));
        EXPECT_EQ(Pattern.StitchPointCount, c.Points);
        std::vector<DesignPoint> points = ThreeColourPoints;
        if (c.Points == 6) points.push_back({96, 131, 2, 0});  // the two bytes after 0x80 0x80 move nothing
        if (c.Points >= 5) {
            EXPECT_EQ(PointsInDesignUnits(-10, c.Points == 6 ? 131 : 31), points);
        }
        // The colours of the table, or of the side files (the defaults) without one.
        EXPECT_EQ(Pattern.Palette[1].Rgb[1], c.WithTable ? 0x2020D0 : 8388608);
    }
}

// 0x80 0x80 is a record of 4 bytes that moves nothing, wherever it lies: a real file of
// count 0 holds 0x80 0x80 0x07 0x00 among its stitches.
TEST_F(StxReader, TheRecordThatMovesNothingHasFourBytes) {
    for (int tail : {0x0007, 0x0000, 0x8080}) {
        SCOPED_TRACE(tail);
        StxDesign d;
        d.Count = 0;
        d.WithTable = false;
        const std::string nothing = bytes::Pair(0x80, 0x80) + bytes::Pair(tail & 0xFF, tail >> 8);
        d.Stitches.Move(10, 10);
        d.Stitches.Bytes += nothing;
        d.Stitches.Move(20, 0);
        d.Stitches.Bytes += nothing;
        d.Stitches.Escape(StxColourCode);
        d.Stitches.Move(0, 30);
        ASSERT_TRUE(Read(ReaderOf("STX"), "nothing.stx", StxFile(d)));
        EXPECT_EQ(PointsInDesignUnits(10, 40),
                  (std::vector<DesignPoint>{{10, 10, 1, 1}, {30, 10, 1, 0}, {30, 40, 2, 0}}));
        EXPECT_EQ(Pattern.PatternWidth, 20);
        EXPECT_EQ(Pattern.PatternHeight, 30);
        EXPECT_EQ(Pattern.ColourCount, 2);
    }
}

TEST_F(StxReader, ALastColourWithoutPointsIsDropped) {
    StxDesign d = ThreeColourDesign();
    d.Stitches.Escape(StxColourCode);
    d.Stitches.Move(0, 0);
    ASSERT_TRUE(Read(ReaderOf("STX"), "drop.stx", StxFile(d)));
    EXPECT_EQ(Pattern.ColourCount, 2);
}

}  // namespace
