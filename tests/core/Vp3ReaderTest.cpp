// VP3 designs: colour blocks with their threads and stitches, long moves, the brand
// code from the thread's brand name, damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignReaderTest.h"
#include "Vp3Writer.h"
#include "readers/embroidery/Vp3.h"
#include "services/Language.h"

namespace {

using namespace designwriter;

using Vp3Reader = DesignReaderTest;

// Two blocks: a long move (a jump) and two stitches, then a stitch, a long move and a
// stitch. Whether a move is a stitch carries over into the second block.
Vp3Design TwoBlockDesign() {
    Vp3Design d;
    d.Blocks = {Vp3Thread(200, 30, 30, "1147", "Red", "Robison-Anton Rayon 40",
                          Vp3LongMove(100, 50) + Vp3Stitch(10, 0) + Vp3Stitch(0, 10)),
                Vp3Thread(250, 200, 20, "1187", "Sunflower", "Sulky Rayon 40",
                          Vp3Stitch(-20, 0) + Vp3LongMove(0, -100) + Vp3Stitch(5, 5))};
    return d;
}

TEST_F(Vp3Reader, ReadsBlocksOfStitchesAndLongMovesInTheFilesDirection) {
    ASSERT_EQ(Read(ReadVp3File, "two.vp3", Vp3File(TwoBlockDesign())), True);
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 11);
    EXPECT_EQ(m.FileFormatVersion, 1);
    EXPECT_EQ(m.ColourCount, 2);
    // Needle: (100,50) J, (110,50), (110,60), (90,60), (90,-40) J, (95,-35); y is not turned.
    EXPECT_EQ(m.PatternWidth, 20);
    EXPECT_EQ(m.PatternHeight, 100);
    ExpectPoints({{20, 180, 1, 1}, {40, 180, 1, 0}, {40, 200, 1, 0}, {0, 200, 2, 0}, {0, 0, 2, 1}, {10, 10, 2, 0}});
    EXPECT_EQ(m.StitchJumpCount, 2);
}

TEST_F(Vp3Reader, EachBlockGivesItsThread) {
    ASSERT_EQ(Read(ReadVp3File, "two.vp3", Vp3File(TwoBlockDesign())), True);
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
    } cases[] = {{"Brother Poly 40", "BRP"},       {"bROTHER pOLY 40", "BRP"},   {"Brother Polyester", "BRP"},
                 {"Brother", "CUS"},               {"Janome Polyester", "JAN"},  {"Madeira Metallic", "MMG"},
                 {"Madeira Rayon 40", "MAR"},      {"Madeira Polyneon", "CUS"},  {"Robison-Anton Rayon 40", "RAR"},
                 {"Robison Anton", "RAR"},         {"RobisonAnton", "CUS"},      {"Sulky Rayon 30", "SUL"},
                 {"", "CUS"},                      {"Isacord", "CUS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetPatternModel();
        SetThreadBrandFromName(3, c.Name);
        EXPECT_EQ(Pattern.Palette[3].BrandCode[1], c.Code);
        EXPECT_EQ(Pattern.Palette[3].Symbol, 35);
        EXPECT_EQ(Pattern.Palette[3].SymbolFont, "Arial");
    }
}

TEST_F(Vp3Reader, ABrandTheKeysLackGetsTheUnknownBrandFields) {
    SetThreadBrandFromName(1, "Janome");
    EXPECT_EQ(Pattern.Palette[1].Maker[1], "Janome");
    UseBuiltInBrandKeyOnly();
    SetThreadBrandFromName(2, "Janome");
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
        ASSERT_EQ(Read(ReadVp3File, "parts.vp3", Vp3File(d)), True);
        EXPECT_EQ(Pattern.Palette[1].Number[1], "1147");
        EXPECT_EQ(Pattern.StitchPointCount, 6);
    }
}

// A long move of 300, -20 adds one jump point and the next ordinary record a stitch;
// escapes other than the long move move nothing.
TEST_F(Vp3Reader, LongMovesAndOtherEscapes) {
    Vp3Design d;
    d.Blocks = {Vp3Thread(0, 0, 0, "1", "Black", "",
                          Vp3Stitch(0, 5) + Vp3LongMove(300, -20) + std::string("\x80\x02\x80\x03", 4) + Vp3Stitch(1, 1))};
    ASSERT_EQ(Read(ReadVp3File, "long.vp3", Vp3File(d)), True);
    ExpectPoints({{0, 40, 1, 0}, {600, 0, 1, 1}, {602, 2, 1, 0}});
    EXPECT_EQ(Pattern.StitchJumpCount, 1);
    EXPECT_EQ(Pattern.PatternWidth, 301);
    EXPECT_EQ(Pattern.Palette[1].BrandCode[1], "CUS");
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
        {"long move across the block's end", file([](Vp3Design& d) { d.Blocks[1].Length = 3 + 2 + 4; })},
        {"negative colour count", file([](Vp3Design& d) { d.ColourCount = -1; })},
        {"colour count beyond the palette", file([](Vp3Design& d) { d.ColourCount = 300; })},
        {"more blocks than the file holds", file([](Vp3Design& d) { d.ColourCount = 3; })},
        {"negative text length", negativeText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Read(ReadVp3File, "bad.vp3", c.Bytes), False);
        EXPECT_GE(Pattern.ColourCount, 0);
    }
}

}  // namespace
