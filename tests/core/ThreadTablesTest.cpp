/*
 * Builds small table files in a scratch folder, runs the thread table loaders on them and checks
 * the global tables and the searches over them. Records stay in file order, and a separate index
 * gives the sorted order, so FindInSortedTable returns a place in the file, counted from 1, or 0
 * for no match. The fixture empties the tables before each test, because the loaders work on
 * globals and some do nothing once their loaded flag is set. Missing, cut and damaged files are
 * tried for several of the tables, as the loaders treat them differently.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "SavedThreadTables.h"
#include "base/RunError.h"
#include "platform/NumberedFiles.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "services/Language.h"

namespace fs = std::filesystem;

namespace {

// A table file built byte by byte, little-endian.
struct Bytes {
    std::string B;
    // Keeps the low 16 bits, so -7 is written as F9 FF. The appending methods return the object
    // itself so that a record can be written as one chain.
    Bytes& I16(int v) {
        B += static_cast<char>(v & 0xFF);
        B += static_cast<char>((v >> 8) & 0xFF);
        return *this;
    }
    Bytes& I32(long v) {
        for (int i = 0; i < 4; ++i) B += static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& U8(int v) {
        B += static_cast<char>(v);
        return *this;
    }
    // The length goes first as two bytes; Text8 uses one byte and so holds at most 255 characters.
    Bytes& Text16(const std::string& s) {
        I16(static_cast<int>(s.size()));
        B += s;
        return *this;
    }
    Bytes& Text8(const std::string& s) {
        U8(static_cast<int>(s.size()));
        B += s;
        return *this;
    }
};

// A brand table file with these numbers, each described as "d" + number.
Bytes BrandTable(const std::vector<int>& numbers) {
    // The count leads, then each entry is a 16-bit number and a text with a one-byte length.
    Bytes b;
    b.I16(static_cast<int>(numbers.size()));
    for (int n : numbers) b.I16(n).Text8("d" + std::to_string(n));
    return b;
}

// One DmcFls1.tbl record.
void FlossRecordBytes(Bytes& b, long colour, const std::string& number) {
    // The five colour columns get different values, so that a swapped column shows: column 2 is
    // the colour itself and column 5 the colour + 4.
    b.I32(colour + 1).I32(colour).I32(colour + 2).I32(colour + 3).I32(colour + 4).Text16(number);
    b.U8('x').U8('y').U8('z');
}

// Each test gets an empty Floss folder and unloaded tables, and leaves the tables as
// it found them.
class ThreadTables : public ::testing::Test {
protected:
    fs::path Folder;

    void SetUp() override {
        // The process id and the test name keep test programs that run at the same time out of
        // each other's folders.
        Folder = fs::temp_directory_path() / ("kqv_floss_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        FlossFolder = Folder.string();
        DmcFls1Path = FlossFolder + "/DmcFls1.tbl";
        DmcFls3Path = FlossFolder + "/DmcFls3.tbl";

        // Flags and counts are cleared together with the lists. A flag left set would make a
        // loader such as LoadBrandTables skip the test's files.
        FlossTableLoaded = false;
        FlossCount = FlossMatchCount = 0;
        Flosses.Redim(0);
        FlossIndex.Redim(0);
        FlossDescriptions.Redim(0);
        BrandTablesLoaded = false;
        for (int t = 1; t <= BrandTableTotal; ++t) {
            BrandTables[t].Redim(0);
            BrandTableCounts[t] = 0;
        }
        PaletteKeys.Redim(0);
        PaletteKeyIndex.Redim(0);
        PaletteKeyCount = 0;
        AcadColoursLoaded = false;
        for (int c = 1; c <= 255; ++c) AcadColours[c] = 0;
        DmcFls3Present = false;
        DmcFls3Count = 0;
    }
    void TearDown() override {
        // With no file open the next free number is 1, so a higher one means that a loader kept
        // its file.
        EXPECT_EQ(FreeFile(), 1) << "a table file was left open";
        fs::remove_all(Folder);
    }
    std::string Put(const std::string& name, const Bytes& b) const {
        // The temporary stream closes at the end of this statement, so the bytes are written
        // before a loader opens the file.
        std::ofstream(Folder / name, std::ios::binary) << b.B;
        return (Folder / name).string();
    }
    // Loads a brand table file into table 1 (search kind 3).
    void LoadAnchor(const Bytes& b) {
        // Goes past LoadBrandTables and its run-once flag, so one test can load several files in
        // turn.
        LoadThreadTable(Put("AncFls1.tbl", b), BrandTables[1], BrandTableCounts[1]);
    }

private:
    // As a member it exists before SetUp empties the tables and is destroyed only after TearDown.
    SavedThreadTables Tables;  // the tables of before come back after the test
};

}  // namespace

TEST(SortedTableOrder, TextsByUnsignedCodeWithPrefixesFirst) {
    // The first differing character decides, so "10" comes before "2"; numeric order would be the
    // other way round.
    EXPECT_LT(CompareKeys("1", "10"), 0);
    EXPECT_LT(CompareKeys("10", "2"), 0);
    EXPECT_LT(CompareKeys("DMC", "dmc"), 0);
    EXPECT_LT(CompareKeys("Z", "\xC9"), 0);  // 8-bit characters sort above ASCII
    EXPECT_EQ(CompareKeys("310", "310"), 0);
    EXPECT_GT(CompareKeys("3100", "310"), 0);
}

TEST_F(ThreadTables, BrandTableSortsNumbersAsTextAndFindsEveryOne) {
    LoadAnchor(BrandTable({2, 10, 1}));
    ASSERT_EQ(BrandTableCounts[1], 3);
    const BoundedList<BrandFlossEntry>& t = BrandTables[1];
    // SortPos of entry k names the record at sorted place k, not the place of record k. For 2, 10,
    // 1 the sorted texts are "1", "10", "2", so SortPos runs 3, 2, 1.
    EXPECT_EQ(t[t[1].SortPos].Number, "1");
    EXPECT_EQ(t[t[2].SortPos].Number, "10");
    EXPECT_EQ(t[t[3].SortPos].Number, "2");
    EXPECT_EQ(FindInSortedTable(SearchAnchor, "10", 1, 3), 2);  // record index in file order
    EXPECT_EQ(t[2].Description, "d10");
    EXPECT_EQ(FindInSortedTable(SearchAnchor, "1", 1, 3), 3);
    EXPECT_EQ(FindInSortedTable(SearchAnchor, "3", 1, 3), 0);
    EXPECT_EQ(FindInSortedTable(SearchAnchor, "1", 1, 0), 0);  // hi < lo

    LoadAnchor(BrandTable({3100, 31, -7}));
    // "310" lies between "31" and "3100" and must match neither its prefix nor its extension.
    EXPECT_EQ(FindInSortedTable(SearchAnchor, "310", 1, 3), 0);
    EXPECT_EQ(FindInSortedTable(SearchAnchor, "-7", 1, 3), 3);
}

TEST_F(ThreadTables, EveryKeyOfALargeShuffledTableIsFound) {
    std::vector<int> numbers;
    for (int n = -50; n < 950; ++n) numbers.push_back(n);
    // The fixed seed repeats the same order on each run, so a failure can be reproduced.
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
    LoadAnchor(BrandTable(numbers));
    ASSERT_EQ(BrandTableCounts[1], 1000);
    for (int i = 0; i < 1000; ++i) {
        const std::string key = std::to_string(numbers[static_cast<size_t>(i)]);
        // The record for numbers[i] is expected at i + 1, its place in the shuffled file.
        ASSERT_EQ(FindInSortedTable(SearchAnchor, key, 1, 1000), i + 1) << key;
    }
    // As text "950" falls between "95" and "96", so this is a gap inside the table, not a key
    // beyond its end. The empty key sorts before all entries.
    EXPECT_EQ(FindInSortedTable(SearchAnchor, "950", 1, 1000), 0);
    EXPECT_EQ(FindInSortedTable(SearchAnchor, "", 1, 1000), 0);
}

TEST_F(ThreadTables, MissingEmptyAndDamagedBrandTables) {
    LoadAnchor(BrandTable({5}));
    LoadThreadTable((Folder / "missing.tbl").string(), BrandTables[1], BrandTableCounts[1]);
    EXPECT_EQ(BrandTableCounts[1], 1);  // a missing file changes nothing

    // A negative count gives an empty table and also removes the entry loaded before.
    LoadAnchor(Bytes().I16(-4));
    EXPECT_EQ(BrandTableCounts[1], 0);
    EXPECT_EQ(FindInSortedTable(SearchAnchor, "5", 1, BrandTableCounts[1]), 0);

    LoadAnchor(BrandTable({5}));
    // The second entry announces 200 bytes and has one. The whole table is dropped, the good first
    // entry included.
    LoadAnchor(Bytes().I16(2).I16(5).Text8("ok").I16(6).U8(200).U8('a'));  // length past the end
    EXPECT_EQ(BrandTableCounts[1], 0);

    // Here the file ends exactly between two entries; this is no damage, and the announced count
    // of 2 stands.
    LoadAnchor(Bytes().I16(2).I16(5).Text8("ok"));  // the second entry reads as zeros
    ASSERT_EQ(BrandTableCounts[1], 2);
    EXPECT_EQ(BrandTables[1][2].Number, "0");
    EXPECT_EQ(BrandTables[1][2].Description, "");
}

TEST_F(ThreadTables, BrandTablesLoadOnceInTheirOrderOfKinds) {
    Put("AncFls1.tbl", BrandTable({1, 2}));
    Put("MadFls1.tbl", BrandTable({3}));
    Put("RajFls1.tbl", BrandTable({4, 5, 6}));
    // Each file has its fixed table number, so the missing second one leaves a gap and does not
    // move Madeira up from 3.
    LoadBrandTables();
    EXPECT_TRUE(BrandTablesLoaded);
    EXPECT_EQ(BrandTableCounts[1], 2);
    EXPECT_EQ(BrandTableCounts[2], 0);  // JpcFls1 missing
    EXPECT_EQ(BrandTableCounts[3], 1);
    EXPECT_EQ(BrandTableCounts[7], 3);
    EXPECT_EQ(FindInSortedTable(SearchMadeira, "3", 1, BrandTableCounts[3]), 1);
    EXPECT_EQ(FindInSortedTable(SearchRaj, "6", 1, BrandTableCounts[7]), 3);
    EXPECT_EQ(FindInSortedTable(SearchJpc, "1", 1, BrandTableCounts[2]), 0);

    Put("JpcFls1.tbl", BrandTable({9}));
    LoadBrandTables();  // tried once per run
    EXPECT_EQ(BrandTableCounts[2], 0);
}

TEST_F(ThreadTables, PaletteKeysFromTheFileSortedByCode) {
    Bytes b;
    b.I16(3);
    // A record is the code, three single-byte numbers, the line name and the short name. The codes
    // stand in falling order, so the sorted index must come out as 3, 2, 1.
    b.Text16("PAT").U8(7).U8(8).U8(9).Text16("Pattern Line").Text16("Pat");
    b.Text16("DMC").U8(0).U8(1).U8(1).Text16("DMC Stranded Cotton").Text16("DMC");
    b.Text16("ANC").U8(1).U8(2).U8(3).Text16("Anchor Stranded").Text16("Anchor");
    Put("PalKeys.tbl", b);
    LoadPaletteKeys();
    ASSERT_EQ(PaletteKeyCount, 3);
    const Integer pat = FindInSortedTable(SearchPaletteKey, "PAT", 1, PaletteKeyCount);
    ASSERT_EQ(pat, 1);
    EXPECT_EQ(PaletteKeys[pat].LineName, "Pattern Line");
    EXPECT_EQ(PaletteKeys[pat].ShortName, "Pat");
    // Packs the three numbers into one check: 7, 8 and 9 give 789, and any swap gives another
    // value.
    EXPECT_EQ(PaletteKeys[pat].ChartBrand * 100 + PaletteKeys[pat].ThreadKind * 10 + PaletteKeys[pat].MakerNumber,
              789);
    EXPECT_EQ(FindInSortedTable(SearchPaletteKey, "ANC", 1, PaletteKeyCount), 3);
    EXPECT_EQ(FindInSortedTable(SearchPaletteKey, "DMC", 1, PaletteKeyCount), 2);
    EXPECT_EQ(FindInSortedTable(SearchPaletteKey, "DM", 1, PaletteKeyCount), 0);
    EXPECT_EQ(FindInSortedTable(SearchPaletteKey, "dmc", 1, PaletteKeyCount), 0);
    EXPECT_EQ(PaletteKeyIndex[1], 3);
    EXPECT_EQ(PaletteKeyIndex[2], 2);
    EXPECT_EQ(PaletteKeyIndex[3], 1);
}

TEST_F(ThreadTables, PaletteKeysFallBackToTheBuiltInDmcKey) {
    LoadPaletteKeys();  // no file
    ASSERT_EQ(PaletteKeyCount, 1);
    EXPECT_EQ(FindInSortedTable(SearchPaletteKey, "DMC", 1, PaletteKeyCount), 1);
    EXPECT_EQ(FindInSortedTable(SearchPaletteKey, "ANC", 1, PaletteKeyCount), 0);
    EXPECT_EQ(PaletteKeys[1].LineName, "DMC Stranded Cotton");
    EXPECT_EQ(PaletteKeys[1].ShortName, "DMC");

    // The length of the line name is negative. The half-read ANC key is thrown away and the
    // built-in key takes its place.
    Put("PalKeys.tbl", Bytes().I16(1).Text16("ANC").U8(1).U8(2).U8(3).I16(-1));  // negative length
    LoadPaletteKeys();
    ASSERT_EQ(PaletteKeyCount, 1);
    EXPECT_EQ(PaletteKeys[1].Code, "DMC");

    // A readable file with no keys counts as a valid one: the table stays empty and the built-in
    // key is not added.
    Put("PalKeys.tbl", Bytes().I16(0));
    LoadPaletteKeys();
    EXPECT_EQ(PaletteKeyCount, 0);
    EXPECT_EQ(FindInSortedTable(SearchPaletteKey, "DMC", 1, PaletteKeyCount), 0);
}

TEST_F(ThreadTables, FlossTablesWithDescriptions) {
    Bytes f1;
    // The header holds the record count, the match count, and how many words and texts to skip.
    // The texts come first in the file, then the words.
    f1.I16(4).I16(9);  // four records; match count above them
    f1.I16(3).I16(2);  // three words and two texts to read past
    f1.Text16("skip me").Text16("");
    f1.I16(1).I16(2).I16(3);
    FlossRecordBytes(f1, 0x00FFFFFF, "Blanc");
    FlossRecordBytes(f1, 0x000000FF, "310");
    FlossRecordBytes(f1, 0x00010203, "E130");
    FlossRecordBytes(f1, 0x00000100, "3100");
    Put("DmcFls1.tbl", f1);

    Bytes f2;
    // Descriptions are keyed by number, not by text: 2 belongs to "Blanc" and 8322 to "E130", as
    // the checks at the end show. Their order differs from that of the floss records, so matching
    // by position would fail.
    f2.I16(5);
    f2.I16(2).Text8("White");
    f2.I16(999).Text8("not a floss");  // read past
    f2.I16(8322).Text8("Light Effects");
    f2.I16(310).Text8("Black");
    f2.I16(3100).U8(0);
    Put("DmcFls2.tbl", f2);

    // The upper bound of 4 is passed before there are any entries; the search must return 0 and
    // not read the empty list.
    EXPECT_EQ(FindInSortedTable(SearchFloss, "310", 1, 4), 0);  // not loaded yet
    LoadFlossTables();
    ASSERT_TRUE(FlossTableLoaded);
    ASSERT_EQ(FlossCount, 4);
    EXPECT_EQ(FlossMatchCount, 4);  // held within the records
    EXPECT_EQ(Flosses[2].Column[2], 0xFF);
    EXPECT_EQ(Flosses[2].Column[5], 0xFF + 4);
    EXPECT_EQ(Flosses[3].Extra1 + Flosses[3].Extra2 + Flosses[3].Extra3, "xyz");

    // FlossIndex holds two orders over the same records, by number in column 2 and by colour in
    // column 1. Sorted place 1 by colour is record 2, whose colour 255 is the lowest.
    const Integer expectByNumber[] = {2, 4, 1, 3};  // "310", "3100", "Blanc", "E130"
    const Integer expectByColour[] = {2, 4, 3, 1};  // 255, 256, 66051, 16777215
    for (Integer k = 1; k <= 4; ++k) {
        EXPECT_EQ(FlossIndex[k][2], expectByNumber[k - 1]) << k;
        EXPECT_EQ(FlossIndex[k][1], expectByColour[k - 1]) << k;
    }
    for (Integer i = 1; i <= 4; ++i) EXPECT_EQ(FindInSortedTable(SearchFloss, Flosses[i].Number, 1, 4), i);
    EXPECT_EQ(FindInSortedTable(SearchFloss, "31", 1, 4), 0);

    EXPECT_EQ(FlossDescriptions[1], "White");
    EXPECT_EQ(FlossDescriptions[2], "Black");
    EXPECT_EQ(FlossDescriptions[3], "Light Effects");
    EXPECT_EQ(FlossDescriptions[4], "");
}

TEST_F(ThreadTables, FlossTableIsRetriedUntilItsFileIsThere) {
    // A missing file leaves the flag unset, so the later call tries again, unlike LoadBrandTables.
    LoadFlossTables();
    EXPECT_FALSE(FlossTableLoaded);
    EXPECT_EQ(FlossMatchCount, 0);

    Bytes f1;
    f1.I16(2).I16(1).I16(0).I16(0);
    FlossRecordBytes(f1, 0x10, "1");
    FlossRecordBytes(f1, 0x20, "2");
    // The three bytes cut off are the single characters that close the record; its colours and
    // number are still complete.
    f1.B.resize(f1.B.size() - 3);  // the file ends inside the second record
    Put("DmcFls1.tbl", f1);
    LoadFlossTables();  // no DmcFls2.tbl: no descriptions
    ASSERT_TRUE(FlossTableLoaded);
    EXPECT_EQ(FlossCount, 1);  // the incomplete record is dropped
    EXPECT_EQ(FlossMatchCount, 1);
    // The description list follows the records kept, not the count of 2 in the header.
    EXPECT_EQ(FlossDescriptions.UBound(), 1);
    EXPECT_EQ(FindInSortedTable(SearchFloss, "1", 1, FlossCount), 1);
}

TEST_F(ThreadTables, DamagedFlossTableCountsAsMissing) {
    Bytes f1;
    f1.I16(1).I16(1).I16(0).I16(0);
    // The number text announces 500 bytes and has 5. Unlike a record cut short at its end, this
    // refuses the whole file and leaves the counts at 0.
    f1.I32(1).I32(2).I32(3).I32(4).I32(5).I16(500).B += "short";  // length beyond the end
    Put("DmcFls1.tbl", f1);
    LoadFlossTables();
    EXPECT_FALSE(FlossTableLoaded);
    EXPECT_EQ(FlossCount, 0);
    EXPECT_EQ(FlossMatchCount, 0);

    Put("DmcFls1.tbl", Bytes().I16(1).I16(1).I16(-1).I16(0));  // negative word count
    LoadFlossTables();
    EXPECT_FALSE(FlossTableLoaded);
}

TEST_F(ThreadTables, AutoCadColoursAndDmcFls3Presence) {
    LoadAcadColours();
    EXPECT_FALSE(AcadColoursLoaded);
    EXPECT_EQ(AcadColours[1], 0);
    Bytes acad;
    // The file is 255 colours without a count in front. Entry c has c in its three low bytes, so 1
    // gives 0x010101 and 255 gives 0xFFFFFF.
    for (int c = 1; c <= 255; ++c) acad.I32(c * 0x10101);
    Put("AcadFls1.tbl", acad);
    LoadAcadColours();
    EXPECT_TRUE(AcadColoursLoaded);
    EXPECT_EQ(AcadColours[1], 0x10101);
    EXPECT_EQ(AcadColours[255], 255 * 0x10101);

    CheckDmcFls3Table();
    EXPECT_FALSE(DmcFls3Present);
    // Only the leading count matters to this check: 453 is accepted although no such number of
    // records follows.
    Put("DmcFls3.tbl", Bytes().I16(453).I32(0));
    CheckDmcFls3Table();
    EXPECT_TRUE(DmcFls3Present);
    EXPECT_EQ(DmcFls3Count, 453);
}

TEST_F(ThreadTables, KeysOfTheWrongFormAreRefused) {
    // Brand tables are searched by text and the language table by number; the other form throws
    // instead of reporting no match.
    EXPECT_THROW(FindInSortedTable(SearchAnchor, 5.0, 1, 1), RunError);
    EXPECT_THROW(FindInSortedTable(SearchLanguage, "5", 1, 1), RunError);
    EXPECT_EQ(FindInSortedTable(1, "x", 1, 1), 0);  // no table of that kind
}

TEST(SortedTableSearch, LanguageEntriesByNumericIdWithTheMiddleRoundedHalfToEven) {
    // This test runs without the fixture, so it saves the language table and puts it back itself.
    // It uses EXPECT checks only, because a failed ASSERT would return before the table is
    // restored.
    const BoundedList<LangEntry> saved = LangEntries;
    const Integer savedCount = LangEntryCount;
    // The ids must rise, as the entries are filled in directly and no loader sorts them.
    const Integer ids[] = {-5, 0x20FE, 0x20FF, 0x6106, 0x6110, 0x7344};
    LangEntries.Redim(6);
    for (int i = 1; i <= 6; ++i) LangEntries[i] = LangEntry{ids[i - 1], "t" + std::to_string(i)};
    LangEntryCount = 6;
    // The middle of 1 to 6 is 3.5. Looking up all six ids makes sure that the rounding leaves no
    // entry out of reach.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(FindInSortedTable(SearchLanguage, ids[i - 1], 1, 6), i);
    EXPECT_EQ(FindInSortedTable(SearchLanguage, 0x6107, 1, 6), 0);
    EXPECT_EQ(FindInSortedTable(SearchLanguage, 0x20FF, 3, 3), 3);
    // 0x20FE is entry 2, just below the lower bound of 3.
    EXPECT_EQ(FindInSortedTable(SearchLanguage, 0x20FE, 3, 6), 0);  // outside lo..hi
    EXPECT_EQ(FindInSortedTable(SearchLanguage, 1, 1, 0), 0);
    LangEntries = saved;
    LangEntryCount = savedCount;
}
