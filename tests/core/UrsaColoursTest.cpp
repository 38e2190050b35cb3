// The colours of X-Stitch Studio files: brand fields from the brand keys, the DMC
// numbers put right, and symbols as characters or through the symbol map.
#include <gtest/gtest.h>

#include <string>

#include "UrsaReaderTest.h"
#include "base/RunError.h"
#include "readers/xstitchstudio/UrsaColours.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

// Each call of Complete resets the pattern and refills the same entry of the global palette, so
// the reference it returns shows the latest case only and must be checked before the next call.
class UrsaColours : public UrsaReaderTest {
protected:
    // Palette entry 1 with the given first thread, completed.
    const ColourEntry& Complete(const std::string& brand, const std::string& number, Integer symbol = 65,
                                Integer variant = 1, const UrsaSymbolMap* map = nullptr) {
        ResetPatternModel(Pattern);
        Pattern.OriginVariant = variant;
        ColourEntry& e = Pattern.Palette[1];
        e.BrandCode[1] = brand;
        e.Number[1] = number;
        e.Description[1] = "as read";
        e.Symbol = symbol;
        CompleteUrsaColour(Pattern, 1, map);
        return e;
    }
};

// For DMC, 0 becomes 310 and 1 becomes Blanc, the one case here whose description changes too. The
// 321 row shows that an ordinary number passes unchanged.
TEST_F(UrsaColours, AKnownBrandTakesItsKeyAndDmcNumbersArePutRight) {
    const struct {
        const char* Number;
        const char* Want;
        const char* Description;
    } cases[] = {{"0", "310", "as read"},
                 {"1", "Blanc", "White"},
                 {"5200", "B5200", "as read"},
                 {"ecru", "Ecru", "as read"},
                 {"321", "321", "as read"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        const ColourEntry& e = Complete("DMC", c.Number);
        EXPECT_EQ(e.Number[1], c.Want);
        EXPECT_EQ(e.Description[1], c.Description);
        EXPECT_EQ(e.BrandCode[1], "DMC");
        EXPECT_EQ(e.Maker[1], "DMC");
        EXPECT_EQ(e.LineName[1], "DMC Stranded Cotton");
        EXPECT_EQ(e.ChartBrand[1], 0);
        EXPECT_EQ(e.ThreadKind, 1);
        EXPECT_EQ(e.MakerNumber, 1);
        EXPECT_EQ(e.SymbolFont, "Ursa Software");
    }
    EXPECT_EQ(Complete("ANC", "228").Maker[1], "Anchor");
}

// An unknown brand, an empty one too, is a custom thread; its number is still
// capitalised, and the DMC numbers are not touched.
TEST_F(UrsaColours, AnUnknownBrandIsACustomThread) {
    for (const char* brand : {"XYZ", ""}) {
        SCOPED_TRACE(brand);
        const ColourEntry& e = Complete(brand, "dark red-brown");
        EXPECT_EQ(e.BrandCode[1], "CUS");
        EXPECT_EQ(e.ChartBrand[1], 253);
        EXPECT_EQ(e.ThreadKind, 254);
        EXPECT_EQ(e.MakerNumber, 254);
        EXPECT_EQ(e.Maker[1], "Unknown");
        EXPECT_EQ(e.LineName[1], GetLangText(0x6110));
        // A letter after a hyphen is capitalised as well as one after a blank.
        EXPECT_EQ(e.Number[1], "Dark Red-Brown");
    }
    EXPECT_EQ(Complete("XYZ", "0").Number[1], "0");
}

TEST_F(UrsaColours, Variant1SymbolsAreCharactersHeldWithinThePrintableRange) {
    // A positive code is held to 32 to 255, so 20 gives 32 and 300 gives 255; zero and negative
    // codes give 0, not 32.
    const struct { Integer Code, Want; } cases[] = {{20, 32}, {300, 255}, {65, 65}, {0, 0}, {-4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(Complete("DMC", "310", c.Code).Symbol, c.Want);
    }
}

TEST_F(UrsaColours, OtherVariantsTranslateSymbolsThroughTheMap) {
    // The pair is character, then file code: code 7 gives character 65, and codes without a pair
    // give a blank, 32.
    WriteSymbolMap({{65, 7}});
    const UrsaSymbolMap map = LoadUrsaSymbolTable();
    const struct { Integer Code, Want; } cases[] = {{7, 65}, {8, 32}, {0, 32}, {255, 32}, {-3, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(Complete("DMC", "310", c.Code, 2, &map).Symbol, c.Want);
    }
    // Code 0 needs a pair of its own here: with the map above, a lookup at 0 and a missing code
    // both give 32.
    WriteSymbolMap({{65, 0}});
    const UrsaSymbolMap zero = LoadUrsaSymbolTable();
    EXPECT_EQ(Complete("DMC", "310", -3, 3, &zero).Symbol, 65);  // a negative code is looked up as 0
    EXPECT_THROW(Complete("DMC", "310", 256, 2, &map), RunError);
    EXPECT_THROW(Complete("DMC", "310", 7, 2, nullptr), RunError);
}

TEST_F(UrsaColours, TheSymbolMapsLaterPairWinsAndAShortMapKeepsThePairsItHolds) {
    WriteSymbolMap({{65, 7}, {66, 7}, {67, 200}});
    UrsaSymbolMap map = LoadUrsaSymbolTable();
    EXPECT_EQ(map[7], 66);
    EXPECT_EQ(map[200], 67);
    EXPECT_EQ(map[8], 32);

    // The pairs (65, 7) and (66, 8), then the tail, after the count.
    const struct {
        const char* What;
        // Two pairs are in the file whatever Count says. Reading stops at the count or at the end
        // of the file, whichever comes first: count 1 leaves code 8 blank, and the lone C of the
        // second case, a character without a code, is dropped.
        int Count;
        const char* Tail;
        Byte Want7, Want8, Want9;
    } cases[] = {{"shorter than its count", 4, "", 65, 66, 32},
                 {"shorter by half a pair", 3, "C", 65, 66, 32},
                 {"a count below its pairs", 1, "", 65, 32, 32},
                 {"a negative count", -1, "", 32, 32, 32}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        std::string table;
        bytes::PutLe16(table, k.Count);
        // The literals are split because a hex escape takes in all the hex digits that follow it:
        // written together, \x07B would be one escape.
        Write("UrsaSmb.tbl", table +
                                 "A\x07"
                                 "B\x08" +
                                 k.Tail);
        map = LoadUrsaSymbolTable();
        EXPECT_EQ(map[7], k.Want7);
        EXPECT_EQ(map[8], k.Want8);
        EXPECT_EQ(map[9], k.Want9);
    }
    // One byte is too short for the 16-bit count; like a missing file, it gives blanks.
    Write("UrsaSmb.tbl", "\x01");
    EXPECT_EQ(LoadUrsaSymbolTable()[0], 32);
    std::filesystem::remove(PathOf("UrsaSmb.tbl"));
    map = LoadUrsaSymbolTable();
    for (Byte c : map) EXPECT_EQ(c, 32);
}

}  // namespace
