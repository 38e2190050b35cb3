// The code tables of StitchCraft charts: fabric names, thread descriptions from
// the shipped thread tables, brand decoding with its defaults, and symbols.
#include <gtest/gtest.h>

#include <string>

#include "ShippedTablesTest.h"
#include "base/RunError.h"
#include "readers/stitchcraft/CodeTables.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

// Checks how the numbers stored in a StitchCraft chart turn into names, thread descriptions and
// symbols. Colour prepares palette entry 1 with a brand, a product, a number and a symbol word; a
// decoding function then works on that same entry in Pattern, and the test reads the result
// through the reference Colour returned. The expected texts come from the shipped thread tables,
// the language texts and fixed defaults.
class StitchCraftCodes : public ShippedTablesTest {
protected:
    ColourEntry& Colour(int brand, int product, const std::string& number = "", Integer symbolWord = 0x4E41) {
        ColourEntry& e = Pattern.Palette[1];
        // Copying an entry these tests leave alone wipes what the case before decoded. Without it,
        // a field the decoder failed to set could still hold the right text from earlier.
        e = Pattern.Palette[5];  // as the reset leaves it
        e.MakerNumber = static_cast<Byte>(brand);
        e.ThreadKind = static_cast<Byte>(product);
        e.Number[1] = number;
        e.Symbol = symbolWord;
        return e;
    }
};

// The first number picks the maker and the second the fabric, joined with a blank. Each has its
// own fallback: maker 0 takes a language text, fabric 99 gives Aida.
TEST_F(StitchCraftCodes, FabricNames) {
    EXPECT_EQ(GetStitchCraftFabricName(121, 17), "Zweigart Aida");
    EXPECT_EQ(GetStitchCraftFabricName(200, 0), "Generic Unknown Type");
    EXPECT_EQ(GetStitchCraftFabricName(0, 99), GetLangText(0x6110) + " Aida");
    EXPECT_EQ(GetStitchCraftFabricName(164, 31), "Vaupel & Heilenback Belfast Linen");
    EXPECT_EQ(GetStitchCraftFabricName(111, 251), "Generic Evenweave");
}

TEST_F(StitchCraftCodes, Brands) {
    struct Case {
        int brand, product;
        const char* brandCode;
        int chartBrand;
        const char *maker, *line;
    };
    // The product can change the code and chart brand within one maker: DMC product 10 gives DMR
    // and 63. An unknown product keeps the maker but gets "Unknown Floss", and an unknown maker
    // gives CUS and 253. Accented letters are single bytes, and one literal is split because an
    // "e" right after \xE9 would be read as another hex digit.
    const Case cases[] = {
        {1, 1, "DMC", 0, "DMC", "DMC Stranded Cotton"},
        {1, 99, "DMC", 0, "DMC", "Unknown Floss"},
        {1, 2, "DMC", 86, "DMC", "DMC Tapestry Wool"},
        {1, 10, "DMR", 63, "DMC", "DMC Rayon"},
        {1, 118, "DLE", 0, "DMC", "DMC Light Effects"},
        {2, 45, "ANC", 1, "Anchor", "Anchor Metallic - Lam\xE9"},
        {23, 201, "MHG", 200, "Mill Hill", "Mill Hill Beads (Glass)"},
        {23, 210, "CUS", 253, "Mill Hill", "Unknown Floss"},
        {27, 192, "KRR", 49, "Kreinik", "Kreinik Ribbon, 1/8\""},
        {29, 29, "AVS", 31, "Au ver \xE0 soie",
         "Au Ver A Soie, Soie Perl\xE9"
         "e"},
        {31, 141, "VAU", 253, "Vaupel & Heilenbeck", "Vaupel & Heilenbeck Linen Thread"},
        {35, 1, "CAR", 4, "Caron Collection", "Caron Collection"},
        {36, 137, "RGB", 81, "Rainbow Gallery", "Rainbow Gallery (Petite Treasure Braid)"},
        {36, 5, "RGA", 81, "Rainbow Gallery", "Rainbow Gallery"},
        {41, 169, "ETE", 60, "Eterna", "Eterna Silk Stranded"},
        {41, 1, "ETE", 253, "Eterna", "Unknown Floss"},
        {16, 1, "CUS", 253, "", "Unknown Floss"},
        {0, 0, "CUS", 253, "", "Unknown Floss"},
        {251, 3, "CUS", 251, "Unknown", "Generic Colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.brand) + "/" + std::to_string(c.product));
        ColourEntry& e = Colour(c.brand, c.product);
        DecodeStitchCraftBrand(Pattern, 1);
        EXPECT_EQ(e.BrandCode[1], c.brandCode);
        EXPECT_EQ(e.ChartBrand[1], c.chartBrand);
        EXPECT_EQ(e.Maker[1], c.maker);
        EXPECT_EQ(e.LineName[1], c.line);
        EXPECT_EQ(e.SymbolFont, "Arial");
        // Decoding must leave the two stored numbers as they were; it only adds names and codes
        // beside them.
        EXPECT_EQ(e.MakerNumber, c.brand);
        EXPECT_EQ(e.ThreadKind, c.product);
    }
    // Kept out of the table because its line name is a language text, looked up at run time.
    ColourEntry& custom = Colour(254, 0);
    DecodeStitchCraftBrand(Pattern, 1);
    EXPECT_EQ(custom.LineName[1], GetLangText(0x6110));
    EXPECT_EQ(custom.Maker[1], "Unknown");
}

TEST_F(StitchCraftCodes, Symbols) {
    // The symbol is the word less 19968, held within 33 to 255: 20033 gives 65, 20500 would give
    // 532 and becomes 255, and 0 falls below and becomes 33.
    const std::pair<Integer, Integer> cases[] = {{20033, 65},
                                                 {0, 33},
                                                 {20500, 255},
                                                 {19968 + 33, 33},
                                                 {-12800, 33}};
    for (auto [word, symbol] : cases) {
        Colour(1, 1, "", word);
        DecodeStitchCraftBrand(Pattern, 1);
        EXPECT_EQ(Pattern.Palette[1].Symbol, symbol) << word;
    }
    // One below the last case above: -12801 - 19968 is -32769, which no longer fits a signed
    // 16-bit number, so the decoder throws. -12800 gives -32768 and still fits.
    Colour(1, 1, "", -12801);
    EXPECT_THROW(DecodeStitchCraftBrand(Pattern, 1), RunError);
}

TEST_F(StitchCraftCodes, ThreadDescriptions) {
    struct Case {
        int brand, product;
        const char *number, *wantNumber, *description;
    };
    // The lookup may rewrite the number too: "blanc" becomes "Blanc", Anchor's "White" becomes "1"
    // and "L0" becomes "LEcru" even though no description is found. Products without a lookup keep
    // the number as typed.
    const Case cases[] = {
        {1, 1, "310", "310", "Black"},
        {1, 1, "blanc", "Blanc", "White"},
        {1, 1, "9999", "9999", "No Description"},
        {1, 116, "ecru", "Ecru", "Ecru"},
        {1, 141, "L0", "LEcru", "No Description"},
        {1, 7, "blanc", "blanc", "No Description"},  // no lookup for other DMC products
        {2, 1, "White", "1", "Snow White"},
        {2, 1, "310", "310", "Topaz - VY DK"},
        {2, 2, "310", "310", "No Description"},
        {2, 7, "310", "310", "No Description"},
        {6, 4, "101", "101", "Lemon - VY LT"},
        {16, 1, "310", "310", "No Description"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.brand) + "/" + std::to_string(c.product) + " " + c.number);
        ColourEntry& e = Colour(c.brand, c.product, c.number);
        GetStitchCraftThreadDescription(Pattern, 1);
        EXPECT_EQ(e.Number[1], c.wantNumber);
        EXPECT_EQ(e.Description[1], c.description);
    }
}

TEST_F(StitchCraftCodes, DmcDescriptionsWithoutTheFlossTable) {
    // White is still found for "blanc", so that description does not come from the floss table,
    // while 310 needs the table and gets the default.
    FlossTableLoaded = false;
    ColourEntry& e = Colour(1, 1, "blanc");
    GetStitchCraftThreadDescription(Pattern, 1);
    EXPECT_EQ(e.Description[1], "White");
    // Refers to the same palette entry as e and resets it, so e had to be checked first.
    ColourEntry& black = Colour(1, 1, "310");
    GetStitchCraftThreadDescription(Pattern, 1);
    EXPECT_EQ(black.Description[1], "No Description");
}

}  // namespace
