// Melvanor colour codes against the floss tables the program ships: number texts,
// descriptions, colours and the brand of a palette entry.
#include <gtest/gtest.h>

#include <string>

#include "MelvanorFixture.h"
#include "readers/melvanor/ColourCodes.h"
#include "viewer/shell/ShellState.h"

namespace {

using MelvanorColours = MelvanorTest;

// The number text does not need the floss table: 8322 and 0 get one though neither floss is found,
// and then have the unknown text and colour 0. Codes from -1 to -17 name fabric colours and get
// the unknown text too.
TEST_F(MelvanorColours, CodesGiveNumberDescriptionAndColour) {
    struct Case {
        Integer Code;
        const char* Number;
        const char* Description;
        Long Rgb;
    };
    const Case cases[] = {
        {666, "666", "Bright Red", Rgb(227, 29, 66)},
        {310, "310", "Black", 0},
        {2, "Blanc", "White", Rgb(252, 251, 248)},
        {3, "B5200", "Snow White", Rgb(255, 255, 255)},
        {4, "Ecru", "Ecru", Rgb(240, 234, 218)},
        {8322, "E130", "Unknown Floss Number", 0},  // not among the flosses shipped
        {0, "0", "Unknown Floss Number", 0},
        {-1, "Erased", "Unknown Floss Number", 0},
        {-2, "White", "Unknown Floss Number", Rgb(230, 230, 230)},
        {-9, "Black", "Unknown Floss Number", Rgb(90, 90, 90)},
        {-17, "Bright blue", "Unknown Floss Number", Rgb(201, 227, 240)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(GetMelvanorFlossNumber(c.Code), c.Number);
        EXPECT_EQ(GetMelvanorFlossDescription(c.Code), c.Description);
        EXPECT_EQ(GetMelvanorFlossRgb(Pattern, c.Code, 2), c.Rgb);
    }
    EXPECT_THROW(GetMelvanorFlossNumber(-18), RunError);  // no fabric colour
    // 666 is a known floss, so these two throw because of the last argument: 0 and 6 lie outside
    // its range.
    EXPECT_THROW(GetMelvanorFlossRgb(Pattern, 666, 6), RunError);
    EXPECT_THROW(GetMelvanorFlossRgb(Pattern, 666, 0), RunError);
}

// The default colour is the fabric colour at 40 %.
TEST_F(MelvanorColours, DefaultColourFollowsTheFabric) {
    EXPECT_EQ(GetMelvanorFlossNumber(1), "Default");
    EXPECT_EQ(GetMelvanorFlossDescription(1), "Default Colour");
    // Palette entry 0 is the fabric. Its colour is looked up at the time of the call, so it has to
    // be set first: 90 * 0.4 = 36 and 255 * 0.4 = 102 for each component.
    Pattern.Palette[0].Rgb[1] = Rgb(90, 90, 90);
    EXPECT_EQ(GetMelvanorFlossRgb(Pattern, 1, 2), Rgb(36, 36, 36));
    Pattern.Palette[0].Rgb[1] = Rgb(255, 255, 255);
    EXPECT_EQ(GetMelvanorFlossRgb(Pattern, 1, 2), Rgb(102, 102, 102));
}

TEST_F(MelvanorColours, WithoutTheFlossTableNothingIsFound) {
    // Clearing the flag is enough to switch the lookup off: 666 falls back to the unknown text and
    // to 0, while the text of code 2 does not depend on the table.
    FlossTableLoaded = false;
    EXPECT_EQ(GetMelvanorFlossDescription(666), "Unknown Floss Number");
    EXPECT_EQ(GetMelvanorFlossRgb(Pattern, 666, 2), 0);
    EXPECT_EQ(GetMelvanorFlossDescription(2), "White");
}

TEST_F(MelvanorColours, BrandFollowsTheNumberText) {
    struct Case {
        const char* Number;
        const char* Brand;
        const char* Line;
        Byte Kind, ChartBrand, MakerNumber;
    };
    const Case cases[] = {
        {"310", "DMC", "DMC Stranded Cotton", 1, 0, 1},
        {"Default", "CUS", "No Associated Brand", 251, 251, 251},
        {"E130", "DLE", "DMC Light Effects", 254, 0, 1},
        {"60", "DMC", "DMC Variegated", 1, 0, 1},
        {"4050", "DCV", "DMC Color Variations", 254, 0, 1},
        {"5282", "DMM", "DMC Metallic", 254, 0, 1},
        {"5200", "DMC", "DMC Stranded Cotton", 1, 0, 1},
        {"Blanc", "DMC", "DMC Stranded Cotton", 1, 0, 1},
        {"Ecru", "DMC", "DMC Stranded Cotton", 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        // The reset keeps brand fields left by the case before from passing for results of this
        // one.
        ResetPatternModel(Pattern);
        Pattern.Palette[4].Number[1] = c.Number;
        SetMelvanorColourBrand(Pattern, 4);
        const ColourEntry& e = Pattern.Palette[4];
        EXPECT_EQ(e.BrandCode[1], c.Brand);
        EXPECT_EQ(e.LineName[1], c.Line);
        EXPECT_EQ(e.ThreadKind, c.Kind);
        EXPECT_EQ(e.ChartBrand[1], c.ChartBrand);
        EXPECT_EQ(e.MakerNumber, c.MakerNumber);
        // The maker's name is DMC even for Default, whose maker number is 251.
        EXPECT_EQ(e.Maker[1], "DMC");
        EXPECT_EQ(e.SymbolFont, "Arial");
    }
}

TEST_F(MelvanorColours, SymbolMovesIntoThePrintableRange) {
    struct Case {
        Integer Symbol, Want;
    };
    // 32 is added and the sum held at 255: 1 + 32 = 33, 65 + 32 = 97, and 240 + 32 = 272 becomes
    // 255. 0 stays 0. The call changes the field in place, so it is set anew for each case.
    for (const Case c : {Case{1, 33}, Case{240, 255}, Case{0, 0}, Case{65, 97}}) {
        Pattern.Palette[1].Symbol = c.Symbol;
        SetMelvanorColourBrand(Pattern, 1);
        EXPECT_EQ(Pattern.Palette[1].Symbol, c.Want) << c.Symbol;
    }
}

}  // namespace
