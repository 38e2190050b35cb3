// PES designs: stitch blocks and the append rule, merged jump blocks, the block-end
// forms and the end of the blocks at the PEC section, chart colours by index, the file's
// own colour list, the PEC section's colour table and its stitches, blank designs,
// damaged files.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ScratchFolderTest.h"
#include "base/RunError.h"
#include "PesWriter.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/Pes.h"
#include "readers/embroidery/ThreadCharts.h"
#include "services/reading/ReadContext.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

class PesReader : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        SavedFloss = FlossFolder;
        FlossFolder = std::string(KQV_BIN_DIR) + "/Floss";  // the brand keys the program ships
        LoadPaletteKeys();
    }
    void TearDown() override {
        FlossFolder = SavedFloss;
        ScratchFolderTest::TearDown();
    }
    std::string SavedFloss;
};

struct Want {
    Integer X, Y;
    Byte Colour, Kind;
};

void ExpectPoints(const std::vector<Want>& want) {
    ASSERT_EQ(Pattern.StitchPointCount, static_cast<Long>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        const StitchPoint& p = Pattern.StitchPoints[static_cast<Long>(i + 1)];
        EXPECT_EQ(p.X, want[i].X) << i;
        EXPECT_EQ(p.Y, want[i].Y) << i;
        EXPECT_EQ(p.Colour, want[i].Colour) << i;
        EXPECT_EQ(p.Kind, want[i].Kind) << i;
    }
}

// Five blocks on the chart indexes 74, 67, 65, 65 and 74.
PesDesign ChartDesign() {
    PesDesign d;
    d.Name = "Rose";
    d.Blocks = {{1, 74, {{100, 100}, {110, 100}, {120, 100}, {120, 110}}},
                {0, 67, {{130, 110}, {130, 120}}},
                {0, 65, {{140, 120}}},
                {0, 65, {{150, 120}}},
                {0, 74, {{160, 120}}}};
    return d;
}

TEST_F(PesReader, BlocksGiveAJumpThenStitchesInTheFilesDirection) {
    ASSERT_TRUE(Read(ReaderOf("PES"), "rose.pes", PesFile(ChartDesign())));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 3);
    EXPECT_EQ(m.FileFormatVersion, 1);
    EXPECT_EQ(m.Title, "Rose");
    // The first point is dropped, the second is a jump; y is not turned.
    ExpectPoints({{0, 0, 1, 1},
                  {20, 0, 1, 0},
                  {20, 20, 1, 0},
                  {40, 20, 2, 0},
                  {40, 40, 2, 0},
                  {60, 40, 3, 0},
                  {80, 40, 3, 0},
                  {100, 40, 4, 0}});
    EXPECT_EQ(m.StitchJumpCount, 1);
    EXPECT_EQ(m.PatternWidth, 50);
    EXPECT_EQ(m.PatternHeight, 20);
    EXPECT_EQ(m.FabricCountX, 254);
}

TEST_F(PesReader, ChartColoursByIndex) {
    ASSERT_TRUE(Read(ReaderOf("PES"), "rose.pes", PesFile(ChartDesign())));
    // Equal indexes in a row stay one colour; a return to an earlier index is a new one.
    ASSERT_EQ(Pattern.ColourCount, 4);
    struct Entry {
        const char* Number;
        const char* Description;
        Long Rgb;
        const char* Brand;
    };
    const Entry want[] = {{"17", "Blue lt", 0xE5DBAE, "BRP"},
                          {"7", "Prussian Blue", 0x771F11, "BRP"},
                          {"#3", "", 0, "CUS"},
                          {"17", "Blue lt", 0xE5DBAE, "BRP"}};
    for (int i = 1; i <= 4; ++i) {
        const ColourEntry& e = Pattern.Palette[i];
        const Entry& w = want[i - 1];
        EXPECT_EQ(e.Number[1], w.Number) << i;
        EXPECT_EQ(e.Description[1], w.Description) << i;
        EXPECT_EQ(e.Rgb[1], w.Rgb) << i;
        EXPECT_EQ(e.BrandCode[1], w.Brand) << i;
        EXPECT_EQ(e.Symbol, 32 + i);
        EXPECT_EQ(e.SymbolFont, "Arial");
        EXPECT_TRUE(e.Number[2].empty());
        EXPECT_EQ(e.Rgb[2], -1);
        EXPECT_EQ(e.Usage, UsagePath);
    }
    const ColourEntry& brother = Pattern.Palette[1];
    EXPECT_EQ(brother.Maker[1], "Brother");
    EXPECT_EQ(brother.LineName[1], "Brother Polyester");
    EXPECT_EQ(brother.ChartBrand[1], 8);
    const ColourEntry& custom = Pattern.Palette[3];
    EXPECT_EQ(custom.ChartBrand[1], 253);
    EXPECT_EQ(custom.ThreadKind, 254);
    EXPECT_EQ(custom.MakerNumber, 254);
    EXPECT_EQ(custom.LineName[1], GetLangText(0x6110));
}

// The newer machines' chart goes on to index 64; its last three threads have no catalogue
// number and show their index instead. Beyond it an index gives a black custom thread.
TEST_F(PesReader, TheChartEndsAtIndex64) {
    struct Case {
        int Index;  // as written
        const char* Number;
        const char* Description;
        Long Rgb;
        const char* Brand;
    } const cases[] = {
        {61, "27", "Fresh Green", 0x60F2E3, "BRP"},
        {62, "62", "Orange", 0x0099FF, "BRP"},
        {63, "63", "Cream Yellow", 0x8DF0FF, "BRP"},
        {64, "64", "Appliqu\xE9", 0xC8C8FF, "BRP"},
        {128, "62", "Orange", 0x0099FF, "BRP"},  // 128 - 66
        {65, "#1", "", 0, "CUS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        PesDesign d;
        d.Blocks = {{0, c.Index, {{100, 100}, {110, 100}, {120, 110}}}};
        ASSERT_TRUE(Read(ReaderOf("PES"), "chart.pes", PesFile(d)));
        ASSERT_EQ(Pattern.ColourCount, 1);
        const ColourEntry& e = Pattern.Palette[1];
        EXPECT_EQ(e.Number[1], c.Number);
        EXPECT_EQ(e.Description[1], c.Description);
        EXPECT_EQ(e.Rgb[1], c.Rgb);
        EXPECT_EQ(e.BrandCode[1], c.Brand);
    }
    EXPECT_EQ(std::string("Appliqu\xE9").size(), 8u);  // one byte of Windows-1252 for the e
}

TEST_F(PesReader, JumpBlocksInARowMergeIntoOneJump) {
    PesDesign d;
    d.Blocks = {{1, 1, {{0, 0}, {10, 10}, {20, 10}}},
                {1, 9, {{20, 10}, {50, 50}}},  // starts on the last point: one jump
                {1, 9, {{50, 50}, {80, 20}}},  // starts on that jump's target: merged
                {0, 1, {{80, 20}, {90, 20}}}};
    ASSERT_TRUE(Read(ReaderOf("PES"), "jumps.pes", PesFile(d)));
    ExpectPoints({{0, 0, 1, 1}, {20, 0, 1, 0}, {140, 20, 1, 1}, {160, 20, 1, 0}});
    EXPECT_EQ(Pattern.StitchJumpCount, 2);
    EXPECT_EQ(Pattern.ColourCount, 1);
    // The box is made again without the overwritten target (50, 50).
    EXPECT_EQ(Pattern.PatternWidth, 80);
    EXPECT_EQ(Pattern.PatternHeight, 10);
}

TEST_F(PesReader, BlockEndForms) {
    PesDesign d;
    d.Blocks = {{1, 1, {{0, 0}, {10, 10}, {20, 10}}, 9},     // ends early at the next 0x8003
                {0, 2, {{30, 0x3F80}, {40, 20}, {50, 20}}},  // a skip mark: then a jump
                {0, 2, {{60, 30}}, -1, true},                // the next object: same count
                {0, 3, {{70, 30}}}};
    d.EndValue = 1;  // a continuation of 1 whose value is 0 ends the data
    ASSERT_TRUE(Read(ReaderOf("PES"), "forms.pes", PesFile(d)));
    // The needle moves into the next object without sewing.
    ExpectPoints({{0, 0, 1, 1}, {20, 0, 1, 0}, {60, 20, 2, 1}, {80, 20, 2, 0}, {100, 40, 2, 1}, {120, 40, 3, 0}});
    EXPECT_EQ(Pattern.StitchJumpCount, 3);
}

TEST_F(PesReader, PointCountIsUnsigned) {
    PesDesign d;
    PesBlock b{1, 1, {}};
    for (int i = 0; i < 40000; ++i) b.Points.push_back({i % 200, i / 200});
    d.Blocks = {b};
    ASSERT_TRUE(Read(ReaderOf("PES"), "big.pes", PesFile(d)));
    EXPECT_EQ(Pattern.StitchPointCount, 39999);
}

// Versions 110 and up: each block header is stitch type, colour index, FF FF and a 32-bit
// point count; a block after a 0x8003 continuation has the same header.
TEST_F(PesReader, Version110BlocksHaveTenByteHeaders) {
    PesDesign one;
    one.Version = "0110";
    one.Blocks = {{0, 0, {{-27, 162}, {-12, 142}, {-31, 165}}}};
    const std::string file = PesFile(one);
    const size_t seg = file.find("CSewSeg") + 7;
    EXPECT_EQ(file.substr(seg, 14), std::string("\0\0\0\0\xFF\xFF\x03\0\0\0\xE5\xFF\xA2\0", 14));
    ASSERT_TRUE(Read(ReaderOf("PES"), "one.pes", file));
    EXPECT_EQ(Pattern.FileFormatVersion, 110);
    // The box is that of the two points, wholly left of 0.
    ExpectPoints({{38, 0, 1, 1}, {0, 46, 1, 0}});
    EXPECT_EQ(Pattern.PatternWidth, 19);
    EXPECT_EQ(Pattern.PatternHeight, 23);

    // Two colours and a jump block between them, in both forms of version 11.
    for (const char* version : {"0110", "0111"}) {
        PesDesign d = ChartDesign();
        d.Version = version;
        ASSERT_TRUE(Read(ReaderOf("PES"), "rose.pes", PesFile(d))) << version;
        ExpectPoints({{0, 0, 1, 1},
                      {20, 0, 1, 0},
                      {20, 20, 1, 0},
                      {40, 20, 2, 0},
                      {40, 40, 2, 0},
                      {60, 40, 3, 0},
                      {80, 40, 3, 0},
                      {100, 40, 4, 0}});
    }
    // A point count beyond what the file holds fails, however large.
    for (uint32_t count : {0x4000u, 0x40000000u, 0xFFFFFFFFu}) {
        std::string big = file;
        for (int i = 0; i < 4; ++i) big[seg + 6 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
        EXPECT_FALSE(Read(ReaderOf("PES"), "big.pes", big)) << count;
    }
}

// Version 60: one stitch block per colour index and a list of as many threads.
PesDesign ListDesign(const std::vector<int>& indexes) {
    PesDesign d;
    d.Version = "0060";
    int x = 0;
    for (int index : indexes) {
        d.Blocks.push_back({0, index, {{x, 0}, {x + 5, 5}}});
        x += 10;
    }
    d.List = {{"A1", "Alpha", "MA Rayon", 0x0000AA},
              {"B1", "Beta", "RA Rayon", 0x00BB00},
              {"C1", "Gamma", "Brother", 0xCC0000},
              {"D1", "5", "Brother", 0x111111}};
    d.List.resize(indexes.size());
    return d;
}

TEST_F(PesReader, EachColourTakesTheListEntryItsIndexNames) {
    struct Case {
        std::vector<int> Indexes;
        std::vector<std::string> Codes;  // the list entry each colour should show
    };
    const std::vector<Case> cases = {{{0, 1, 2, 3}, {"A1", "B1", "C1", "D1"}},
                                     {{0, 2, 3, 1}, {"A1", "C1", "D1", "B1"}},
                                     {{2, 0, 1}, {"C1", "A1", "B1"}}};
    for (const Case& c : cases) {
        const PesDesign d = ListDesign(c.Indexes);
        ASSERT_TRUE(Read(ReaderOf("PES"), "list.pes", PesFile(d)));
        ASSERT_EQ(Pattern.ColourCount, static_cast<Integer>(c.Indexes.size()));
        for (size_t i = 0; i < c.Codes.size(); ++i) {
            const ColourEntry& e = Pattern.Palette[static_cast<int>(i + 1)];
            const std::string& code = c.Codes[i];
            if (code == "A1") {  // brand "MA Rayon": code, description and colour of the list
                EXPECT_EQ(e.BrandCode[1], "MAR");
                EXPECT_EQ(e.Number[1], "A1");
                EXPECT_EQ(e.Description[1], "Alpha");
                EXPECT_EQ(e.Rgb[1], 0x0000AA);
                EXPECT_EQ(e.Maker[1], "Madeira");
            } else if (code == "B1") {
                EXPECT_EQ(e.BrandCode[1], "RAR");
                EXPECT_EQ(e.Number[1], "B1");
                EXPECT_EQ(e.Description[1], "Beta");
                EXPECT_EQ(e.Rgb[1], 0x00BB00);
            } else if (code == "C1") {  // a Brother name that is no chart number: custom
                EXPECT_EQ(e.BrandCode[1], "CUS");
                EXPECT_EQ(e.Number[1], "C1");
                EXPECT_TRUE(e.Description[1].empty());
                EXPECT_EQ(e.Rgb[1], 0xCC0000);
            } else {  // a Brother "5": chart entry 5
                EXPECT_EQ(e.BrandCode[1], "BRP");
                EXPECT_EQ(e.Number[1], "800");
                EXPECT_EQ(e.Description[1], "Red");
            }
        }
    }
}

TEST_F(PesReader, ListOfAnotherLengthLeavesTheChartColours) {
    PesDesign d = ListDesign({0, 1, 2});
    d.List.resize(2);
    ASSERT_TRUE(Read(ReaderOf("PES"), "short.pes", PesFile(d)));
    EXPECT_EQ(Pattern.Palette[2].Number[1], "7");  // Brother entry 1
    EXPECT_EQ(Pattern.Palette[3].Number[1], "405");
    EXPECT_EQ(Pattern.Palette[1].Number[1], "#1");
    EXPECT_EQ(Pattern.Palette[1].BrandCode[1], "CUS");
}

TEST_F(PesReader, BlocksMayReuseAThreadOfTheList) {
    // Nine threads for ten colours: the seventh colour sews the fourth thread again.
    PesDesign d = ListDesign({0, 1, 2, 3, 4, 5, 3, 6, 7, 8});
    d.List.clear();
    for (int i = 0; i < 9; ++i)
        d.List.push_back({"T" + std::to_string(i + 1), "Thread", "MA Rayon", 0x10 * (i + 1)});
    ASSERT_TRUE(Read(ReaderOf("PES"), "reuse.pes", PesFile(d)));
    ASSERT_EQ(Pattern.ColourCount, 10);
    const char* want[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T4", "T7", "T8", "T9"};
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(Pattern.Palette[c].Number[1], want[c - 1]) << c;
        EXPECT_EQ(Pattern.Palette[c].BrandCode[1], "MAR") << c;
    }
    EXPECT_EQ(Pattern.Palette[7].Rgb[1], 0x40);

    // An index beyond a shorter list: the chart colours stay, as for any list that does
    // not cover every colour.
    PesDesign beyond = ListDesign({0, 1, 5});
    ASSERT_TRUE(Read(ReaderOf("PES"), "beyond.pes", PesFile(beyond)));
    EXPECT_EQ(Pattern.Palette[1].Number[1], "#1");
    EXPECT_EQ(Pattern.Palette[2].Number[1], "7");  // Brother entry 1
}

// Where the list count of a version 60 design stands: past the name, two empty texts and
// 69 bytes.
size_t ListCountAt(const PesDesign& d) { return 16 + 1 + d.Name.size() + 2 + 69; }

// The colour list is read only when it lies whole within the file, holds no more threads
// than the design has colours and names every colour's index. Any other list leaves the
// chart colours, and the design is read all the same.
TEST_F(PesReader, AListIsReadOnlyWhenItFitsTheFileAndTheColours) {
    auto listed = [](auto change) {
        PesDesign d = ListDesign({0, 1, 2});
        change(d);
        return d;
    };
    auto withCount = [](PesDesign d, int count) {
        std::string file = PesFile(d);
        file[ListCountAt(d)] = static_cast<char>(count & 0xFF);
        file[ListCountAt(d) + 1] = static_cast<char>(count >> 8);
        return file;
    };
    auto fiveTexts = [](const char* version) {
        return [version](PesDesign& d) {
            d.Version = version;
            d.MoreTexts = {"category", "author", "keywords", "comments"};
        };
    };
    const PesDesign three = ListDesign({0, 1, 2});
    PesDesign shorter = ListDesign({0, 1, 0});  // two threads for three colours
    shorter.List.resize(2);
    struct Case {
        const char* What;
        std::string File;
        bool FromList;
    } const cases[] = {
        {"a count equal to the colours", PesFile(three), true},
        {"a smaller count that names every colour", PesFile(shorter), true},
        {"five header texts, version 50", PesFile(listed(fiveTexts("0050"))), false},
        {"five header texts, version 60", PesFile(listed(fiveTexts("0060"))), false},
        {"a count larger than the file holds", withCount(three, 16256), false},
        {"a count above the colours", withCount(listed([](PesDesign& d) { d.List.push_back(d.List[0]); }), 4),
         false},
        {"a negative count", withCount(three, 0xFFFF), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Read(ReaderOf("PES"), "list.pes", c.File));
        ASSERT_EQ(Pattern.ColourCount, 3);
        EXPECT_EQ(Pattern.StitchPointCount, 5);
        EXPECT_EQ(Pattern.PatternWidth, 20);
        if (c.FromList) {
            EXPECT_EQ(Pattern.Palette[1].Number[1], "A1");
            EXPECT_EQ(Pattern.Palette[1].BrandCode[1], "MAR");
        } else {  // the chart: index 0 a custom thread, index 1 Brother entry 1
            EXPECT_EQ(Pattern.Palette[1].Number[1], "#1");
            EXPECT_EQ(Pattern.Palette[1].BrandCode[1], "CUS");
            EXPECT_EQ(Pattern.Palette[2].Number[1], "7");
            EXPECT_EQ(Pattern.Palette[2].Description[1], "Prussian Blue");
        }
    }
}

// The Number(1) that each colour shows, colour 1 first.
std::vector<std::string> ShownNumbers() {
    std::vector<std::string> numbers;
    for (Integer c = 1; c <= Pattern.ColourCount; ++c) numbers.push_back(Pattern.Palette[c].Number[1]);
    return numbers;
}

// Where a design's colours are not those of its own list and its blocks' indexes are no
// chart indexes, the PEC section's colour table names each colour's Brother thread: from
// version 50 on the indexes are positions in the file's list, and index 0 names no thread
// in any version. The table is used only where it lists one thread per colour.
TEST_F(PesReader, ThePecColourTableDecidesWhereTheBlocksNameNoChartThread) {
    // Colours named by the indexes, with the PEC table after them.
    auto design = [](const char* version, const std::vector<int>& indexes, const std::vector<int>& table) {
        PesDesign d = ListDesign(indexes);
        d.Version = version;
        d.PecTable = table;
        return d;
    };
    PesDesign fiveTexts = design("0050", {0, 1, 0}, {20, 29, 20});
    fiveTexts.MoreTexts = {"category", "author", "keywords", "comments"};
    PesDesign listed = design("0060", {0, 1, 2}, {20, 29, 5});
    PesDesign otherCount = listed;
    otherCount.List.resize(2);
    PesDesign motif = design("0100", {0, 1}, {37, 20});
    motif.List = {{"A1", "Alpha", "MA Rayon", 0x0000AA}, {"B1", "Beta", "RA Rayon", 0x00BB00}};
    motif.ObjectCounts = {0, 1, 0};
    PesDesign cut = design("0110", {0, 1}, {32, 23});
    cut.PecColours = 3;  // the file ends after two of three indexes
    struct Case {
        const char* What;
        PesDesign Design;
        std::vector<std::string> Numbers;
    } const cases[] = {
        // The blocks' indexes are list positions: each colour is the table's.
        {"version 110", design("0110", {0, 1, 2, 1}, {32, 23, 31, 23}), {"19", "707", "542", "707"}},
        {"version 111", design("0111", {0, 1}, {61, 43}), {"27", "85"}},
        {"five header texts, version 50", fiveTexts, {"900", "1", "900"}},
        {"a list count other than the colours", otherCount, {"900", "1", "800"}},
        {"a thread list not read", motif, {"509", "900"}},
        // The list is read: it decides.
        {"a list that is read", listed, {"A1", "B1", "C1"}},
        // Versions 1 to 4: chart indexes, but index 0 names no thread.
        {"index 0 of version 1", design("0001", {0, 0}, {37}), {"509"}},
        {"chart indexes and index 0", design("0040", {5, 0, 29}, {1, 37, 2}), {"800", "509", "1"}},
        {"chart indexes", design("0020", {5, 29}, {1, 2}), {"800", "1"}},
        // No table of one thread per colour: the blocks' indexes as chart indexes.
        {"a table of more threads", design("0110", {0, 1}, {32, 23, 31}), {"#1", "7"}},
        {"a table of fewer threads", design("0001", {0, 1}, {37}), {"#1", "7"}},
        {"a table cut short by the file's end", cut, {"#1", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string file = PesFile(c.Design);
        ASSERT_TRUE(Read(ReaderOf("PES"), "table.pes", file));
        EXPECT_EQ(ShownNumbers(), c.Numbers);
        EXPECT_EQ(Pattern.StitchPointCount, 2 * static_cast<Long>(c.Design.Blocks.size()) - 1);
    }
    // A list file whose PEC section lies outside the file keeps the chart colours.
    for (int64_t offset : {int64_t{-1}, int64_t{0x7FFFFFFF}, int64_t{-48}}) {
        SCOPED_TRACE(offset);
        std::string file = PesFile(otherCount);
        for (int i = 0; i < 4; ++i) file[8 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
        ASSERT_TRUE(Read(ReaderOf("PES"), "outside.pes", file));
        EXPECT_EQ(ShownNumbers(), (std::vector<std::string>{"#1", "7", "405"}));
    }
    // Versions 1 to 4: a block index of 1 names chart thread 1, whatever the table says.
    for (const char* version : {"0001", "0020", "0030", "0040"}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(Read(ReaderOf("PES"), "one.pes", PesFile(design(version, {1, 0}, {5, 37}))));
        EXPECT_EQ(ShownNumbers(), (std::vector<std::string>{"7", "509"}));
    }
    // A colour of the table is the Brother thread, whole.
    ASSERT_TRUE(Read(ReaderOf("PES"), "table.pes", PesFile(design("0110", {0, 0}, {32}))));
    const ColourEntry& e = Pattern.Palette[1];
    EXPECT_EQ(e.Description[1], "Sky Blue");
    EXPECT_EQ(e.Rgb[1], 0xBE8721);
    EXPECT_EQ(e.BrandCode[1], "BRP");
    EXPECT_EQ(e.Maker[1], "Brother");
}

// A PES 1 to 4 takes its PEC colour count from byte 48 of the PEC section. A count that
// is the file's last byte, whatever it says, and a PEC offset below 0 leave the design
// the chart colours of its blocks' indexes.
TEST_F(PesReader, ACountAtTheFilesEndOrANegativePecOffsetKeepsTheChartColours) {
    const std::vector<std::string> chart = {"800", "#2"};  // indexes 5 and 0
    for (const int count : {1, 2, 256}) {
        SCOPED_TRACE(count);
        PesDesign d = ListDesign({5, 0});
        d.Version = "0001";
        d.PecColours = count;
        const std::string file = PesFile(d);
        ASSERT_EQ(static_cast<Byte>(file.back()), count - 1);
        ASSERT_TRUE(Read(ReaderOf("PES"), "last.pes", file));
        EXPECT_EQ(ShownNumbers(), chart);
    }
    PesDesign tabled = ListDesign({5, 0});
    tabled.Version = "0001";
    tabled.PecTable = {20, 29};
    for (const int64_t offset : {int64_t{-1}, int64_t{-48}, int64_t{-49}, int64_t{-100}, int64_t{INT32_MIN}}) {
        SCOPED_TRACE(offset);
        std::string file = PesFile(tabled);
        for (int i = 0; i < 4; ++i) file[8 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
        ASSERT_TRUE(Read(ReaderOf("PES"), "negative.pes", file));
        EXPECT_EQ(Pattern.StitchPointCount, 3);
        EXPECT_EQ(ShownNumbers(), chart);
    }
}

// Each entry of the colour list of versions 50 to 60 ends with its chart name, a text
// that PES programs leave empty and other writers fill.
TEST_F(PesReader, AColourListEntryEndsWithItsChartName) {
    for (const char* chart : {"", "Brother", "Madeira Rayon 40"}) {
        SCOPED_TRACE(chart);
        PesDesign d = ListDesign({0, 1});
        d.List = {{"1", "Prussian Blue", "Brother", 0x7C1F0E, chart}, {"2", "Blue", "Brother", 0xA3550A, chart}};
        ASSERT_TRUE(Read(ReaderOf("PES"), "named.pes", PesFile(d)));
        ASSERT_EQ(Pattern.ColourCount, 2);
        EXPECT_EQ(Pattern.Palette[1].Number[1], "1");
        EXPECT_EQ(Pattern.Palette[1].Rgb[1], 0x7C1F0E);
        EXPECT_EQ(Pattern.Palette[2].Number[1], "2");
        EXPECT_EQ(Pattern.Palette[2].Rgb[1], 0xA3550A);
    }
}

// A colour or thread list that the file ends inside is not taken, not even its entries
// read whole: the design opens with the colours it has without a list, those of its PEC
// table. Each list here is made to run to the file's end by a length in its last entry.
TEST_F(PesReader, AListThatTheFileEndsInsideIsNotTaken) {
    auto listed = [](const char* version) {
        PesDesign d = ListDesign({0, 1, 2});
        d.Version = version;
        d.PecTable = {20, 29, 5};
        return PesFile(d);
    };
    // The file with the length byte at `at` set so that `after` bytes follow its text.
    auto endingAt = [](std::string file, size_t at, int after) {
        const int64_t length = static_cast<int64_t>(file.size() - at - 1) - after;
        EXPECT_LE(length, 255);
        file[at] = static_cast<char>(length);
        return file;
    };
    const std::string sixty = listed("0060"), hundred = listed("0100");
    // The last entry's code length and description length; its colour is 4 bytes in
    // version 60 and 3 in version 100, and then 4 and 5 bytes follow before the description.
    const size_t code60 = sixty.find(
                     "\x02"
                     "C1"),
                 code100 = hundred.find(
                     "\x02"
                     "C1");
    const size_t description60 = code60 + 3 + 8, description100 = code100 + 3 + 8;
    ASSERT_EQ(sixty[description60 + 1], 'G');
    ASSERT_EQ(hundred[description100 + 1], 'G');
    struct Case {
        const char* What;
        std::string File;
    } const cases[] = {
        {"1 byte into the colour, version 60", endingAt(sixty, code60, 1)},
        {"2 bytes into the colour, version 60", endingAt(sixty, code60, 2)},
        {"3 bytes into the colour, version 60", endingAt(sixty, code60, 3)},
        {"1 byte into the colour, version 100", endingAt(hundred, code100, 1)},
        {"2 bytes into the colour, version 100", endingAt(hundred, code100, 2)},
        {"between the texts, version 60", endingAt(sixty, description60, 0)},
        {"between the texts, version 100", endingAt(hundred, description100, 0)},
        {"inside a text, version 60", endingAt(sixty, description60, -1)},
        {"inside a text, version 100", endingAt(hundred, description100, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Read(ReaderOf("PES"), "cut.pes", c.File));
        EXPECT_EQ(Pattern.StitchPointCount, 5);
        EXPECT_EQ(ShownNumbers(), (std::vector<std::string>{"900", "1", "800"}));
    }
    // Whole, both lists are taken.
    for (const std::string& file : {sixty, hundred}) {
        ASSERT_TRUE(Read(ReaderOf("PES"), "whole.pes", file));
        EXPECT_EQ(ShownNumbers(), (std::vector<std::string>{"A1", "B1", "C1"}));
    }
}

// A design without objects: two colours in the PEC section, each move form once.
PesDesign PecOnlyDesign(const char* version) {
    PesDesign d;
    d.Version = version;
    d.Objects = false;
    d.Pec = PecDesign{{5, 29},
                      PecMove(10, 5) +               // short steps
                          PecMove(200, -100) +       // long steps
                          PecMove(-300, 20, 0x10) +  // a jump
                          PecMove(30, 0) + PecColourChange() +
                          PecMove(5, 40, 0x20) +  // a trim: the move is a jump too
                          PecMove(-5, -60) + PecEnd()};
    return d;
}

// A file whose object section holds no stitch block (shapes alone, or no object at all)
// is the design of its PEC section: relative steps with y growing downward, as on the
// screen, and the Brother chart's thread for each colour's index.
TEST_F(PesReader, WithoutStitchBlocksTheDesignIsThePecSections) {
    const ThreadChart chart = LoadPecThreadChart();
    for (const char* version : {"0001", "0060", "0070"}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(Read(ReaderOf("PES"), "pec.pes", PesFile(PecOnlyDesign(version))));
        const PatternModel& m = Pattern;
        EXPECT_EQ(m.Title, "design");
        // The needle at (10, 5), (210, -95), (-90, -75) J, (-60, -75), (-55, -35) J and
        // (-60, -95): a box of 300 by 100 whose top is y = -95.
        EXPECT_EQ(m.PatternWidth, 300);
        EXPECT_EQ(m.PatternHeight, 100);
        ExpectPoints(
            {{200, 200, 1, 0}, {600, 0, 1, 0}, {0, 40, 1, 1}, {60, 40, 1, 0}, {70, 120, 2, 1}, {60, 0, 2, 0}});
        EXPECT_EQ(m.StitchJumpCount, 2);
        ASSERT_EQ(m.ColourCount, 2);
        for (Integer c = 1; c <= 2; ++c) {
            const ThreadChartEntry& t = chart[c == 1 ? 5 : 29];
            EXPECT_EQ(m.Palette[c].Number[1], std::to_string(t.Number)) << c;
            EXPECT_EQ(m.Palette[c].Description[1], t.Name) << c;
            EXPECT_EQ(m.Palette[c].Rgb[1], t.Rgb) << c;
            EXPECT_EQ(m.Palette[c].BrandCode[1], "BRP") << c;
            EXPECT_EQ(m.Palette[c].Usage, UsagePath) << c;
        }
    }
    // A file with stitch blocks keeps them, whatever its PEC section holds.
    PesDesign both = ChartDesign();
    both.Pec = PecOnlyDesign("0001").Pec;
    ASSERT_TRUE(Read(ReaderOf("PES"), "both.pes", PesFile(both)));
    EXPECT_EQ(Pattern.ColourCount, 4);
    EXPECT_EQ(Pattern.PatternWidth, 50);
}

// A PEC section that the file does not hold whole, up to its end code, fails the read
// with its reason; so does a section without a design.
TEST_F(PesReader, APecSectionCutShortFails) {
    const std::string full = PesFile(PecOnlyDesign("0070"));
    const size_t pec = full.find("LA:");
    ASSERT_NE(pec, std::string::npos);
    for (size_t n = pec; n < full.size(); ++n) {
        const ReadResult cut = Read(ReaderOf("PES"), "cut.pes", full.substr(0, n));
        ASSERT_FALSE(cut) << n;
        EXPECT_TRUE(cut.Failure.Recognised) << n;
        EXPECT_NE(cut.Failure.Error, 0) << n;
    }
    PesDesign empty = PecOnlyDesign("0070");
    for (const std::string& records : {PecEnd(), PecMove(10, 10, 0x10) + PecEnd()}) {
        empty.Pec->Records = records;
        const ReadResult read = Read(ReaderOf("PES"), "empty.pes", PesFile(empty));
        EXPECT_FALSE(read);
        EXPECT_EQ(read.Failure.Error, ErrEmptyOrBadFile);
        EXPECT_EQ(read.Failure.Kind, FailureKind::NoStitches);
        EXPECT_TRUE(read.Failure.Recognised);
    }
}

// A blank design of a PES program, without objects: its PEC graphic block is the given
// one, with a thumbnail after it.
PesDesign BlankDesign(const char* version, const std::string& block) {
    PesDesign d;
    d.Version = version;
    d.Objects = false;
    d.Pec = PecDesign{{20}, "", block, "Untitled"};
    return d;
}

// A blank design saved as a PES 1 with an object of one stitch block of no point: its
// PEC section's label and blanks are no points. Either the section follows the block at
// once, or a value that ends nothing and zeros do, which are read as points up to it.
PesDesign EmptyBlockDesign(bool endMark) {
    PesDesign d;
    d.Blocks = {{0, 0, {}}};
    d.EndMark = endMark;
    d.EndValue = 0;
    // With no colour listed, the PEC count is 256: 0 ends no data.
    d.Pec = PecDesign{endMark ? std::vector<int>{} : std::vector<int>{0}, "", PecBlankBlock(17), "Untitled"};
    return d;
}

// The read of a blank design: refused as one that holds no stitches.
void ExpectNoStitches(const ReadResult& read) {
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Failure.Kind, FailureKind::NoStitches);
    EXPECT_EQ(read.Failure.Error, ErrEmptyOrBadFile);
    EXPECT_TRUE(read.Failure.Recognised);
}

// A PEC graphic block whose length (its bytes 2 to 4) leaves no room for a stitch record
// is that of a blank design, whatever follows it: a thumbnail, or nothing but zeros. A
// design whose object holds an empty block holds no stitches either.
TEST_F(PesReader, BlankDesignsHoldNoStitches) {
    const struct {
        const char* What;
        PesDesign Design;
    } cases[] = {
        {"13 bytes, version 1", BlankDesign("0001", PecBlankBlock(13))},
        {"13 bytes, version 2", BlankDesign("0020", PecBlankBlock(13))},
        {"13 bytes, version 3", BlankDesign("0030", PecBlankBlock(13))},
        {"13 bytes, version 4", BlankDesign("0040", PecBlankBlock(13))},
        {"13 bytes, version 5", BlankDesign("0050", PecBlankBlock(13))},
        {"13 bytes, version 6", BlankDesign("0060", PecBlankBlock(13))},
        {"a block of zeros, version 6", BlankDesign("0060", std::string(20, '\0'))},
        {"an object of one empty block, the PEC section after it", EmptyBlockDesign(false)},
        {"an object of one empty block, zeros after it", EmptyBlockDesign(true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectNoStitches(Read(ReaderOf("PES"), "blank.pes", PesFile(c.Design)));
    }
    const std::string thirteen = PesFile(BlankDesign("0001", PecBlankBlock(13)));
    EXPECT_EQ(thirteen.substr(thirteen.find("LA:") + 512, 14),
              std::string("\0\0\x0D\0\0\x31\xFF\xF0\xE8\x03\xE8\x03\xFF\0", 14));

    // The length at its bound, and lengths that need each of its bytes: the section's
    // stitches are read whatever a larger length says.
    const std::string stitches = PesFile(PecOnlyDesign("0070"));
    const size_t at = stitches.find("LA:") + 514;
    for (const Long length : {19, 20, 0x100, 0x10000, 0xFFFFFF}) {
        SCOPED_TRACE(length);
        std::string file = stitches;
        for (int i = 0; i < 3; ++i) file[at + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        const ReadResult read = Read(ReaderOf("PES"), "length.pes", file);
        if (length < 20) {
            ExpectNoStitches(read);
        } else {
            ASSERT_TRUE(read);
            EXPECT_EQ(Pattern.StitchPointCount, 6);
        }
    }
}

// The stitch blocks of the object section end where the PEC section starts: the value
// after a block whose count is used up, read to see whether the data goes on, ends the
// data there, and no point comes from the section's bytes. A block whose header or
// counted points run past that start fails the read, naming its mark or its count. Where
// the section starts outside the file, or before the blocks, the blocks run on.
TEST_F(PesReader, StitchBlocksEndWhereThePecSectionStarts) {
    const std::vector<Want> rose = {{0, 0, 1, 1},   {20, 0, 1, 0},  {20, 20, 1, 0}, {40, 20, 2, 0},
                                    {40, 40, 2, 0}, {60, 40, 3, 0}, {80, 40, 3, 0}, {100, 40, 4, 0}};
    // No end value: the PEC section follows the last block, its label and blanks first.
    PesDesign unmarked = ChartDesign();
    unmarked.EndMark = false;
    PesDesign withPec = unmarked;
    withPec.Pec = PecOnlyDesign("0001").Pec;
    for (const PesDesign& d : {unmarked, withPec}) {
        ASSERT_TRUE(Read(ReaderOf("PES"), "ends.pes", PesFile(d)));
        ExpectPoints(rose);
        EXPECT_EQ(Pattern.PatternWidth, 50);
        EXPECT_EQ(Pattern.ColourCount, 4);
    }

    // The PEC offset moved within a file whose blocks end with an end value.
    const std::string file = PesFile(ChartDesign());
    const size_t lastMark = file.rfind("\x03\x80");  // before the last block: 1 point at (160, 120)
    const size_t lastCount = lastMark + 6, endValue = lastCount + 2 + 4;
    ASSERT_EQ(file.substr(lastCount, 6), std::string("\x01\0\xA0\0\x78\0", 6));
    const struct {
        const char* What;
        size_t Offset;
        size_t Points;  // 0: the read fails
        size_t Names;   // the byte a failure names
    } cases[] = {
        {"at the end value", endValue, 8, 0},
        {"within the file's header", 16, 8, 0},
        {"at the mark of the last block", lastMark, 7, 0},
        {"inside the last block's point", lastCount + 4, 0, lastCount},
        {"after the last block's count", lastCount + 2, 0, lastCount},
        {"inside the last block's header", lastMark + 6, 0, lastMark},
        {"after the mark of the last block", lastMark + 4, 0, lastMark},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::string moved = file;
        for (int i = 0; i < 4; ++i) moved[8 + i] = static_cast<char>((c.Offset >> (8 * i)) & 0xFF);
        const ReadResult read = Read(ReaderOf("PES"), "moved.pes", moved);
        if (c.Points > 0) {
            ASSERT_TRUE(read);
            ExpectPoints(std::vector<Want>(rose.begin(), rose.begin() + static_cast<std::ptrdiff_t>(c.Points)));
        } else {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.Failure.Kind, FailureKind::BadValue);
            EXPECT_EQ(read.Failure.Offset, static_cast<int64_t>(c.Names));
            EXPECT_TRUE(read.Failure.Recognised);
        }
    }
    // A continuation of 1 whose bytes run past the section's start ends the data, whatever
    // its flag says.
    PesDesign one;
    one.Blocks = {{0, 1, {{0, 0}, {10, 0}, {20, 10}}}};  // the end value 1
    std::string chained = PesFile(one);
    const size_t continuation = chained.find("CSewSeg") + 7 + 6 + 3 * 4;
    ASSERT_EQ(chained.substr(continuation, 4), std::string("\x01\0\0\0", 4));
    const size_t pec = continuation + 4;  // after the continuation and the word after it
    for (int i = 0; i < 4; ++i) chained[8 + i] = static_cast<char>((pec >> (8 * i)) & 0xFF);
    chained[continuation + 6] = 'X';  // the flag, after the word read as a stitch type and 2 bytes: not 0
    ASSERT_TRUE(Read(ReaderOf("PES"), "chained.pes", chained));
    ExpectPoints({{0, 0, 1, 1}, {20, 20, 1, 0}});
}

// The rules of the PEC section's records that a move of one step more or less would
// break: a short step of 0x40 is -64, a long step of 0x7FF is +2047 and of 0x800 -2048, a
// jump or trim flag on either axis makes the move a jump, and a colour change just before
// the end code adds no colour.
TEST_F(PesReader, PecRecordsAtTheirBounds) {
    struct Case {
        const char* What;
        std::string Record;  // after a stitch from (0, 0) to (10, 10)
        int Dx, Dy;
        Byte Kind;
    } const cases[] = {
        {"a short step of 0x40 and of 0x3F", std::string("\x40\x3F", 2), -64, 63, 0},
        {"long steps of 0x7FF and 0x800", PecStep(2047) + PecStep(-2048), 2047, -2048, 0},
        {"long steps of 0x001 and 0xFFF", std::string("\x80\x01\x8F\xFF", 4), 1, -1, 0},
        {"a jump flag on y alone", PecStep(5) + PecStep(7, 0x10), 5, 7, 1},
        {"a jump flag on x alone", PecStep(5, 0x10) + PecStep(7), 5, 7, 1},
        {"a trim flag on y alone", PecStep(5) + PecStep(7, 0x20), 5, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        PesDesign d = PecOnlyDesign("0070");
        d.Pec->Records = PecMove(10, 10) + PecMove(20, 0) + c.Record + PecMove(3, 3) + PecEnd();
        ASSERT_TRUE(Read(ReaderOf("PES"), "steps.pes", PesFile(d)));
        ASSERT_EQ(Pattern.StitchPointCount, 4);
        const StitchPoint& from = Pattern.StitchPoints[2];
        const StitchPoint& to = Pattern.StitchPoints[3];
        EXPECT_EQ(to.X - from.X, 2 * c.Dx);
        EXPECT_EQ(to.Y - from.Y, 2 * c.Dy);
        EXPECT_EQ(to.Kind, c.Kind);
        EXPECT_EQ(Pattern.StitchJumpCount, c.Kind);
    }
    // Two colours listed, the change to the second just before the end: one colour.
    PesDesign d = PecOnlyDesign("0070");
    d.Pec->Records = PecMove(10, 10) + PecMove(20, 5) + PecColourChange() + PecEnd();
    ASSERT_TRUE(Read(ReaderOf("PES"), "change.pes", PesFile(d)));
    EXPECT_EQ(Pattern.ColourCount, 1);
    EXPECT_EQ(Pattern.Palette[1].Number[1], "800");
    EXPECT_EQ(Pattern.StitchPointCount, 2);
}

// Versions 90 and 100 carry a thread list after the header's texts and blocks, read as
// the colour list of versions 50 to 60. A layout that does not match keeps the chart.
TEST_F(PesReader, Versions90And100TakeTheirThreadList) {
    auto design = [](const char* version, void (*change)(PesDesign&)) {
        PesDesign d = ListDesign({0, 1});
        d.Version = version;
        d.List = {{"A1", "Alpha", "MA Rayon", 0x0000AA}, {"D1", "5", "Brother", 0x111111}};
        change(d);
        return PesFile(d);
    };
    auto same = [](PesDesign&) {};
    std::string otherLayout = design("0090", same);  // the 30 bytes of version 90, read as 100
    otherLayout.replace(4, 4, "0100");
    struct Case {
        const char* What;
        std::string File;
        bool FromList;
    } const cases[] = {
        {"version 100", design("0100", same), true},
        {"version 90", design("0090", same), true},
        {"a programmable fill",
         design("0100",
                [](PesDesign& d) {
                    d.ObjectCounts = {1, 0, 0};
                }),
         false},
        {"a motif",
         design("0090",
                [](PesDesign& d) {
                    d.ObjectCounts = {0, 1, 0};
                }),
         false},
        {"a feather pattern",
         design("0100",
                [](PesDesign& d) {
                    d.ObjectCounts = {0, 0, 2};
                }),
         false},
        {"a negative thread count", design("0100", [](PesDesign& d) { d.ThreadCount = 0xFFFF; }), false},
        {"threads running past the file", design("0100", [](PesDesign& d) { d.ThreadCount = 500; }), false},
        {"an index beyond the list", design("0100", [](PesDesign& d) { d.List.resize(1); }), false},
        {"the other version's layout", otherLayout, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Read(ReaderOf("PES"), "ten.pes", c.File));
        ASSERT_EQ(Pattern.ColourCount, 2);
        const ColourEntry& first = Pattern.Palette[1];
        const ColourEntry& second = Pattern.Palette[2];
        if (c.FromList) {
            EXPECT_EQ(first.BrandCode[1], "MAR");
            EXPECT_EQ(first.Number[1], "A1");
            EXPECT_EQ(first.Description[1], "Alpha");
            EXPECT_EQ(first.Rgb[1], 0x0000AA);
            EXPECT_EQ(second.BrandCode[1], "BRP");  // a Brother "5": chart entry 5
            EXPECT_EQ(second.Number[1], "800");
            EXPECT_EQ(second.Description[1], "Red");
        } else {  // the chart: index 0 a custom thread, index 1 Brother entry 1
            EXPECT_EQ(first.Number[1], "#1");
            EXPECT_EQ(first.BrandCode[1], "CUS");
            EXPECT_EQ(second.Number[1], "7");
            EXPECT_EQ(second.Description[1], "Prussian Blue");
        }
    }
}

TEST_F(PesReader, TheMoveIntoANewColourIsAJump) {
    // Two objects in a chain: the first point of the second object is reached by a jump.
    PesDesign chain;
    chain.Blocks = {{1, 1, {{0, 0}, {10, 10}}}, {0, 1, {{10, 10}, {20, 10}}}};
    PesBlock next;
    next.ContinuationOne = true;
    next.Points = {{100, 50}, {110, 50}};
    chain.Blocks.push_back(next);
    chain.Blocks.push_back({0, 2, {{110, 60}, {120, 60}}});
    ASSERT_TRUE(Read(ReaderOf("PES"), "chain.pes", PesFile(chain)));
    ExpectPoints(
        {{0, 0, 1, 1}, {20, 0, 1, 0}, {180, 80, 1, 1}, {200, 80, 1, 0}, {200, 100, 2, 0}, {220, 100, 2, 0}});
    EXPECT_EQ(Pattern.StitchJumpCount, 2);

    // A jump block of one point, then a stitch block in the next colour.
    PesDesign single;
    single.Blocks = {{1, 1, {{0, 0}, {10, 10}}},
                     {0, 1, {{10, 10}, {20, 10}}},
                     {1, 1, {{80, 40}}},
                     {0, 2, {{80, 40}, {90, 40}}}};
    ASSERT_TRUE(Read(ReaderOf("PES"), "single.pes", PesFile(single)));
    ExpectPoints({{0, 0, 1, 1}, {20, 0, 1, 0}, {140, 60, 2, 1}, {160, 60, 2, 0}});
    EXPECT_EQ(Pattern.StitchJumpCount, 2);
}

TEST_F(PesReader, DesignsStoredAsJumpPairsKeepEveryNeedlePosition) {
    // Each stitch as a two-point jump block to B and a stitch block on B.
    const std::vector<std::pair<int, int>> places = {{100, 100}, {400, 100}, {400, 300}, {150, 350}, {100, 100}};
    PesDesign d;
    std::pair<int, int> at = {0, 0};
    d.Blocks.push_back({1, 1, {at, places[0]}});
    d.Blocks.push_back({0, 1, {places[0], places[0]}});
    at = places[0];
    for (size_t i = 1; i < places.size(); ++i) {
        d.Blocks.push_back({1, 1, {at, places[i]}});
        d.Blocks.push_back({0, 1, {places[i]}});
        at = places[i];
    }
    ASSERT_TRUE(Read(ReaderOf("PES"), "pairs.pes", PesFile(d)));
    // Every place B is there: a jump to it, then its stitch.
    std::vector<std::pair<int, int>> seen;
    for (Long i = 1; i <= Pattern.StitchPointCount; ++i) {
        const StitchPoint& p = Pattern.StitchPoints[i];
        if (seen.empty() || seen.back() != std::make_pair<int, int>(p.X, p.Y)) seen.push_back({p.X, p.Y});
    }
    ASSERT_EQ(seen.size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(seen[i].first, 2 * (places[i].first - 100)) << i;
        EXPECT_EQ(seen[i].second, 2 * (places[i].second - 100)) << i;
    }
    EXPECT_EQ(Pattern.PatternWidth, 300);
    EXPECT_EQ(Pattern.PatternHeight, 250);
}

TEST_F(PesReader, RefusedFiles) {
    std::string bad = PesFile(ChartDesign());
    bad[0] = 'X';
    EXPECT_FALSE(Read(ReaderOf("PES"), "bad.pes", bad));
    EXPECT_EQ(Pattern.FileFormatVersion, 1);
    EXPECT_TRUE(Pattern.Title.empty());

    std::string noObjects = PesFile(ChartDesign());
    noObjects.replace(noObjects.find("CEmbOne"), 7, "CEmbTwo");
    EXPECT_FALSE(Read(ReaderOf("PES"), "none.pes", noObjects));
    EXPECT_EQ(Pattern.Title, "Rose");

    std::string noBlocks = PesFile(ChartDesign());
    noBlocks.replace(noBlocks.find("CSewSeg"), 7, "CSewSex");
    EXPECT_FALSE(Read(ReaderOf("PES"), "none.pes", noBlocks));
}

TEST_F(PesReader, BrandWithoutAKeyFails) {
    FlossFolder = Folder;  // no PalKeys.tbl: the one built-in key
    LoadPaletteKeys();
    EXPECT_FALSE(Read(ReaderOf("PES"), "rose.pes", PesFile(ChartDesign())));
}

TEST_F(PesReader, EveryTruncatedCopyFails) {
    const std::string full = PesFile(ChartDesign());
    for (size_t n = 0; n < full.size(); ++n)
        EXPECT_FALSE(Read(ReaderOf("PES"), "cut.pes", full.substr(0, n))) << n;
    // A list file is read up to the end of its stitch data.
    const std::string listed = PesFile(ListDesign({0, 2, 1}));
    const size_t end = listed.size() - 49 - 8;
    for (size_t n = 0; n < end; ++n) EXPECT_FALSE(Read(ReaderOf("PES"), "cut.pes", listed.substr(0, n))) << n;
}

}  // namespace
