// 10O designs: the length test, flags, colour changes, skipped records and the end
// record, and thread numbers and names from the ".00o" file beside the design.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignPoints.h"
#include "ScratchFolderTest.h"
#include "TenOWriter.h"
#include "readers/embroidery/TenO.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using TenOReader = ScratchFolderTest;

TEST_F(TenOReader, FlagsSkippedRecordsAndTheEnd) {
    // A jump by bit 0x10, a skipped record (low nibble 10), flags 0x60 with bytes 2 and 3
    // (-3, -2), a colour change (low nibble 5: its point a jump in the new colour), a
    // stitch, the end record, and a record after it that is not read.
    const std::string file = TenORecord(0x10, 30, 20) + TenORecord(0x0A, 99, 99) + std::string("\x60\x02\x03", 3) +
                             TenORecord(0x05, 10, 0) + TenORecord(0x00, 0, 10) + TenOEnd() +
                             TenORecord(0x00, 100, 100);
    ASSERT_TRUE(Read(ReaderOf("10O"), "f.10o", file));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 6);
    EXPECT_EQ(m.ColourCount, 2);
    EXPECT_EQ(m.StitchJumpCount, 2);
    EXPECT_EQ(PointsInDesignUnits(27, 28),
              (std::vector<DesignPoint>{{30, 20, 1, 1}, {27, 18, 1, 0}, {37, 18, 2, 1}, {37, 28, 2, 0}}));
    EXPECT_EQ(m.PatternWidth, 10);
    EXPECT_EQ(m.PatternHeight, 10);
    // Jumps mark their colour as used too.
    EXPECT_EQ(m.Palette[1].Usage, UsagePath);
}

TEST_F(TenOReader, LengthAndLastColour) {
    const std::string design = TenORecord(0x00, 30, 20) + TenORecord(0x00, -10, 5);
    EXPECT_FALSE(Read(ReaderOf("10O"), "odd.10o", design + "\x07"));
    EXPECT_EQ(Pattern.OriginVariant, 6);
    EXPECT_FALSE(Read(ReaderOf("10O"), "none.10o", ""));
    // A colour change as the last record before the end leaves a colour without points,
    // which stays counted.
    ASSERT_TRUE(Read(ReaderOf("10O"), "c.10o", design + TenORecord(0x05, 0, 0) + TenOEnd()));
    EXPECT_EQ(Pattern.ColourCount, 2);
    // Without an end record the records run to the end of the file.
    ASSERT_TRUE(Read(ReaderOf("10O"), "open.10o", design));
    EXPECT_EQ(Pattern.StitchPointCount, 2);
}

TEST_F(TenOReader, ThreadNamesBesideTheDesign) {
    const std::string design = TenORecord(0x00, 30, 20) + TenORecord(0x05, -10, 5) + TenORecord(0x00, 4, 4);
    ASSERT_TRUE(Read(ReaderOf("10O"), "plain.10o", design));
    EXPECT_EQ(Pattern.Palette[1].Number[1], "1");
    EXPECT_EQ(Pattern.Palette[2].Number[1], "2");

    Write("named.00o", ThreadNameFile(2, {{"1800 Navy Blue", 0x802010}, {"1801 Lemon", 0x30F0F0}}));
    ASSERT_TRUE(Read(ReaderOf("10O"), "named.10o", design));
    const ColourEntry& second = Pattern.Palette[2];
    EXPECT_EQ(second.Number[1], "1801");
    EXPECT_EQ(second.Description[1], "Lemon");
    EXPECT_EQ(second.Rgb[1], 0x30F0F0);
    EXPECT_EQ(second.BrandCode[1], "CUS");
    EXPECT_EQ(Pattern.Palette[1].Description[1], "Navy Blue");
}

}  // namespace
