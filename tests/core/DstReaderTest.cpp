// DST designs: records, the same-position rule, colour changes and the end record,
// header counts, and damaged files.
#include <gtest/gtest.h>

#include <string>

#include "DesignReaderTest.h"
#include "ScratchFolderTest.h"
#include "DstWriter.h"
#include "readers/embroidery/Dst.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/SideFileColours.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using DstReader = ScratchFolderTest;

std::string Records(std::initializer_list<std::string> records) {
    std::string s;
    for (const std::string& r : records) s += r;
    return s;
}

// A design with two colours: a jump, a square of stitches, a colour change, three
// stitches, the end record.
std::string TwoColourDesign() {
    const std::string body = Records({DstRecord(10, 20, DstType::Jump), DstRecord(100, 0), DstRecord(0, 100),
                                      DstRecord(-100, 0), DstRecord(0, -100),
                                      DstRecord(0, 0, DstType::ColourChange), DstRecord(-121, 121),
                                      DstRecord(50, -40), DstRecord(1, 1), DstEnd()});
    return DstHeader(static_cast<long>(body.size() / 3)) + body;
}

TEST_F(DstReader, ReadsMovesColoursAndFinishesTheDesign) {
    ASSERT_TRUE(Read(ReaderOf("DST"), "two.dst", TwoColourDesign()));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 1);
    EXPECT_EQ(m.IsEmbroidery, True);
    EXPECT_EQ(m.FileFormatVersion, 1);
    // The end record opens a third colour without points, which is dropped.
    EXPECT_EQ(m.ColourCount, 2);
    ASSERT_EQ(m.StitchPointCount, 8);
    EXPECT_EQ(m.StitchJumpCount, 1);
    // Box: x from -111 to 110, y from 20 to 141.
    EXPECT_EQ(m.PatternWidth, 221);
    EXPECT_EQ(m.PatternHeight, 121);
    EXPECT_EQ(m.FabricCountX, 254);
    struct Want {
        Integer X, Y;
        Byte Colour, Kind;
    };
    // Half-cell units from the top-left corner, y turned downward.
    const Want want[] = {{242, 242, 1, 1}, {442, 242, 1, 0}, {442, 42, 1, 0}, {242, 42, 1, 0},
                         {242, 242, 1, 0}, {0, 0, 2, 0},     {100, 80, 2, 0}, {102, 78, 2, 0}};
    for (int i = 0; i < 8; ++i) {
        const StitchPoint& p = m.StitchPoints[i + 1];
        EXPECT_EQ(p.X, want[i].X) << i;
        EXPECT_EQ(p.Y, want[i].Y) << i;
        EXPECT_EQ(p.Colour, want[i].Colour) << i;
        EXPECT_EQ(p.Kind, want[i].Kind) << i;
    }
    EXPECT_EQ(m.Palette[1].Usage, UsagePath);
    EXPECT_EQ(m.Palette[2].Usage, UsagePath);
    // Default colours and custom-thread finishing.
    EXPECT_EQ(m.Palette[1].Rgb[1], 8388608);
    EXPECT_EQ(m.Palette[2].Rgb[1], 32768);
    EXPECT_EQ(m.Palette[2].BrandCode[1], "CUS");
    EXPECT_EQ(m.Palette[2].Number[1], "2");
    EXPECT_EQ(m.Palette[2].Symbol, 34);
}

TEST_F(DstReader, SamePositionRuleAndBareMoves) {
    // A stitch on the start point (the design's first point, which the next stitch is
    // drawn from), two stitches on one spot, a jump onto the last point, a bare move (no
    // point) and a stitch from the moved position.
    const std::string body = Records({DstRecord(0, 0), DstRecord(5, 5), DstRecord(0, 0),
                                      DstRecord(0, 0, DstType::Jump), DstRecord(7, 0, DstType::BareMove),
                                      DstRecord(1, 0), DstEnd()});
    ASSERT_TRUE(Read(ReaderOf("DST"), "rule.dst", DstHeader(7) + body));
    ASSERT_EQ(Pattern.StitchPointCount, 3);
    EXPECT_EQ(Pattern.StitchJumpCount, 0);
    EXPECT_EQ(Pattern.StitchPoints[3].X - Pattern.StitchPoints[2].X, 16);  // 8 units apart
    EXPECT_EQ(Pattern.PatternWidth, 13);
    EXPECT_EQ(DrawnSegments(), (std::vector<DrawnSegment>{{0, 5, 5, 0, 1}, {5, 0, 13, 0, 1}}));
}

TEST_F(DstReader, ColoursWithoutStitches) {
    struct Case {
        const char* What;
        std::string Body;
        Integer Colours;
    };
    const Case cases[] = {
        // Two colour changes in a row in the middle: the empty colour stays counted.
        {"empty middle colour",
         Records({DstRecord(3, 3), DstRecord(0, 0, DstType::ColourChange), DstRecord(0, 0, DstType::ColourChange),
                  DstRecord(4, 4), DstEnd()}),
         3},
        // Jumps do not use their colour: a last colour with only jumps is dropped.
        {"last colour only jumps",
         Records({DstRecord(3, 3), DstRecord(0, 0, DstType::ColourChange), DstRecord(9, 9, DstType::Jump)}), 1},
        // Without an end record the last colour has stitches and stays.
        {"no end record", Records({DstRecord(3, 3), DstRecord(0, 0, DstType::ColourChange), DstRecord(4, 4)}), 2},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Read(ReaderOf("DST"), "c.dst", DstHeader(0) + c.Body)) << c.What;
        EXPECT_EQ(Pattern.ColourCount, c.Colours) << c.What;
    }
}

TEST_F(DstReader, StopsAtTheEndRecord) {
    // Bytes after the end record (an end-of-file mark, a stray record) are not moves.
    const std::string body = Records({DstRecord(10, 10), DstRecord(-10, 5), DstEnd()}) + "\x1A" +
                             DstRecord(100, 100);
    ASSERT_TRUE(Read(ReaderOf("DST"), "eof.dst", DstHeader(3) + body));
    EXPECT_EQ(Pattern.StitchPointCount, 2);
    EXPECT_EQ(Pattern.PatternWidth, 10);
    EXPECT_EQ(Pattern.PatternHeight, 5);
}

TEST_F(DstReader, AnEndRecordCutShortEndsTheDesign) {
    // Three records and the end record, which the header counts.
    const std::string records = Records({DstRecord(10, 10), DstRecord(20, -5), DstRecord(-4, 30)});
    const std::string zeros(2, '\0');
    const struct {
        const char* What;
        std::string File;
        Integer Result;
    } cases[] = {
        {"end record short of its last byte", DstHeader(4) + records + zeros, True},
        {"end record short of two bytes", DstHeader(4) + records + zeros.substr(1), True},
        {"stray byte after a whole end record", DstHeader(4) + records + DstEnd() + "\x1A", True},
        {"one more record counted before the cut end", DstHeader(5) + records + zeros, False},
        {"fewer records counted than it holds, cut inside the last", DstHeader(1) + records + zeros, False},
        {"cut inside an earlier record", DstHeader(4) + records.substr(0, 7), False},
        {"the whole end record missing", DstHeader(4) + records, False},
        {"no end record, and its records counted exactly", DstHeader(3) + records, True},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_EQ(static_cast<bool>(Read(ReaderOf("DST"), "cut.dst", c.File)), c.Result == True);
        if (c.Result != True) continue;
        EXPECT_EQ(Pattern.StitchPointCount, 3);
        EXPECT_EQ(Pattern.ColourCount, 1);
        EXPECT_EQ(Pattern.PatternWidth, 20);   // x from 10 to 30
        EXPECT_EQ(Pattern.PatternHeight, 30);  // y from 5 to 35
    }
}

TEST_F(DstReader, HeaderCounts) {
    const std::string body = Records({DstRecord(10, 10), DstRecord(20, 20), DstRecord(5, 5)});
    // A count smaller than the records: every record is still read.
    ASSERT_TRUE(Read(ReaderOf("DST"), "small.dst", DstHeader(1) + body));
    EXPECT_EQ(Pattern.StitchPointCount, 3);
    // Leading blanks before the digits.
    std::string blanks = DstHeader(0) + body;
    blanks.replace(23, 4, "  12");                              // "ST:" starts at 20
    EXPECT_FALSE(Read(ReaderOf("DST"), "blanks.dst", blanks));  // 12 records promised, 3 there
    blanks.replace(23, 4, "   3");
    EXPECT_TRUE(Read(ReaderOf("DST"), "blanks.dst", blanks));
    // A count larger than the records: the file ends early and the read fails there.
    EXPECT_FALSE(Read(ReaderOf("DST"), "large.dst", DstHeader(4) + body));
    // A header count far beyond the file still ends at once.
    EXPECT_FALSE(Read(ReaderOf("DST"), "huge.dst", DstHeader(2000000000) + body));
}

TEST_F(DstReader, HeaderFailures) {
    std::string unlabelled = DstHeader(1, "XX:none") + DstRecord(1, 1);
    EXPECT_FALSE(Read(ReaderOf("DST"), "x.dst", unlabelled));
    EXPECT_EQ(Pattern.OriginVariant, 1);
    EXPECT_EQ(Pattern.IsEmbroidery, True);
    EXPECT_EQ(Pattern.StitchPointCount, 0);
    EXPECT_EQ(Pattern.ColourCount, 0);

    std::string noColourField = DstHeader(1) + DstRecord(1, 1);
    noColourField.replace(noColourField.find("CO:"), 3, "XX:");
    EXPECT_FALSE(Read(ReaderOf("DST"), "x.dst", noColourField));

    std::string colourFirst = DstHeader(1) + DstRecord(1, 1);
    colourFirst.replace(20, 3, "XX:");
    colourFirst.replace(30, 3, "ST:");
    colourFirst.replace(33, 3, "CO:");  // "CO:" right after "ST:"
    EXPECT_FALSE(Read(ReaderOf("DST"), "x.dst", colourFirst));
}

TEST_F(DstReader, EmptyAndFlatDesigns) {
    // Only the header: the bounds never move and the design is an empty 10 by 10.
    ASSERT_TRUE(Read(ReaderOf("DST"), "empty.dst", DstHeader(0)));
    EXPECT_EQ(Pattern.PatternWidth, 10);
    EXPECT_EQ(Pattern.PatternHeight, 10);
    EXPECT_EQ(Pattern.StitchPointCount, 0);
    // Moves of zero steps put the box at 0 to 0: no size, refused.
    EXPECT_FALSE(Read(ReaderOf("DST"), "zero.dst", DstHeader(2) + DstRecord(0, 0) + DstEnd()));
    // All points on one line.
    EXPECT_FALSE(Read(ReaderOf("DST"), "line.dst", DstHeader(0) + DstRecord(10, 0) + DstRecord(20, 0)));
    // A file of no bytes.
    EXPECT_FALSE(Read(ReaderOf("DST"), "none.dst", ""));
}

TEST_F(DstReader, MoreThan255ColoursFail) {
    std::string body;
    for (int i = 0; i < 255; ++i) body += DstRecord(1, 1) + DstRecord(0, 0, DstType::ColourChange);
    // 255 colours with stitches; the last change opens an empty 256th, which is dropped.
    ASSERT_TRUE(Read(ReaderOf("DST"), "many.dst", DstHeader(0) + body));
    EXPECT_EQ(Pattern.ColourCount, 255);
    body += DstRecord(1, 1) + DstEnd();
    EXPECT_FALSE(Read(ReaderOf("DST"), "many.dst", DstHeader(0) + body));
}

TEST_F(DstReader, EveryTruncatedCopyFailsButOneCutInsideItsEndRecord) {
    const std::string full = TwoColourDesign();
    for (size_t n = 0; n < full.size(); ++n)
        EXPECT_EQ(static_cast<bool>(Read(ReaderOf("DST"), "cut.dst", full.substr(0, n))), n + 2 >= full.size())
            << n;
}

TEST_F(DstReader, ColoursFromTheSideFileNextToIt) {
    Write("Two.EDR", std::string("\x11\x22\x33\x00\x44\x55\x66\x00", 8));
    ASSERT_TRUE(Read(ReaderOf("DST"), "two.dst", TwoColourDesign()));
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 0x332211);
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 0x665544);
    EXPECT_EQ(Pattern.Palette[2].Description[1], GetLangText(0x20FF));
}

}  // namespace
