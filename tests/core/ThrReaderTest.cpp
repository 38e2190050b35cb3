// THR designs: the version and its layouts, absolute records with the first one the
// only jump, the colour table or the defaults, colours without points removed, and
// counts and positions the file cannot hold.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "DesignPoints.h"
#include "ScratchFolderTest.h"
#include "ThrWriter.h"
#include "readers/embroidery/Thr.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using ThrReader = ScratchFolderTest;

// Records in 1/6 mm: 60 is 100 design units. Colour indexes 0 and 2 only; two records
// on one spot.
ThrDesign TwoColourDesign() {
    ThrDesign d;
    d.Stitches = {{60, 30, 0}, {120, 30, 2, 0x120}, {120, 30, 2}, {60, 90, 0}};
    d.Table = {0xEEEEEE, 0x000011, 0x000022, 0x000033, 0x000044};
    return d;
}

TEST_F(ThrReader, RecordsColoursAndRenumbering) {
    ASSERT_TRUE(Read(ReaderOf("THR"), "d.thr", ThrFile(TwoColourDesign())));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 17);
    EXPECT_EQ(m.FileFormatVersion, 1);
    // Every record gives a point, the first one the only jump; c = 3 becomes colour 2.
    EXPECT_EQ(m.StitchJumpCount, 1);
    EXPECT_EQ(PointsInDesignUnits(100, 150),
              (std::vector<DesignPoint>{{100, 50, 1, 1}, {200, 50, 2, 0}, {200, 50, 2, 0}, {100, 150, 1, 0}}));
    EXPECT_EQ(m.PatternWidth, 100);
    EXPECT_EQ(m.PatternHeight, 100);
    // Table entries 1 and 3 are colours 1 and 2; entry 0 is the fabric.
    EXPECT_EQ(m.ColourCount, 2);
    EXPECT_EQ(m.Palette[1].Rgb[1], 0x000011);
    EXPECT_EQ(m.Palette[2].Rgb[1], 0x000033);
    EXPECT_EQ(m.Palette[2].Number[1], "#3");
    EXPECT_EQ(m.Palette[2].Symbol, 35);
    EXPECT_EQ(m.Palette[0].Rgb[1], 0xEEEEEE);
    EXPECT_EQ(m.Palette[0].Number[1], "#0");
    EXPECT_EQ(m.Palette[0].BrandCode[1], "CUS");
    EXPECT_EQ(m.Palette[1].Maker[1], GetLangText(0x6110));
}

TEST_F(ThrReader, DefaultColoursWhereTheFileEnds) {
    ThrDesign d = TwoColourDesign();
    d.Tail = false;
    ASSERT_TRUE(Read(ReaderOf("THR"), "plain.thr", ThrFile(d)));
    EXPECT_EQ(Pattern.Palette[0].Rgb[1], 16777215);  // white fabric
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 0);         // black
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 16711680);  // blue, entry 3's default
    // A table cut inside its third entry: entries 0 and 1 from the file, the rest defaults.
    d.Tail = true;
    const std::string cut = ThrFile(TwoColourDesign());
    ASSERT_TRUE(Read(ReaderOf("THR"), "cut.thr", cut.substr(0, cut.size() - 4 * 3 + 2)));
    EXPECT_EQ(Pattern.Palette[0].Rgb[1], 0xEEEEEE);
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 0x000011);
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 16711680);
    // Fewer than 16 bytes after the stitches: defaults only.
    ASSERT_TRUE(Read(ReaderOf("THR"), "short.thr", cut.substr(0, 26 + 4 * 12 + 9)));
    EXPECT_EQ(Pattern.Palette[0].Rgb[1], 16777215);
}

TEST_F(ThrReader, VersionsAndTheirLayouts) {
    struct Case {
        int VersionByte;
        float Version;
    } const cases[] = {{0, 1.0f}, {1, 1.1f}, {3, 1.3f}, {0x80, -11.7f}};
    for (const Case& c : cases) {
        ThrDesign d = TwoColourDesign();
        d.Version = c.VersionByte;
        d.Author = "  A. Stitcher";
        ASSERT_TRUE(Read(ReaderOf("THR"), "v.thr", ThrFile(d))) << c.VersionByte;
        EXPECT_FLOAT_EQ(Pattern.FileFormatVersion, c.Version) << c.VersionByte;
        EXPECT_EQ(Pattern.Author, c.VersionByte == 0 ? "" : "A. Stitcher") << c.VersionByte;
        EXPECT_EQ(Pattern.StitchPointCount, 4) << c.VersionByte;
        EXPECT_EQ(Pattern.Palette[2].Rgb[1], 0x000033) << c.VersionByte;
    }
}

TEST_F(ThrReader, ACountWithItsHighBitSet) {
    ThrDesign d;
    for (int k = 0; k < 40000; ++k)
        d.Stitches.push_back({static_cast<float>(k % 200), static_cast<float>(k / 200), 1});
    ASSERT_TRUE(Read(ReaderOf("THR"), "many.thr", ThrFile(d)));
    EXPECT_EQ(Pattern.StitchPointCount, 40000);
    EXPECT_EQ(Pattern.ColourCount, 1);
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 8388608);  // entry 2's default, navy
}

TEST_F(ThrReader, FilesItDoesNotRead) {
    ThrDesign moreThanThere = TwoColourDesign();
    moreThanThere.Count = 5;
    moreThanThere.Tail = false;
    ThrDesign farOut = TwoColourDesign();
    farOut.Stitches[1].X = 30000;  // 50,000 design units
    ThrDesign notANumber = TwoColourDesign();
    notANumber.Stitches[2].Y = std::numeric_limits<float>::quiet_NaN();
    std::string unsigned_ = ThrFile(TwoColourDesign());
    unsigned_[0] = 'R';
    struct Case {
        const char* What;
        std::string File;
    } const cases[] = {
        {"no signature", unsigned_},
        {"a count above the records", ThrFile(moreThanThere)},
        {"a position beyond 16 bits", ThrFile(farOut)},
        {"a position that is not a number", ThrFile(notANumber)},
        {"the header cut short", ThrFile(TwoColourDesign()).substr(0, 20)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Read(ReaderOf("THR"), "x.thr", c.File)) << c.What;
        EXPECT_EQ(Pattern.OriginVariant, 17) << c.What;
    }
}

}  // namespace
