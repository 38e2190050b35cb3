// Nearest-DMC matching: the nearest floss in YCbCr among the leading records the
// match count names, ties to the first, and the custom colour without a table.
#include <gtest/gtest.h>

#include <vector>

#include "ByteWriter.h"
#include "HandFlossTable.h"
#include "model/PatternModel.h"
#include "readers/kreuz/NearestDmc.h"
#include "viewer/shell/ShellState.h"

namespace {

using bytes::RgbColour;

// Pattern is shared by the whole program, so it is reset before each test and again after it:
// palette entries set here neither inherit old values nor reach later tests.
class NearestDmc : public ::testing::Test {
protected:
    void SetUp() override { ResetPatternModel(Pattern); }
    void TearDown() override { ResetPatternModel(Pattern); }
};

// Results count these records from 1, so Black is 3 and the exact grey is 5. The order carries the
// cases: equal candidates stand in front of each other, and the exact grey comes last so that a
// match count of 4 cuts it off.
const std::vector<HandFloss> Greys = {
    {RgbColour(138, 138, 138), "415", "Pearl Gray"},  // Y 138: distance 100 from grey 128
    {RgbColour(118, 118, 118), "414", "Steel Gray"},  // Y 118: distance 100 too
    {RgbColour(0, 0, 0), "310", "Black"},
    {RgbColour(0, 0, 0), "3371", "Black Brown"},         // the same colour as 310
    {RgbColour(128, 128, 128), "318", "Steel Gray Lt"},  // exact for grey 128, but fifth
};

TEST_F(NearestDmc, TheNearestOfTheLeadingRecordsTheFirstOfEqualOnes) {
    struct Case {
        const char* Why;
        Long Colour;
        int MatchCount;
        // One-based record number; 0 means that no record was found.
        Integer Want;
    };
    const Case cases[] = {
        {"exact: the first of two records of that colour", RgbColour(0, 0, 0), -1, 3},
        {"two at the same distance: the lower index; the exact fifth lies past the match count",
         RgbColour(128, 128, 128), 4, 1},
        {"the exact record within the match count", RgbColour(128, 128, 128), 5, 5},
        {"the top byte does not count", static_cast<Long>(0x7F000000) | RgbColour(0, 0, 0), -1, 3},
        {"a match count above the records is held to them", RgbColour(128, 128, 128), 9, 5},
        {"no record to scan", RgbColour(0, 0, 0), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        // The search is not handed the table, so a table with the case's match count has to exist
        // before the call. Building it inside the loop gives each case its own count.
        HandFlossTable table(Greys, c.MatchCount);
        Pattern.Palette[2].Rgb[1] = c.Colour;
        EXPECT_EQ(FindNearestDmcColour(Pattern, 2), c.Want);
    }
}

TEST_F(NearestDmc, TheEntryBecomesTheFlossAndKeepsItsOtherFields) {
    HandFlossTable table(Greys);
    ColourEntry& e = Pattern.Palette[3];
    // The luma is about 11, far nearer to 0 than to 118, so black wins. Records 3 and 4 are both
    // black, and the lower one gives 310 rather than 3371.
    e.Rgb[1] = RgbColour(10, 12, 8);
    // Slot 2 gets a colour of its own to show that matching rewrites slot 1 alone.
    e.Rgb[2] = RgbColour(1, 2, 3);
    e.Maker[1] = "Kreuz";
    e.Strands[1] = 4;
    e.Usage = UsageCells | UsageLines;
    MatchColourToDmc(Pattern, 3);
    EXPECT_EQ(e.BrandCode[1], "DMC");
    EXPECT_EQ(e.Rgb[1], 0);
    EXPECT_EQ(e.Number[1], "310");
    EXPECT_EQ(e.Description[1], "Black");
    EXPECT_EQ(e.ChartBrand[1], 0);
    EXPECT_EQ(e.ThreadKind, 1);
    EXPECT_EQ(e.MakerNumber, 1);
    EXPECT_EQ(e.LineName[1], "DMC Stranded Cotton");
    EXPECT_EQ(e.SymbolFont, "Arial");
    // The symbol follows the palette index, not the floss: 3 + 32 = 35 here, and 7 + 32 = 39 for
    // entry 7 in the next test.
    EXPECT_EQ(e.Symbol, 35);
    EXPECT_EQ(e.Rgb[2], RgbColour(1, 2, 3));
    EXPECT_EQ(e.Maker[1], "Kreuz");
    EXPECT_EQ(e.Strands[1], 4);
    EXPECT_EQ(e.Usage, UsageCells | UsageLines);
}

TEST_F(NearestDmc, WithoutAFlossTableTheColourStaysACustomOne) {
    HandFlossTable none({});
    ColourEntry& e = Pattern.Palette[7];
    e.Rgb[1] = RgbColour(200, 100, 50);
    e.Description[1] = "as read";
    MatchColourToDmc(Pattern, 7);
    EXPECT_EQ(e.BrandCode[1], "CUS");
    // With no floss number to take, the entry's own palette index serves as the number.
    EXPECT_EQ(e.Number[1], "7");
    EXPECT_EQ(e.Symbol, 39);
    EXPECT_EQ(e.SymbolFont, "Arial");
    EXPECT_EQ(e.ChartBrand[1], 253);
    EXPECT_EQ(e.ThreadKind, 254);
    EXPECT_EQ(e.MakerNumber, 254);
    EXPECT_EQ(e.LineName[1], "Unknown Floss");
    EXPECT_EQ(e.Rgb[1], RgbColour(200, 100, 50));
    EXPECT_EQ(e.Description[1], "as read");
}

}  // namespace
