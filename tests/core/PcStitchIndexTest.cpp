// PCStitch libraries, stitched fonts and CXS files: their headers read into the
// version fields and the item list, and their items read through the dispatcher
// one at a time by the pattern reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PcStitchFixture.h"
#include "PcStitchIndexWriter.h"
#include "PcStitchSampleCharts.h"
#include "readers/pcstitch/LibraryIndexes.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace pcswriter;

// The blanks around the names show whether the reader trims them, and the widths 2, 3 and 4 tell
// which item a later read has loaded.
std::vector<LibraryEntry> ThreeItems() {
    return {{" Rose ", TitledPattern("Rose", 2)},
            {"Tulip", TitledPattern("Tulip", 3)},
            {"Ivy  ", TitledPattern("Ivy", 4)}};
}

// Tests here use two routes: Read runs one reader on the bytes, enough to check the header fields
// and the item list, while Open goes through the viewer's own opening, which also loads the first
// item's pattern.
class PcStitchIndex : public PcStitchOpenTest {
protected:
    // Goes by LibraryItemCount and not by the array's upper bound, because a reset leaves old
    // entries in the array.
    static std::vector<std::string> ItemNames() {
        std::vector<std::string> names;
        for (Integer k = 1; k <= Pattern.LibraryItemCount; ++k) names.push_back(Pattern.LibraryItems[k].Name);
        return names;
    }
    // Every item's Offset and Length, as the positions of its pattern in the file.
    static void ExpectItemsAt(const std::string& index, const std::vector<LibraryEntry>& items, size_t fileSize) {
        ASSERT_EQ(Pattern.LibraryItemCount, static_cast<Integer>(items.size()));
        // Offsets count from 1 and the patterns follow the index directly: a version 6 index of
        // three items takes 424 bytes, so the first item is expected at 425.
        size_t at = index.size() + 1;
        for (size_t k = 0; k < items.size(); ++k) {
            const LibraryItem& item = Pattern.LibraryItems[static_cast<int64_t>(k + 1)];
            EXPECT_EQ(item.Offset, static_cast<Long>(at)) << k + 1;
            // An item reaches up to the start of the next one. The last has no next, so its length
            // is the file size less its own offset, one below its true size: 100 bytes at offset
            // 901 of a 1000-byte file give 99.
            const size_t next = k + 1 < items.size() ? at + items[k].Pattern.size() : fileSize;
            EXPECT_EQ(item.Length, static_cast<Long>(next - at)) << k + 1;
            at += items[k].Pattern.size();
        }
    }
};

// ---- Libraries ---------------------------------------------------------------------

TEST_F(PcStitchIndex, LibraryLayoutsByVersionCharacter) {
    struct Case {
        char Version;
        Single FileVersion;
        Integer Variant;
    };
    // 8 has a layout of its own; 7 passes two more bytes; any other character,
    // a letter too, is read as 6 is.
    for (const Case c :
         {Case{'8', 8, 2}, Case{'7', 7, 1}, Case{'6', 6, 1}, Case{'9', 9, 1}, Case{'A', 0, 1}, Case{'x', 0, 1}}) {
        SCOPED_TRACE(c.Version);
        const std::string bytes = LibraryFile(c.Version, ThreeItems());
        ASSERT_TRUE(Read(ReaderOf("PLB"), "garden.plb", bytes));
        EXPECT_EQ(Pattern.FileFormatVersion, c.FileVersion);
        EXPECT_EQ(Pattern.OriginVariant, c.Variant);
        EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Rose", "Tulip", "Ivy"}));
        // The index is built a second time without the patterns, since its size is what tells
        // where the first pattern begins.
        ExpectItemsAt(LibraryIndex(c.Version, ThreeItems()), ThreeItems(), bytes.size());
    }
}

TEST_F(PcStitchIndex, LibraryNamesKeepTheirNulsOnlyBlanksAreTrimmed) {
    // The length 9 is given because a plain literal would end at the first NUL: two blanks, four
    // letters and three NULs. Trimming takes the two blanks and leaves 7.
    const std::string nulPadded("  Rose\0\0\0", 9);
    for (char version : {'6', '8'}) {
        SCOPED_TRACE(version);
        const std::vector<LibraryEntry> items = {{nulPadded, TitledPattern("Rose", 2)}};
        ASSERT_TRUE(Read(ReaderOf("PLB"), "garden.plb", LibraryFile(version, items)));
        EXPECT_EQ(Pattern.LibraryItems[1].Name, std::string("Rose\0\0\0", 7));
    }
}

TEST_F(PcStitchIndex, LibraryHeadersThatFail) {
    const std::vector<LibraryEntry> one = {{"Rose", TitledPattern("Rose", 2)}};
    const std::string v6 = LibraryFile('6', one), v8 = LibraryFile('8', one);
    const size_t list = 278;  // the item count, or the first block of version 8
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    // In version 8 the item count sits 22 bytes into the list, at 300, and the first name's length
    // follows at 304. Two cases use the index without its pattern, so that no pattern bytes stand
    // where the missing record or the rest of the name would be read. The first case differs from
    // the real signature only in its small l, so letter case matters.
    const std::vector<Case> cases = {
        {"another signature", "PCStitch 8 library File" + v8.substr(23)},
        {"shorter than its signature", v8.substr(0, 22)},
        {"negative count", std::string(v6).replace(list, 2, "\xFF\xFF")},
        {"negative block length", std::string(v6).replace(list + 2, 2, "\xFE\xFF")},
        {"count above the records",
         std::string(LibraryIndex('6', one)).replace(list, 2, std::string("\x02\x00", 2))},
        {"version 8: count above 16 bits", Patched32(v8, list + 4 + 13 + 4 + 1, 40000)},
        {"version 8: negative count", Patched32(v8, list + 4 + 13 + 4 + 1, -1)},
        {"version 8: negative name length", Patched32(v8, list + 4 + 13 + 4 + 1 + 4, -2)},
        {"version 8: name past the end", Patched32(LibraryIndex('8', one), list + 4 + 13 + 4 + 1 + 4, 1000)},
    };
    for (const Case& c : cases) EXPECT_FALSE(Read(ReaderOf("PLB"), "garden.plb", c.Bytes)) << c.Name;
    EXPECT_FALSE(Read(ReaderOf("PLB"), "garden.plb", "")) << "empty";
}

TEST_F(PcStitchIndex, LibraryShowsItsFirstItemAndStepsThroughTheOthers) {
    for (char version : {'8', '7'}) {
        SCOPED_TRACE(version);
        Open("garden.plb", LibraryFile(version, ThreeItems()));
        EXPECT_EQ(Pattern.LibraryFamily, FamilyPcStitchLibrary);
        EXPECT_EQ(ItemCount, 3);
        // The selector is the item number plus one: 2 stands for the first item. ReadLibraryItem
        // takes the same numbering, so 4 below loads Ivy and 3 loads Tulip.
        EXPECT_EQ(Pattern.ItemSelector, 2);
        EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
        EXPECT_EQ(Pattern.Title, "Rose");
        EXPECT_EQ(Pattern.PatternWidth, 2);
        ReadLibraryItem(4);
        EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
        EXPECT_EQ(Pattern.Title, "Ivy");
        EXPECT_EQ(Pattern.PatternWidth, 4);
        // Going back from the third item to the second shows that items can be read in any order
        // after one Open.
        ReadLibraryItem(3);
        EXPECT_EQ(Pattern.Title, "Tulip");
        EXPECT_EQ(Cell(3, 2), "1 1 1 1 f0");
    }
}

TEST_F(PcStitchIndex, LibraryWithoutItemsOrOfAnUnsupportedVersionReadsNoPattern) {
    for (char version : {'8', '6'}) {
        Open("empty.plb", LibraryFile(version, {}));
        // The origin stays that of the library, because no item was read that would have replaced
        // it with the pattern's own family.
        EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitchLibrary) << version;
        EXPECT_EQ(Pattern.LibraryFamily, FamilyPcStitchLibrary);
        EXPECT_EQ(ItemCount, 0);
        EXPECT_EQ(Pattern.ItemSelector, 0);
        EXPECT_EQ(Pattern.PatternWidth, 0);
    }
    // Version 9 is listed, but the version gate keeps its items unread.
    Open("new.plb", LibraryFile('9', ThreeItems()));
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitchLibrary);
    // LibraryItemCount is what the header reader listed, ItemCount what the viewer offers; the two
    // differ here, so one cannot stand in for the other.
    EXPECT_EQ(Pattern.LibraryItemCount, 3);
    EXPECT_EQ(ItemCount, 0);
    EXPECT_EQ(Pattern.PatternWidth, 0);
}

TEST_F(PcStitchIndex, ItemOutsideTheFileFailsOnlyItsOwnRead) {
    const std::vector<LibraryEntry> items = ThreeItems();
    const std::string file = LibraryFile('6', items);
    const int64_t end = static_cast<int64_t>(file.size());
    // The patches below rely on this layout: 298 bytes before the records, then 42 for each item.
    // If the index writer changed, they would damage other fields, so the test stops here first.
    ASSERT_EQ(LibraryIndex('6', items).size(), 298 + 3 * 42u);
    // The offset field of item k (1 to 3).
    const auto offsetAt = [](int k) { return int64_t{298 + 42 * (k - 1) + 38}; };
    struct Case {
        int Item;
        int64_t Offset;
        std::vector<Integer> Families;  // of items 1 to 3 when read
    };
    // Offsets start at 1, so both 0 and -5 lie before the file, and end + 1 is the first position
    // past it. Moving an item also changes the length of the one before it, which is why a bad
    // item 2 can take item 1 with it.
    const std::vector<Case> cases = {
        // Item 2 starts past the end; item 1 then ends there, within the file.
        {2, end + 1, {FamilyPcStitch, FamilyNone, FamilyPcStitch}},
        // Item 2 starts far past the end: item 1's length, taken up to it, reaches past it too.
        {2, 100000000, {FamilyNone, FamilyNone, FamilyPcStitch}},
        {1, 0, {FamilyNone, FamilyPcStitch, FamilyPcStitch}},
        {1, -5, {FamilyNone, FamilyPcStitch, FamilyPcStitch}},
        {3, end + 1, {FamilyPcStitch, FamilyPcStitch, FamilyNone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Item) + " at " + std::to_string(c.Offset));
        Open("garden.plb", Patched32(file, offsetAt(c.Item), c.Offset));
        EXPECT_EQ(ItemCount, 3);
        // Open has already read item 1, so its result is checked before the loop goes on with
        // items 2 and 3. FamilyNone is the mark of a read that failed.
        EXPECT_EQ(Pattern.OriginFamily, c.Families[0]);
        for (Integer k = 2; k <= 3; ++k) {
            ReadLibraryItem(static_cast<Integer>(k + 1));
            // A good item read after a failed one must give its pattern again, so a failure may
            // not spoil the list or the reads that follow.
            EXPECT_EQ(Pattern.OriginFamily, c.Families[static_cast<size_t>(k - 1)]) << k;
        }
    }
}

// ---- Stitched fonts ----------------------------------------------------------------

TEST_F(PcStitchIndex, FontHeadersOfVersion8AndOthers) {
    struct Case {
        char Version;
        int ProgramVersion;
        Integer Variant;
        std::string VersionText;
    };
    const std::string pattern = TitledPattern("A", 2);
    // The program version holds two decimal digits each for its last two parts: 80305 becomes
    // 8.03.05. Under the character 8 it also decides the variant, 2 for 80305 and 3 for 90102. The
    // other characters tried, Q included, give variant 1 and no version text.
    for (const Case& c : {Case{'8', 80305, 2, "8.03.05"}, Case{'8', 90102, 3, "9.01.02"}, Case{'7', 0, 1, ""},
                          Case{'Q', 0, 1, ""}}) {
        SCOPED_TRACE(c.Version);
        FontHeading f;
        f.Version = c.Version;
        f.ProgramVersion = c.ProgramVersion;
        const std::string header = FontHeader(f);
        ASSERT_TRUE(Read(ReaderOf("STF"), "script.stf", header + pattern));
        const PatternModel& m = Pattern;
        EXPECT_EQ(m.OriginVariant, c.Variant);
        EXPECT_EQ(m.ProgramVersion, c.ProgramVersion);
        EXPECT_EQ(m.VersionText, c.VersionText);
        // Version 8 stores the height first: both layouts give 5 by 3.
        EXPECT_EQ(m.PatternWidth, 5);
        EXPECT_EQ(m.PatternHeight, 3);
        EXPECT_EQ(m.FontInfo1, "Script MT");
        EXPECT_EQ(m.FontInfo2, "");
        EXPECT_EQ(ItemNames(), std::vector<std::string>{"Script"});
        EXPECT_EQ(m.LibraryItems[1].Offset, static_cast<Long>(header.size() + 1));
        // One less than the pattern's size, by the same rule as for the last item of a library.
        EXPECT_EQ(m.LibraryItems[1].Length, static_cast<Long>(pattern.size() - 1));
    }
}

TEST_F(PcStitchIndex, FontHeadersThatFail) {
    FontHeading eight, seven;
    seven.Version = '7';
    const std::string pattern = TitledPattern("A", 2);
    std::string v7 = FontHeader(seven) + pattern;
    // FF FF reads as -1 in a signed 16-bit length.
    v7.replace(55 + 6, 2, "\xFF\xFF");  // the name's length
    const std::string v8 = FontHeader(eight) + pattern;
    // A real damaged header: FF FF FF 7F at 57 makes the program version negative and
    // the height 32767.
    std::string damaged = v8;
    // The four bytes straddle two fields. The program version takes 55 to 58, so its upper half
    // becomes FF FF and the value negative; the height starts at 59, and its low half FF 7F is
    // 32767.
    damaged.replace(57, 4, "\xFF\xFF\xFF\x7F");
    // Writes a 16-bit value, low byte first, into a version 7 header, where the width is at 55 and
    // the height at 57. A negative value works too: -5 becomes FB FF.
    auto seven16 = [&](size_t pos, int value) {
        std::string s = FontHeader(seven) + pattern;
        s[pos] = static_cast<char>(value & 0xFF);
        s[pos + 1] = static_cast<char>((value >> 8) & 0xFF);
        return s;
    };
    // Sizes are 32-bit in version 8, with the height at 59 and the width at 63, so they can exceed
    // 16 bits as well as the limit of 4000. The last case drops the header's final byte and adds
    // no pattern, or the pattern's bytes would fill the gap.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"another signature", "PCStitch 8 Stitched font File" + FontHeader(eight).substr(29) + pattern},
        {"version 8: height above 16 bits", Patched32(v8, 59, 32768)},
        {"version 8: negative width", Patched32(v8, 63, -40000)},
        {"version 8: FF FF FF 7F at 57", damaged},
        {"version 8: height 32767", Patched32(v8, 59, 32767)},
        {"version 8: width 0", Patched32(v8, 63, 0)},
        {"version 8: width 4001", Patched32(v8, 63, 4001)},
        {"version 8: negative program version", Patched32(v8, 55, -1)},
        {"version 7: height 0", seven16(57, 0)},
        {"version 7: negative width", seven16(55, -5)},
        {"negative name length", v7},
        {"cut in the second text", FontHeader(eight).substr(0, FontHeader(eight).size() - 1)},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(Read(ReaderOf("STF"), "script.stf", bytes)) << name;
}

// A stitched font measures 1 to 4000 cells each way, as every chart does.
TEST_F(PcStitchIndex, FontSizesAtTheLimits) {
    const std::string pattern = TitledPattern("A", 2);
    for (char version : {'8', '7'}) {
        for (int side : {1, 4000}) {
            SCOPED_TRACE(std::string(1, version) + " " + std::to_string(side));
            FontHeading f;
            f.Version = version;
            f.Width = side;
            // Side 1 goes with a height of 4000 and side 4000 with a height of 1, so both limits
            // are met in both directions without a chart of 4000 by 4000.
            f.Height = 4001 - side;
            ASSERT_TRUE(Read(ReaderOf("STF"), "script.stf", FontHeader(f) + pattern));
            EXPECT_EQ(Pattern.PatternWidth, side);
            EXPECT_EQ(Pattern.PatternHeight, 4001 - side);
        }
    }
}

TEST_F(PcStitchIndex, FontShowsItsPatternAndKeepsItsTexts) {
    FontHeading f;
    f.ProgramVersion = 80305;
    Open("script.stf", FontHeader(f) + PatternFile(SampleChart(8, 80305)));
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    EXPECT_EQ(Pattern.LibraryFamily, FamilyPcStitchFont);
    EXPECT_EQ(ItemCount, 1);
    // The width now comes from the pattern; the header alone gave 5.
    EXPECT_EQ(Pattern.PatternWidth, 4);
    // The text from the header outlives the reading of the item because a reset spares it while
    // the library family is the font one.
    EXPECT_EQ(Pattern.FontInfo1, "Script MT");
    EXPECT_EQ(Pattern.ItemSelector, 2);  // its one item, read from its start
}

// ---- CXS files ---------------------------------------------------------------------

TEST_F(PcStitchIndex, PlainPatternCxsIsItsOwnItemNamedAfterTheFile) {
    const std::string pattern = OldPatternFile(SampleOldChart(7));
    ASSERT_TRUE(Read(ReaderOf("CXS"), "Heart.Small.cxs", pattern));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 1);
    EXPECT_EQ(m.FileFormatVersion, 7);
    EXPECT_EQ(m.ProgramVersion, 0);
    // Only the last extension is cut off, so the dot inside the name stays.
    EXPECT_EQ(ItemNames(), std::vector<std::string>{"Heart.Small"});
    EXPECT_EQ(m.LibraryItems[1].Offset, 1);
    // Here the item is the whole file from position 1, and its length is the full size, not one
    // less as for a pattern behind a header.
    EXPECT_EQ(m.LibraryItems[1].Length, static_cast<Long>(pattern.size()));

    Open("Heart.Small.cxs", pattern);
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    EXPECT_EQ(Pattern.LibraryFamily, FamilyPcStitchCustom);
    EXPECT_EQ(ItemCount, 1);
    EXPECT_EQ(Pattern.Title, "Tulip");
    EXPECT_EQ(Pattern.PatternWidth, 3);
    // Only the signature is read: a letter for a version gives 0.
    EXPECT_TRUE(Read(ReaderOf("CXS"), "a.cxs", "PCStitch A Pattern File"));
    EXPECT_EQ(Pattern.FileFormatVersion, 0);
}

TEST_F(PcStitchIndex, CustomStitchCxsListsThePatternAfterItsHeader) {
    const std::string pattern = PatternFile(SampleChart(9, 90008));
    // The version character stays 9 in both rounds, so the variant can only follow from the
    // program version in the header.
    for (auto [programVersion, variant] : {std::pair{90102, 3}, {80305, 2}}) {
        const std::string header = CustomStitchHeader('9', programVersion, "  Star ");
        ASSERT_TRUE(Read(ReaderOf("CXS"), "star.cxs", header + pattern));
        EXPECT_EQ(Pattern.OriginVariant, variant);
        EXPECT_EQ(Pattern.FileFormatVersion, 9);
        EXPECT_EQ(Pattern.VersionText, FormatVersion(programVersion));
        EXPECT_EQ(ItemNames(), std::vector<std::string>{"Star"});
        EXPECT_EQ(Pattern.LibraryItems[1].Offset, static_cast<Long>(header.size() + 1));
        EXPECT_EQ(Pattern.LibraryItems[1].Length, static_cast<Long>(pattern.size() - 1));
    }
    Open("star.cxs", CustomStitchHeader('9', 90102, "Star") + pattern);
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    EXPECT_EQ(Pattern.LibraryFamily, FamilyPcStitchCustom);
    EXPECT_EQ(Pattern.PatternWidth, 4);

    const std::string header = CustomStitchHeader('9', 90102, "Star");
    // Both false signatures have 23 characters like the real one, which keeps the rest of the
    // header in place; the second differs only in a small c. The other two put -1 into the 32-bit
    // value at 27 and cut the header's last byte.
    for (const std::string& bytes : {"PCStitch 9 Library File" + header.substr(23) + pattern,
                                     "PCStitch 9 customStitch" + header.substr(23) + pattern,
                                     Patched32(header + pattern, 27, -1), header.substr(0, header.size() - 1)})
        EXPECT_FALSE(Read(ReaderOf("CXS"), "star.cxs", bytes));
    // A CustomStitch file without a pattern behind its header lists it, but its read fails.
    Open("star.cxs", header);
    // The item is listed from the header alone; that nothing follows it shows only when it is
    // read.
    EXPECT_EQ(ItemCount, 1);
    EXPECT_EQ(Pattern.OriginFamily, FamilyNone);
}

}  // namespace
