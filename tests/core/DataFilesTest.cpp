// The data files that the build puts beside the program (bin/Languages and bin/Floss),
// loaded with the program's own loaders.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "SavedThreadTables.h"
#include "services/AppPaths.h"
#include "services/LangIds.h"
#include "services/Settings.h"
#include "services/ThreadTables.h"
#include "services/Language.h"

namespace {

// The cast to 16 bits comes first because a negative id would otherwise widen to eight hex digits
// and overrun the four-digit form. Short ids are padded, so 0x0FFF gives "0FFF".
std::string HexId(Integer id) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(static_cast<uint16_t>(id)));
    return digits;
}

// Points the run's folders at the build's bin folder for the test, and back afterwards.
class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        // These are globals that outlive the test, so their values are kept before the lines below
        // replace them.
        savedLanguageFolder_ = LanguageFolder;
        savedFlossFolder_ = FlossFolder;
        savedDmcFls1Path_ = DmcFls1Path;
        savedDmcFls3Path_ = DmcFls3Path;
        savedLanguage_ = CurrentLanguage;
        LanguageFolder = std::string(KQV_BIN_DIR) + "/Languages";
        FlossFolder = std::string(KQV_BIN_DIR) + "/Floss";
        // The two table paths are variables of their own and do not follow a change of
        // FlossFolder, so they are set here too.
        DmcFls1Path = FlossFolder + "/DmcFls1.tbl";
        DmcFls3Path = FlossFolder + "/DmcFls3.tbl";
        // Tables stay loaded for a run; let this test load the shipped ones.
        FlossTableLoaded = false;
        BrandTablesLoaded = false;
        AcadColoursLoaded = false;
        // Cleared so that the tests' ASSERT_TRUE on these flags proves a load in this test; a true
        // left by an earlier one would pass without reading a file.
        DmcFls3Present = false;
    }
    // Puts back the paths and the language only. The load flags that SetUp cleared are not touched
    // here.
    void TearDown() override {
        LanguageFolder = savedLanguageFolder_;
        FlossFolder = savedFlossFolder_;
        DmcFls1Path = savedDmcFls1Path_;
        DmcFls3Path = savedDmcFls3Path_;
        CurrentLanguage = savedLanguage_;
    }

    // Reads from FlossFolder as it stands at the call, so it needs SetUp to have run. Binary mode
    // keeps the bytes unchanged, and a file that cannot be opened gives an empty string, which the
    // callers' size checks then reject.
    static std::string FileBytes(const std::string& name) {
        std::ifstream in(FlossFolder + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string savedLanguageFolder_, savedFlossFolder_, savedDmcFls1Path_, savedDmcFls3Path_, savedLanguage_;
    // As a member it is constructed before SetUp clears the flags and destroyed after TearDown has
    // run.
    SavedThreadTables savedTables_;
};

// Low byte first: the bytes E9 01 give 489. The casts to uint8_t matter where char is signed,
// since a low byte above 7F would otherwise extend its sign over the high byte. Reading past the
// end throws, because at() checks its index.
int Int16At(const std::string& bytes, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes.at(at)) | static_cast<uint8_t>(bytes.at(at + 1)) << 8);
}

// Red sits in the lowest byte and blue in the highest: Rgb(171, 2, 73) is 171 + 512 + 4784128 =
// 4784811.
Long Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

using EnglishTexts = ShippedData;

TEST_F(EnglishTexts, HoldsEveryTextTheProgramAsksFor) {
    CurrentLanguage = "English";
    LoadLanguage();
    ASSERT_EQ(LanguageFileMissing, False);
    // A missing entry is recognised by the id coming back as hex digits with a question mark, such
    // as "6103?".
    for (Integer id : UsedLangIds)
        EXPECT_NE(GetLangText(id), HexId(id) + "?") << "no entry " << HexId(id) << " in English.lng";
}

TEST_F(EnglishTexts, NamesNoIdentifierTwice) {
    CurrentLanguage = "English";
    LoadLanguage();
    // Entries count from 1, and the loop below starts at 2, so with fewer than two it would check
    // nothing and still pass.
    ASSERT_GT(LangEntryCount, 1);
    // Strictly rising ids rule out duplicates anywhere in the list, although only neighbours are
    // compared.
    for (Integer k = 2; k <= LangEntryCount; ++k)
        EXPECT_LT(LangEntries[k - 1].Id, LangEntries[k].Id) << "entry " << HexId(LangEntries[k].Id);
}

TEST_F(EnglishTexts, ParametersAndChoicesGoWhereTheCallersPutThem) {
    CurrentLanguage = "English";
    LoadLanguage();
    struct Case {
        Integer id;
        std::string p1, p2, expected;
    };
    // Numbers arrive with a leading blank that the finished text must not show: " 120" and " 80"
    // give "120 x 80 stitches". The same entry 0x6103 must choose the singular for " 1" and the
    // plural for " 12".
    const Case cases[] = {
        {0x6103, " 1", "", "1 colour"},
        {0x6103, " 12", "", "12 colours"},
        {0x6102, " 120", " 80", "120 x 80 stitches"},
        {0x6001, "PCStitch\xAE", "", "PCStitch\xAE pattern"},
        {0x7501, "Melvanor", "v1.09->1.11", "Melvanor pattern (v1.09->1.11)"},
        {0x7603, "42", "", "Reading... 42%"},
        {0x6106, "3", "", "Note 3"},
        {0x7101, "", "", "Quit"},
        {0x0FFF, "", "", "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetLangText(c.id, c.p1, c.p2), c.expected) << HexId(c.id);

    // The update question spans several lines and keeps its empty lines.
    EXPECT_EQ(GetLangText(0x72FF, "1.06.00", "1.07.00", "notes", "\xABsetup.exe\xBB"),
              "This is version 1.06.00 of Korvalenta Vivaz Duru.\nVersion 1.07.00 is available.\n\nnotes\n\n"
              "Download the setup program \xABsetup.exe\xBB now? It is verified and shown in its folder; "
              "nothing is started.");
}

// Texts that the program asks for without parameters, or with parameters that are
// empty, must not show a parameter mark: an empty parameter leaves it in the text.
TEST_F(EnglishTexts, TextsAskedWithoutParametersHoldNoParameterMark) {
    CurrentLanguage = "English";
    LoadLanguage();
    for (Integer id : {0x60FF, 0x6110, 0x6116, 0x20FE, 0x20FF, 0x2005, 0x2006, 0x2007, 0x7301, 0x7324, 0x731D,
                       0x7326, 0x7337, 0x7343, 0x7346, 0x72FE, 0x7508, 0x750C, 0x7510})
        EXPECT_EQ(GetLangText(static_cast<Integer>(id)).find('%'), std::string::npos) << HexId(id);
}

using ThreadTableFiles = ShippedData;

TEST_F(ThreadTableFiles, DmcFlossesAreFoundByNumberWithTheirDescriptions) {
    LoadFlossTables();
    ASSERT_TRUE(FlossTableLoaded);
    EXPECT_EQ(FlossCount, 489);
    EXPECT_EQ(FlossMatchCount, 489);
    struct Case {
        const char* number;
        Long rgb;
        const char* description;
    };
    const Case cases[] = {
        {"310", Rgb(0, 0, 0), "Black"},
        {"Blanc", Rgb(252, 251, 248), "White"},
        {"B5200", Rgb(255, 255, 255), "Snow White"},
        {"Ecru", Rgb(240, 234, 218), "Ecru"},
        {"150", Rgb(171, 2, 73), "Dusty Rose Ultra Very Dark"},
        {"3866", Rgb(250, 246, 240), "Mocha Brown Ultra Very Light"},
        // The newer colours 01 to 35 are numbered without a leading zero ...
        {"1", Rgb(227, 227, 230), "White Tin"},
        // ... and 02 to 04 have no description: codes 2 to 4 name Blanc, B5200 and Ecru.
        {"2", Rgb(215, 215, 216), ""},
    };
    for (const Case& c : cases) {
        // The search covers positions 1 to FlossCount and gives 0 when the number is absent. The
        // assertion stops the test there, so that element 0 is not compared as if it were a floss.
        const Integer k = FindInSortedTable(SearchFloss, c.number, 1, FlossCount);
        ASSERT_NE(k, 0) << c.number;
        EXPECT_EQ(Flosses[k].Number, c.number);
        EXPECT_EQ(Flosses[k].Column[2], c.rgb) << c.number;
        EXPECT_EQ(FlossDescriptions[k], c.description) << c.number;
    }
    // Near misses of numbers that exist: "01" is stored as "1", "3100" begins with 310, and
    // "blanc" differs from "Blanc" only in case.
    for (const char* absent : {"01", "36", "3100", "blanc", ""})
        EXPECT_EQ(FindInSortedTable(SearchFloss, absent, 1, FlossCount), 0) << absent;
}

TEST_F(ThreadTableFiles, DmcFlossesAreOrderedByColour) {
    LoadFlossTables();
    ASSERT_TRUE(FlossTableLoaded);
    // Builds a text key for the floss at place k of the colour order. Padding to eight digits
    // makes text order agree with numeric order, as the largest colour, 16777215, has eight;
    // unpadded, "9" would come after it.
    auto colourKey = [](Integer k) {
        char text[16];
        std::snprintf(text, sizeof text, "%08ld", static_cast<long>(Flosses[FlossIndex[k][1]].Column[2]));
        return std::string(text);
    };
    // Neighbours may be equal, since two flosses can share a colour.
    for (Integer k = 2; k <= FlossCount; ++k) EXPECT_LE(CompareKeys(colourKey(k - 1), colourKey(k)), 0);
    // Black comes first and white (B5200) last.
    EXPECT_EQ(Flosses[FlossIndex[1][1]].Number, "310");
    // B5200 is Rgb(255, 255, 255), the largest value possible. Blue weighs most in these numbers,
    // so the order goes by blue, then green, then red, not by brightness.
    EXPECT_EQ(Flosses[FlossIndex[FlossCount][1]].Number, "B5200");
}

TEST_F(ThreadTableFiles, BrandTablesHoldTheAnchorAndMadeiraThreads) {
    LoadBrandTables();
    ASSERT_TRUE(BrandTablesLoaded);
    // Counts and threads are held by table index, not by search kind, so the kind is translated
    // first; FindInSortedTable takes the kind itself.
    const int anchor = BrandTableOfKind(SearchAnchor);
    const int madeira = BrandTableOfKind(SearchMadeira);
    EXPECT_EQ(BrandTableCounts[anchor], 445);
    EXPECT_EQ(BrandTableCounts[madeira], 366);  // Black, Ecru and White have no thread number
    // No threads are expected for these brands, so their tables must stay empty after loading.
    for (Integer kind : {SearchJpc, SearchAnw, SearchDml, SearchApp, SearchRaj})
        EXPECT_EQ(BrandTableCounts[BrandTableOfKind(kind)], 0) << kind;

    struct Case {
        Integer kind;
        const char* number;
        const char* description;
    };
    const Case cases[] = {
        {SearchAnchor, "403", "Black"},          {SearchAnchor, "1", "Snow White"},
        {SearchAnchor, "10", "Salmon - MED"},    {SearchAnchor, "9575", "Brick - MED LT"},
        {SearchMadeira, "101", "Lemon - VY LT"}, {SearchMadeira, "1001", "Antique Blue - VY LT"},
    };
    for (const Case& c : cases) {
        const int t = BrandTableOfKind(c.kind);
        const Integer k = FindInSortedTable(c.kind, c.number, 1, BrandTableCounts[t]);
        ASSERT_NE(k, 0) << c.number;
        EXPECT_EQ(BrandTables[t][k].Number, c.number);
        EXPECT_EQ(BrandTables[t][k].Description, c.description);
    }
    // The key is the thread number, so a description such as "White" finds nothing.
    EXPECT_EQ(FindInSortedTable(SearchMadeira, "White", 1, BrandTableCounts[madeira]), 0);
}

TEST_F(ThreadTableFiles, BrandKeysCoverEveryBrandTheReadersLookUp) {
    LoadPaletteKeys();
    // Without the key file there is still one built-in key, "DMC", so a count above 1 shows that
    // the shipped file was read.
    ASSERT_GT(PaletteKeyCount, 1);
    // The brands of Pattern Maker charts, of the other chart readers and of the
    // machine-embroidery readers.
    for (const char* code :
         {"DMC", "ANC", "MAD", "JPC", "CAR", "ROB", "SUL", "BRO", "JAN", "MET", "KBF", "KBR", "KRC", "ETE",
          "WDW", "TGA", "AVS", "NEE", "GIN", "KRR", "KRJ", "KRM", "KRS", "ISA", "DMR", "ARC", "DAN", "MAR",
          "FUF", "KIN", "OLW", "RGA", "PIX", "NEP", "COP", "THG", "MHG", "MHA", "MHE", "MHF", "MHC", "MHP",
          "MHM", "CUS", "ANW", "APP", "RAJ", "DML", "KRE", "MHB", "BRP", "HUS", "MMG", "RAR", "RAP"})
        EXPECT_NE(FindInSortedTable(SearchPaletteKey, code, 1, PaletteKeyCount), 0) << code;

    struct Case {
        const char* code;
        int chartBrand, threadKind, makerNumber;
        const char* line;
        const char* shortName;
    };
    // CUS and JAN share thread kind and maker number 254 and are told apart here by chart brand
    // and names.
    const Case cases[] = {
        {"DMC", 0, 1, 1, "DMC Stranded Cotton", "DMC"},
        {"KRR", 49, 192, 27, "Kreinik Ribbon, 1/8\"", "Kreinik"},
        {"AVS", 31, 26, 29, "Au Ver A Soie, Soie d'Alger", "Au ver \xE0 soie"},
        {"CUS", 253, 254, 254, "Custom Thread", "Unknown"},
        {"JAN", 10, 254, 254, "Janome", "Janome"},
    };
    for (const Case& c : cases) {
        const Integer k = FindInSortedTable(SearchPaletteKey, c.code, 1, PaletteKeyCount);
        ASSERT_NE(k, 0) << c.code;
        const PaletteKey& key = PaletteKeys[k];
        EXPECT_EQ(key.Code, c.code);
        EXPECT_EQ(key.ChartBrand, c.chartBrand) << c.code;
        EXPECT_EQ(key.ThreadKind, c.threadKind) << c.code;
        EXPECT_EQ(key.MakerNumber, c.makerNumber) << c.code;
        EXPECT_EQ(key.LineName, c.line);
        EXPECT_EQ(key.ShortName, c.shortName);
    }
    // Codes are matched with their case: "DMC" is found above, "dmc" is not.
    EXPECT_EQ(FindInSortedTable(SearchPaletteKey, "dmc", 1, PaletteKeyCount), 0);
}

TEST_F(ThreadTableFiles, AutoCadColoursFollowTheColourIndex) {
    LoadAcadColours();
    ASSERT_TRUE(AcadColoursLoaded);
    // 255 records of 4 bytes make 1020 bytes, one record for each of the indexes 1 to 255.
    EXPECT_EQ(FileBytes("AcadFls1.tbl").size(), 255u * 4);
    EXPECT_EQ(AcadColours[1], Rgb(255, 0, 0));
    EXPECT_EQ(AcadColours[5], Rgb(0, 0, 255));
    EXPECT_EQ(AcadColours[7], Rgb(255, 255, 255));
}

// The Stitch program table: a count n, then records 0 to n of 40 bytes (colour,
// number in 5 blank-padded bytes, name in 31).
TEST_F(ThreadTableFiles, StitchProgramTableHoldsEveryDmcFloss) {
    CheckDmcFls3Table();
    ASSERT_TRUE(DmcFls3Present);
    // This is the number of the last record, not how many there are: records 0 to 488 make 489, as
    // many as the floss table holds.
    EXPECT_EQ(DmcFls3Count, 488);
    const std::string bytes = FileBytes("DmcFls3.tbl");
    // With a count of 488 this is 2 + 40 * 489 = 19562 bytes. It must hold before records are cut
    // out, since substr throws when it starts past the end.
    ASSERT_EQ(bytes.size(), 2u + 40u * (DmcFls3Count + 1));
    // Skips the 2-byte count: record 0 starts at byte 2, record 1 at byte 42.
    auto record = [&](int i) { return bytes.substr(2 + 40 * i, 40); };
    // "Blanc" fills its 5-byte field, so the name follows without a blank; "White" and 26 blanks
    // make up the 31 bytes.
    EXPECT_EQ(record(0).substr(4), "BlancWhite" + std::string(26, ' '));
    bool found310 = false;
    for (int i = 0; i <= DmcFls3Count; ++i) {
        // Compares the whole padded field, so that a longer number beginning with 310 does not
        // match.
        if (record(i).substr(4, 5) != "310  ") continue;
        found310 = true;
        EXPECT_EQ(record(i).substr(0, 4), std::string(4, '\0'));
        EXPECT_EQ(record(i).substr(9), "Black" + std::string(26, ' '));
    }
    // Without this flag the test would pass even if no record had the number 310.
    EXPECT_TRUE(found310);
}

// The symbol map: a count of pairs (character, symbol code); every printable code
// is drawn as itself.
TEST_F(ThreadTableFiles, SymbolMapDrawsPrintableCodesAsThemselves) {
    const std::string bytes = FileBytes("UrsaSmb.tbl");
    ASSERT_GE(bytes.size(), 2u);
    const int pairs = Int16At(bytes, 0);
    // Ensures that the pairs read below lie within the file: n pairs take 2n bytes after the
    // 2-byte count.
    ASSERT_EQ(bytes.size(), 2u + 2u * pairs);
    int map[256];
    // Codes that no pair names keep the blank, 32.
    for (int& m : map) m = 32;
    // The table is turned round, from symbol code to character: pair i has its character at byte 2
    // + 2i and its code at 3 + 2i. The casts keep codes above 127 from becoming negative indexes.
    for (int i = 0; i < pairs; ++i)
        map[static_cast<uint8_t>(bytes[3 + 2 * i])] = static_cast<uint8_t>(bytes[2 + 2 * i]);
    EXPECT_EQ(map[0], 32);
    EXPECT_EQ(map[32], 32);
    EXPECT_EQ(map[33], 33);
    EXPECT_EQ(map[65], 65);
    EXPECT_EQ(map[255], 255);
}

}  // namespace
