// Pattern Maker's brand numbers: codes, makers, lines, the classification
// bytes, the DMC renames and the symbol clean-up.
#include <gtest/gtest.h>

#include <string>

#include "PatternMakerTest.h"
#include "readers/patternmaker/BrandTable.h"
#include "viewer/shell/ShellState.h"

namespace {

using PatternMakerBrands = PatternMakerTest;

// Each row goes through SetPatternMakerBrand alone, on palette entry 7 and slot 2, and the results
// are read back from the same entry. A row therefore covers the brand lookup, the number and
// description changes, and the two classification bytes together.
TEST_F(PatternMakerBrands, BrandRowsAndRenames) {
    struct Case {
        int Brand;
        const char* Number;
        const char* Code;
        const char* Maker;
        std::string Line;  // empty: the unknown-brand text
        int Kind, MakerNumber;
        const char* NumberAfter;
        const char* DescriptionAfter;
    };
    // A rename depends on the brand and the number together: "98" becomes "Ecru" for brand 86 but
    // stays "98" for brand 63. Brand 0 turns three spellings into "Blanc" and also replaces the
    // description. Elsewhere only the letter case changes, as in "ab-cd" to "Ab-Cd".
    const Case cases[] = {
        {0, "1", "DMC", "DMC", "DMC Stranded Cotton", 1, 1, "Blanc", "White"},
        {0, "WHITE", "DMC", "DMC", "DMC Stranded Cotton", 1, 1, "Blanc", "White"},
        {0, "0", "DMC", "DMC", "DMC Stranded Cotton", 1, 1, "Blanc", "White"},
        {86, "98", "DMC", "DMC", "DMC Tapestry Wool", 2, 1, "Ecru", "kept"},
        {63, "98", "DMR", "DMC", "DMC Rayon", 10, 1, "98", "kept"},
        {1, "white", "ANC", "Anchor", "Anchor", 1, 2, "White", "kept"},
        {3, "ab-cd", "JPC", "J&P Coats", "J&P Coats", 1, 3, "Ab-Cd", "kept"},
        {31, "4097", "AVS", "Au ver \xE0 soie", "Au Ver A Soie, Soie d'Alger", 26, 29, "4097", "kept"},
        {49, "002", "KRR", "Kreinik", "Kreinik Ribbon, 1/8\"", 192, 27, "002", "kept"},
        {50, "002", "KRR", "Kreinik", "Kreinik Ribbon, 1/16\"", 193, 27, "002", "kept"},
        {87, "1", "THG", "Thread Gatherer", "Thread Gatherer Silk'n Colors", 254, 254, "1", "kept"},
        {88, "x", "COP", "Crescent Colours", "Crescent Colours", 254, 254, "X", "kept"},
        {206, "1", "MHM", "Mill Hill", "Mill Hill Beads (Magnifica)", 254, 23, "1", "kept"},
        {229, "1", "CUS", "Unknown", "Custom Bead", 254, 254, "1", "kept"},
        {251, "1", "CUS", "Unknown", "Generic Colour", 251, 251, "1", "kept"},
        {253, "1", "CUS", "Unknown", "Custom Thread", 254, 254, "1", "kept"},
        {100, "1", "CUS", "Unknown", "", 254, 254, "1", "kept"},
        {5, "1", "CUS", "Unknown", "", 254, 254, "1", "kept"},
        {252, "1", "CUS", "Unknown", "", 254, 254, "1", "kept"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Brand);
        // Without the reset, a field that the call leaves alone would still hold the previous
        // row's value and could pass by accident.
        ResetPatternModel(Pattern);
        ColourEntry& e = Pattern.Palette[7];
        e.ChartBrand[2] = static_cast<Byte>(k.Brand);
        e.Number[2] = k.Number;
        e.Description[2] = "kept";
        SetPatternMakerBrand(Pattern, 7, 2);
        EXPECT_EQ(e.BrandCode[2], k.Code);
        EXPECT_EQ(e.Maker[2], k.Maker);
        EXPECT_EQ(e.LineName[2], k.Line.empty() ? GetLangText(0x6110) : k.Line);
        EXPECT_EQ(e.ThreadKind, k.Kind);
        EXPECT_EQ(e.MakerNumber, k.MakerNumber);
        EXPECT_EQ(e.Number[2], k.NumberAfter);
        EXPECT_EQ(e.Description[2], k.DescriptionAfter);
        // Slot 1 must stay empty, because the call may write only the slot it was given.
        EXPECT_EQ(e.BrandCode[1], "");
    }
    // The rows compare with the looked-up text, so its wording is pinned once here.
    EXPECT_EQ(GetLangText(0x6110), "Unknown brand");
}

TEST_F(PatternMakerBrands, SymbolOutsideAByteBecomesZero) {
    // The range 0 to 255 is kept with both ends included; 300 becomes 0, not its low byte 44.
    const struct { Integer Symbol, After; } cases[] = {{300, 0}, {-1, 0}, {255, 255}, {0, 0}, {65, 65}};
    for (const auto& k : cases) {
        Pattern.Palette[1].Symbol = k.Symbol;
        SetPatternMakerBrand(Pattern, 1, 1);
        EXPECT_EQ(Pattern.Palette[1].Symbol, k.After) << k.Symbol;
    }
}

// Both slots share one ThreadKind and one MakerNumber. Brand 1 in slot 1 first gives maker 2, then
// brand 0 in slot 2 overwrites it with 1, while the code text of slot 1 survives. Swapping the two
// calls would change the result.
TEST_F(PatternMakerBrands, TheSlotHandledLastSetsKindAndMaker) {
    ColourEntry& e = Pattern.Palette[3];
    e.ChartBrand[1] = 1;
    e.ChartBrand[2] = 0;
    SetPatternMakerBrand(Pattern, 3, 1);
    EXPECT_EQ(e.MakerNumber, 2);
    SetPatternMakerBrand(Pattern, 3, 2);
    EXPECT_EQ(e.ThreadKind, 1);
    EXPECT_EQ(e.MakerNumber, 1);
    EXPECT_EQ(e.BrandCode[1], "ANC");
}

}  // namespace
