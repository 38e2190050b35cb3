// VP3 designs: colour blocks with their threads, starts and stitches, long stitches,
// the brand code from the thread's brand name, damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignPoints.h"
#include "DesignReaderTest.h"
#include "Vp3Writer.h"
#include "base/RunError.h"
#include "readers/embroidery/Vp3.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using Vp3Reader = DesignReaderTest;

// Two blocks: a long stitch and two stitches, then a stitch, a long stitch and a
// stitch; the second block starts where the first ended.
Vp3Design TwoBlockDesign() {
    Vp3Design d;
    d.Blocks = {Vp3Thread(200, 30, 30, "1147", "Red", "Robison-Anton Rayon 40",
                          Vp3LongStitch(100, 50) + Vp3Stitch(10, 0) + Vp3Stitch(0, 10)),
                Vp3Thread(250, 200, 20, "1187", "Sunflower", "Sulky Rayon 40",
                          Vp3Stitch(-20, 0) + Vp3LongStitch(0, -100) + Vp3Stitch(5, 5))};
    return d;
}

// The finished points back in the file's units (0.1 mm, y downward, as it is kept),
// with the box's top-left corner at minX, minY.
std::vector<DesignPoint> FilePoints(long minX, long minY) {
    std::vector<DesignPoint> points;
    for (Long i = 1; i <= Pattern.StitchPointCount; ++i) {
        const StitchPoint& p = Pattern.StitchPoints[i];
        points.push_back({p.X / 2 + minX, p.Y / 2 + minY, p.Colour, p.Kind});
    }
    return points;
}

TEST_F(Vp3Reader, ReadsBlocksOfStitchesInTheFilesDirection) {
    ASSERT_TRUE(Read(ReaderOf("VP3"), "two.vp3", Vp3File(TwoBlockDesign())));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 11);
    EXPECT_EQ(m.FileFormatVersion, 1);
    EXPECT_EQ(m.ColourCount, 2);
    // Needle: (100,50), (110,50), (110,60), (90,60), (90,-40), (95,-35); y is not turned.
    EXPECT_EQ(m.PatternWidth, 20);
    EXPECT_EQ(m.PatternHeight, 100);
    ExpectPoints(
        {{20, 180, 1, 0}, {40, 180, 1, 0}, {40, 200, 1, 0}, {0, 200, 2, 0}, {0, 0, 2, 0}, {10, 10, 2, 0}});
    EXPECT_EQ(m.StitchJumpCount, 0);
}

// Each block starts at the header's centre plus its own start (1/1000 mm, y upward),
// rounded to 0.1 mm; the needle jumps there unless the start lies within 0.2 mm of it
// on both axes. The first block ends at (110, 60).
TEST_F(Vp3Reader, EachBlockStartsWhereItsHeaderSays) {
    const std::vector<DesignPoint> firstBlock = {{100, 50, 1, 0}, {110, 50, 1, 0}, {110, 60, 1, 0}};
    auto secondBlockFrom = [&](long x, long y, bool jump) {
        std::vector<DesignPoint> points = firstBlock;
        if (jump) points.push_back({x, y, 2, 1});
        for (const DesignPoint& p :
             {DesignPoint{x - 20, y, 2, 0}, {x - 20, y - 100, 2, 0}, {x - 15, y - 95, 2, 0}})
            points.push_back(p);
        return points;
    };
    // Two blocks placed apart about a centre off the origin: the first at (200, 0) and
    // the second at (0, -100), each reached by a jump; their records sew on from there.
    Vp3Design apart;
    apart.Centre = {1000, -3000};
    apart.Blocks = {Vp3Thread(200, 30, 30, "1", "Red", "", Vp3Stitch(10, 0) + Vp3LongStitch(0, 300)),
                    Vp3Thread(20, 30, 110, "2", "Navy", "", Vp3Stitch(0, 10) + Vp3Stitch(10, 0))};
    apart.Blocks[0].Start = Vp3Place{19000, 3000};
    apart.Blocks[1].Start = Vp3Place{-1000, 13000};
    auto secondStart = [](int64_t x, int64_t y) {
        Vp3Design d = TwoBlockDesign();
        d.Centre = {-500, 700};
        d.Blocks[1].Start = Vp3Place{11000 + 500 + x, -6000 - 700 + y};
        return d;
    };
    const struct {
        const char* What;
        Vp3Design Design;
        std::vector<DesignPoint> Points;
        long MinX, MinY;
    } cases[] = {
        {"blocks apart",
         apart,
         {{200, 0, 1, 1}, {210, 0, 1, 0}, {210, 300, 1, 0}, {0, -100, 2, 1}, {0, -90, 2, 0}, {10, -90, 2, 0}},
         0,
         -100},
        {"at the needle", secondStart(0, 0), secondBlockFrom(110, 60, false), 90, -40},
        {"0.2 mm off by rounding", secondStart(-249, 249), secondBlockFrom(110, 60, false), 90, -40},
        {"within 0.2 mm both ways", secondStart(200, -200), secondBlockFrom(110, 60, false), 90, -40},
        {"0.25 mm right", secondStart(250, 0), secondBlockFrom(113, 60, true), 93, -40},
        {"0.3 mm down", secondStart(0, -300), secondBlockFrom(110, 63, true), 90, -37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Read(ReaderOf("VP3"), "start.vp3", Vp3File(c.Design)));
        EXPECT_EQ(FilePoints(c.MinX, c.MinY), c.Points);
        long jumps = 0;
        for (const DesignPoint& p : c.Points) jumps += p.Kind;
        EXPECT_EQ(Pattern.StitchJumpCount, jumps);
        EXPECT_EQ(Pattern.Palette[2].Usage, UsagePath);
    }
}

TEST_F(Vp3Reader, EachBlockGivesItsThread) {
    ASSERT_TRUE(Read(ReaderOf("VP3"), "two.vp3", Vp3File(TwoBlockDesign())));
    const ColourEntry& red = Pattern.Palette[1];
    EXPECT_EQ(red.Rgb[1], 200 + 256 * 30 + 65536 * 30);
    EXPECT_EQ(red.Number[1], "1147");
    EXPECT_EQ(red.Description[1], "Red");
    EXPECT_EQ(red.BrandCode[1], "RAR");
    EXPECT_EQ(red.Maker[1], "Robison-Anton");
    EXPECT_EQ(red.LineName[1], "Robison-Anton Rayon");
    EXPECT_EQ(red.ChartBrand[1], 6);
    EXPECT_EQ(red.ThreadKind, 10);
    EXPECT_EQ(red.MakerNumber, 254);
    EXPECT_EQ(red.Symbol, 33);
    EXPECT_EQ(red.Usage, UsagePath);
    EXPECT_EQ(Pattern.Palette[2].BrandCode[1], "SUL");
    EXPECT_EQ(Pattern.Palette[2].Symbol, 34);
}

TEST_F(Vp3Reader, BrandCodesFromBrandNames) {
    const struct {
        const char* Name;
        const char* Code;
    } cases[] = {{"Brother Poly 40", "BRP"},
                 {"bROTHER pOLY 40", "BRP"},
                 {"Brother Polyester", "BRP"},
                 {"Brother", "CUS"},
                 {"Janome Polyester", "JAN"},
                 {"Madeira Metallic", "MMG"},
                 {"Madeira Rayon 40", "MAR"},
                 {"Madeira Polyneon", "CUS"},
                 {"Robison-Anton Rayon 40", "RAR"},
                 {"Robison Anton", "RAR"},
                 {"RobisonAnton", "CUS"},
                 {"Sulky Rayon 30", "SUL"},
                 {"", "CUS"},
                 {"Isacord", "CUS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetPatternModel(Pattern);
        SetThreadBrandFromName(Pattern, 3, c.Name);
        EXPECT_EQ(Pattern.Palette[3].BrandCode[1], c.Code);
        EXPECT_EQ(Pattern.Palette[3].Symbol, 35);
        EXPECT_EQ(Pattern.Palette[3].SymbolFont, "Arial");
    }
}

TEST_F(Vp3Reader, ABrandTheKeysLackGetsTheUnknownBrandFields) {
    SetThreadBrandFromName(Pattern, 1, "Janome");
    EXPECT_EQ(Pattern.Palette[1].Maker[1], "Janome");
    UseBuiltInBrandKeyOnly();
    SetThreadBrandFromName(Pattern, 2, "Janome");
    const ColourEntry& e = Pattern.Palette[2];
    EXPECT_EQ(e.BrandCode[1], "JAN");
    EXPECT_EQ(e.ChartBrand[1], 253);
    EXPECT_EQ(e.ThreadKind, 254);
    EXPECT_EQ(e.MakerNumber, 254);
    EXPECT_EQ(e.LineName[1], GetLangText(0x6110));
    EXPECT_EQ(e.Maker[1], GetLangText(0x6110));
}

// The part count says how many 6-byte parts follow the colour; 0 stands for 1.
TEST_F(Vp3Reader, APartCountOfZeroMeansOne) {
    for (int parts : {0, 1, 3}) {
        SCOPED_TRACE(parts);
        Vp3Design d = TwoBlockDesign();
        d.Blocks[0].Parts = parts;
        ASSERT_TRUE(Read(ReaderOf("VP3"), "parts.vp3", Vp3File(d)));
        EXPECT_EQ(Pattern.Palette[1].Number[1], "1147");
        EXPECT_EQ(Pattern.StitchPointCount, 6);
    }
}

// A long record of 300, -20 is a stitch like the short ones; the other escapes (0x80 2
// and the trim 0x80 3) move nothing.
TEST_F(Vp3Reader, LongStitchesAndOtherEscapes) {
    Vp3Design d;
    d.Blocks = {Vp3Thread(0, 0, 0, "1", "Black", "",
                          Vp3Stitch(0, 5) + Vp3LongStitch(300, -20) + std::string("\x80\x02\x80\x03", 4) +
                              Vp3Stitch(1, 1))};
    ASSERT_TRUE(Read(ReaderOf("VP3"), "long.vp3", Vp3File(d)));
    ExpectPoints({{0, 40, 1, 0}, {600, 0, 1, 0}, {602, 2, 1, 0}});
    EXPECT_EQ(Pattern.StitchJumpCount, 0);
    EXPECT_EQ(Pattern.PatternWidth, 301);
    EXPECT_EQ(Pattern.Palette[1].BrandCode[1], "CUS");
}

// A long stitch that its block's end cuts short names where its record starts.
TEST_F(Vp3Reader, ALongStitchCutShortNamesItsRecord) {
    Vp3Design d;
    d.Blocks = {
        Vp3Thread(0, 0, 0, "1", "Black", "", Vp3Stitch(10, 0) + Vp3Stitch(0, 10) + Vp3LongStitch(300, -20))};
    d.Blocks[0].Length = 3 + 4 + 4;  // the two stitches, the escape and half its steps
    const std::string file = Vp3File(d);
    const ReadResult result = Read(ReaderOf("VP3"), "cut.vp3", file);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Failure.Error, ErrBadRecordNumber);
    EXPECT_EQ(result.Failure.Offset, static_cast<int64_t>(file.find(Vp3LongStitch(300, -20))));
}

TEST_F(Vp3Reader, DamagedFilesFail) {
    auto file = [](void (*change)(Vp3Design&)) {
        Vp3Design d = TwoBlockDesign();
        change(d);
        return Vp3File(d);
    };
    // The length of the second block's thread number made negative.
    std::string negativeText = Vp3File(TwoBlockDesign());
    const size_t number = negativeText.find("1187");
    negativeText[number - 2] = '\xFF';
    negativeText[number - 1] = '\xFE';
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"signature", file([](Vp3Design& d) { d.Signature = "%vsn%" + std::string(1, '\0'); })},
        {"odd record length", file([](Vp3Design& d) { d.Blocks[0].Length = 3 + 11; })},
        {"record length below 3", file([](Vp3Design& d) { d.Blocks[1].Length = 1; })},
        {"long stitch across the block's end", file([](Vp3Design& d) { d.Blocks[1].Length = 3 + 2 + 4; })},
        {"block start beyond the point range", file([](Vp3Design& d) {
             d.Centre.X = 0x7FFFFFFF;
             d.Blocks[1].Start = Vp3Place{0x7FFFFFFF, 0};
         })},
        {"negative colour count", file([](Vp3Design& d) { d.ColourCount = -1; })},
        {"colour count beyond the palette", file([](Vp3Design& d) { d.ColourCount = 300; })},
        {"more blocks than the file holds", file([](Vp3Design& d) { d.ColourCount = 3; })},
        {"negative text length", negativeText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(Read(ReaderOf("VP3"), "bad.vp3", c.Bytes));
        EXPECT_GE(Pattern.ColourCount, 0);
    }
}

}  // namespace
