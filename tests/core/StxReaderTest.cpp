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

namespace {

using namespace designwriter;

using StxReader = ScratchFolderTest;

// A jump escape before a zero move, a move, a colour change, a move, and a colour
// change that no move follows.
StxDesign ThreeColourDesign() {
    StxDesign d;
    d.Version = " 4.1";
    d.Stitches.Move(20, 30);   // the first point: a jump without an escape
    d.Stitches.Move(10, -10);
    d.Stitches.Escape(StxJumpCode);
    d.Stitches.Move(0, 0);     // no point: the jump waits for the next one
    d.Stitches.Escape(0x03);   // nothing
    d.Stitches.Move(-40, 5);
    d.Stitches.Escape(StxColourCode);
    d.Stitches.Escape(0x04);   // jump mode on, too
    d.Stitches.Move(5, 5);
    d.Stitches.Move(1, 1);
    d.Colours = {{"1147", "Red", 0x2020D0, 2}, {"NO NAME", "NO NAME", 0x20A0E0, 0}};
    return d;
}

TEST_F(StxReader, MovesJumpsAndTheColourTable) {
    ASSERT_EQ(Read(ReadStxFile, "d.stx", StxFile(ThreeColourDesign())), True);
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 10);
    EXPECT_FLOAT_EQ(m.FileFormatVersion, 4.1f);
    EXPECT_EQ(m.ColourCount, 2);
    EXPECT_EQ(m.StitchJumpCount, 3);
    EXPECT_EQ(PointsInDesignUnits(-10, 31), (std::vector<DesignPoint>{{20, 30, 1, 1},
                                                                      {30, 20, 1, 0},
                                                                      {-10, 25, 1, 1},
                                                                      {-5, 30, 2, 1},
                                                                      {-4, 31, 2, 0}}));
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
    ASSERT_EQ(Read(ReadStxFile, "side.stx", StxFile(d)), True);
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 32768);
    Write("side.edr", std::string("\x11\x22\x33\x00", 4));
    ASSERT_EQ(Read(ReadStxFile, "side.stx", StxFile(d)), True);
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 0x332211);
    EXPECT_EQ(Pattern.Palette[1].Description[1], GetLangText(0x20FF));
}

TEST_F(StxReader, NotAnStxFile) {
    StxDesign d = ThreeColourDesign();
    d.Signature = "stx";
    EXPECT_EQ(Read(ReadStxFile, "x.stx", StxFile(d)), False);
    EXPECT_FLOAT_EQ(Pattern.FileFormatVersion, 4.1f);
    EXPECT_EQ(Pattern.StitchPointCount, 0);
}

TEST_F(StxReader, CountsAndOffsetsTheFileCannotHold) {
    const std::string good = StxFile(ThreeColourDesign());
    StxDesign untabled = ThreeColourDesign();
    untabled.WithTable = false;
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
        {"record count 0", with(good, 32, 0)},
        {"negative record count", with(good, 32, -3)},
        // The count runs on through any bytes after the stitches: here there are none.
        {"more records than the file holds", with(StxFile(untabled), 32, 7)},
        {"a huge record count", with(good, 32, 0x7FFFFFFF)},
        {"stitch offset past the end", with(good, 20, static_cast<int64_t>(good.size()) + 10)},
        {"negative stitch offset", with(good, 20, -1)},
        {"colour table past the end", with(good, 28, static_cast<int64_t>(good.size()))},
        {"negative colour table offset", with(good, 28, -5)},
        {"colour table cut short", good.substr(0, good.size() - 3)},
        {"stitches cut short", good.substr(0, 36 + 7)},
        {"header cut short", good.substr(0, 30)},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(ReadStxFile, "bad.stx", c.File), False) << c.What;
}

TEST_F(StxReader, ALastColourWithoutPointsIsDropped) {
    StxDesign d = ThreeColourDesign();
    d.Stitches.Escape(StxColourCode);
    d.Stitches.Move(0, 0);
    ASSERT_EQ(Read(ReadStxFile, "drop.stx", StxFile(d)), True);
    EXPECT_EQ(Pattern.ColourCount, 2);
}

}  // namespace
