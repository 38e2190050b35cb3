// Stitch program patterns: header lines, notes, run lines with their repeat
// counts and line fields, colours completed from DmcFls3.tbl, damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolderTest.h"
#include "StitchProgramWriter.h"
#include "readers/stitchprogram/StitchProgram.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace spf;

// A table of n threads: thread i has colour 0x010101 * i, number i ("blanc" for
// 0) and name "Thread i".
std::vector<TableThread> Threads(int n) {
    std::vector<TableThread> t;
    for (int i = 0; i < n; ++i)
        t.push_back({0x010101 * i, i == 0 ? "blanc" : std::to_string(i), "Thread " + std::to_string(i)});
    return t;
}

// Reads patterns built from text lines against a small thread table in the scratch folder. The
// three globals that describe the table are saved, pointed at the test's own file and put back, so
// that later tests don't look for that file. CellIndexes and Lines turn the global pattern into
// text to compare.
class StitchProgramReader : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        SavedPath = DmcFls3Path;
        SavedPresent = DmcFls3Present;
        SavedCount = DmcFls3Count;
        UseTable(Threads(20));
    }
    void TearDown() override {
        DmcFls3Path = SavedPath;
        DmcFls3Present = SavedPresent;
        DmcFls3Count = SavedCount;
        ScratchFolderTest::TearDown();
    }
    void UseTable(const std::vector<TableThread>& threads) {
        Write("DmcFls3.tbl", DmcFls3Table(threads));
        DmcFls3Path = PathOf("DmcFls3.tbl");
        DmcFls3Present = true;
        // The count global holds the last index, not the number of threads: 20 threads give 19, so
        // 20 is the first index outside.
        DmcFls3Count = static_cast<Integer>(threads.size() - 1);
    }
    ReadResult ReadLines(const std::vector<std::string>& lines) {
        return Read(ReaderOf("SPF"), "pattern.spf", SpfFile(lines));
    }
    // The table index shown in each cell of the grid, row by row ("." empty),
    // rows separated by "/".
    static std::string CellIndexes() {
        const PatternModel& m = Pattern;
        std::string rows;
        for (int y = 1; y <= m.PatternHeight; ++y) {
            if (y > 1) rows += "/";
            for (int x = 1; x <= m.PatternWidth; ++x) {
                if (x > 1) rows += ",";
                const GridCell& c = m.Grid(x, y);
                // The four quarters must hold the same slot, since only the first is looked up
                // below.
                EXPECT_TRUE(c.Quarter[0] == c.Quarter[1] && c.Quarter[1] == c.Quarter[2] &&
                            c.Quarter[2] == c.Quarter[3]);
                // A cell stores a palette slot, not a table index: the slot's thread number leads
                // back to the index, and slot 0 is an empty cell.
                rows += c.Quarter[0] == 0 ? std::string(".") : m.Palette[c.Quarter[0]].Number[1];
            }
        }
        return rows;
    }
    // Each line as "index:X1,X2,Y1,Y2".
    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (Long i = 1; i <= Pattern.BackstitchCount; ++i) {
            const BackstitchLine& l = Pattern.Backstitches[i];
            // Coordinates count half cells from 0, so cell x spans 2(x-1) to 2x: the top edge of
            // the first cell is 0,2,0,0.
            lines.push_back(Pattern.Palette[l.Colour].Number[1] + ":" + std::to_string(l.X1) + "," +
                            std::to_string(l.X2) + "," + std::to_string(l.Y1) + "," + std::to_string(l.Y2));
        }
        return lines;
    }
    std::string SavedPath;
    bool SavedPresent = false;
    Integer SavedCount = 0;
};

TEST_F(StitchProgramReader, SamplePattern) {
    ASSERT_TRUE(ReadLines(SampleLines()));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.FileFormatVersion, 1.0f);
    EXPECT_EQ(m.OriginVariant, 1);
    EXPECT_EQ(m.Title, "Tulip");
    EXPECT_EQ(m.Author, "A. Stitcher");
    EXPECT_EQ(m.Notes, "Two strands");
    EXPECT_EQ(m.FabricName, "Aida");
    EXPECT_EQ(m.FabricColourName, "Thread 0");
    EXPECT_EQ(m.Palette[0].Rgb[1], 0);
    EXPECT_EQ(m.FabricCountX, 13);
    EXPECT_EQ(CellIndexes(), "5,5,.,7/7,7,.,./5,5,5,.");
    // Slots in the order of first use: 5, 7, then 9 for lines only.
    ASSERT_EQ(m.ColourCount, 3);
    const ColourEntry& e = m.Palette[2];
    EXPECT_EQ(e.Number[1], "7");
    EXPECT_EQ(e.Description[1], "Thread 7");
    EXPECT_EQ(e.Rgb[1], 0x070707);
    EXPECT_EQ(e.BrandCode[1], "DMC");
    EXPECT_EQ(e.Maker[1], "DMC");
    EXPECT_EQ(e.LineName[1], "DMC Stranded Cotton");
    EXPECT_EQ(e.ChartBrand[1], 0);
    EXPECT_EQ(e.ThreadKind, 1);
    EXPECT_EQ(e.MakerNumber, 1);
    EXPECT_EQ(e.SymbolFont, "Arial");
    EXPECT_EQ(e.Strands[1], 2);
    EXPECT_EQ(e.Strands[6], 1);
    // Thread 5 fills cells and draws lines, so its flags are combined; thread 9 only draws.
    EXPECT_EQ(m.Palette[1].Usage, UsageCells | UsageLines);
    EXPECT_EQ(m.Palette[2].Usage, UsageCells);
    EXPECT_EQ(m.Palette[3].Usage, UsageLines);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"5:6,8,0,0", "5:0,2,2,2", "5:2,4,2,2", "9:4,4,2,4", "9:6,6,2,4"}));
    Pattern.OriginFamily = FamilyStitchProgram;
    EXPECT_TRUE(IsVersionSupported());
}

TEST_F(StitchProgramReader, RunLineBodies) {
    struct Case {
        const char* body;
        const char* cells;  // then "@ 1" marks where the cursor stands
        std::vector<std::string> lines;
    };
    // Fields after the cell colour draw the top, bottom, left and right edges, then the two
    // diagonals by turns: "5,,,3" gives the left edge 0,0,0,2. An empty or negative line field
    // draws nothing, but an empty last one counts as index 0, hence the Blanc lines. The repeat
    // count applies to cell and lines alike; an empty or negative count places nothing. Text after
    // the count is ignored, as the 7 in "5:3,7".
    const Case cases[] = {
        {"5:3", "5,5,5,1/.,.,.,.", {}},
        {":4", ".,.,.,./1,.,.,.", {}},
        {"0:", "1,.,.,./.,.,.,.", {}},
        {"5:-2", "1,.,.,./.,.,.,.", {}},
        {"5", "5,1,.,./.,.,.,.", {}},
        {"5,7,,-1", "5,1,.,./.,.,.,.", {"7:0,2,0,0"}},
        {"5,,,,,,9", "5,1,.,./.,.,.,.", {"9:2,0,0,2"}},
        {"5,7:3", "5,5,5,1/.,.,.,.", {"7:0,2,0,0", "7:2,4,0,0", "7:4,6,0,0"}},
        {"5:3,7", "5,5,5,1/.,.,.,.", {}},
        {"5,7,", "5,1,.,./.,.,.,.", {"7:0,2,0,0", "Blanc:0,2,2,2"}},
        {"5,,,3", "5,1,.,./.,.,.,.", {"3:0,0,0,2"}},
        {"5,,,,4", "5,1,.,./.,.,.,.", {"4:2,2,0,2"}},
        {"5,,,,,6,,8", "5,1,.,./.,.,.,.", {"6:0,2,0,2", "8:0,2,0,2"}},
        {",2", ".,1,.,./.,.,.,.", {"2:0,2,0,0"}},
        {"5 ,7 ,:2", "5,5,1,./.,.,.,.", {"7:0,2,0,0", "7:2,4,0,0", "Blanc:0,2,2,2", "Blanc:2,4,2,2"}},
        // Past the last row the cells are skipped, the cursor goes on.
        {"5:9", "5,5,5,5/5,5,5,5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The closing "@ 1" lands on the cell after the run: after ":4" in a grid 4 wide it starts
        // row 2.
        ASSERT_TRUE(ReadLines({"Size: 4,2", std::string("@ ") + c.body, "@ 1"}));
        EXPECT_EQ(CellIndexes(), c.cells);
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(StitchProgramReader, TheCursorGoesOnPastTheLastRow) {
    // A second "Size: " line starts an empty grid; the cursor stays where it was.
    ASSERT_TRUE(ReadLines({"Size: 2,2", "@ 5:7", "Size: 2,5", "@ 6:2", "@ 7"}));
    EXPECT_EQ(CellIndexes(), ".,./.,./.,./.,6/6,7");
    // Slots are given afresh after a "Size: " line; the colour count goes on, and
    // only the slots of the last grid are completed from the table.
    ASSERT_TRUE(ReadLines({"Size: 2,2", "@ 5:3", "Size: 2,2", "@ 5"}));
    EXPECT_EQ(CellIndexes(), ".,./.,5");
    EXPECT_EQ(Pattern.ColourCount, 2);
    EXPECT_EQ(Pattern.Grid(2, 2).Quarter[0], 2);
    EXPECT_EQ(Pattern.Palette[1].Number[1], "");
}

TEST_F(StitchProgramReader, TheFirstLineMustBeExact) {
    // Wrong case, a trailing blank and a shortened text each fail; the body is otherwise valid, so
    // the first line alone decides.
    for (const std::string first : {"# this is a pattern file for the Stitch program",
                                    "# This is a pattern file for the Stitch program ", "# This is a pattern"}) {
        const std::string bytes = first + "\r\nSize: 2,2\r\n@ 1:4\r\n";
        EXPECT_FALSE(Read(ReaderOf("SPF"), "p.spf", bytes)) << first;
    }
    EXPECT_TRUE(Read(ReaderOf("SPF"), "p.spf", SpfFile({"Size: 2,2", "@ 1:4"}, "\n")));
}

TEST_F(StitchProgramReader, WithoutTheTableNothingIsRead) {
    // The table file is still in the folder; the flag alone stops the read, before the variant is
    // stored.
    DmcFls3Present = false;
    EXPECT_FALSE(ReadLines({"Size: 2,2", "@ 1:4"}));
    EXPECT_EQ(Pattern.OriginVariant, 0);
}

TEST_F(StitchProgramReader, Background) {
    ASSERT_TRUE(ReadLines({"Background: 3", "Size: 2,2"}));
    EXPECT_EQ(Pattern.Palette[0].Rgb[1], 0x030303);
    EXPECT_EQ(Pattern.FabricColourName, "Thread 3");
    // An index outside the table leaves the fabric white.
    for (const char* outside : {"Background: 20", "Background: -1"}) {
        ASSERT_TRUE(ReadLines({outside, "Size: 2,2"})) << outside;
        EXPECT_EQ(Pattern.Palette[0].Rgb[1], 0xFFFFFF);
        EXPECT_EQ(Pattern.FabricColourName, "");
        EXPECT_EQ(Pattern.FabricName, "Aida");
    }
}

TEST_F(StitchProgramReader, RecordsBeyond16BitPositions) {
    UseTable(Threads(900));
    ASSERT_TRUE(ReadLines({"Background: 899", "Size: 2,1", "@ 850,820"}));
    EXPECT_EQ(Pattern.Palette[1].Number[1], "850");
    // 850 * 0x010101 is 0x3555552, wider than 24 bits, so the colour must come through uncut.
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 850 * 0x010101);
    EXPECT_EQ(Pattern.Palette[2].Description[1], "Thread 820");
    EXPECT_EQ(Pattern.FabricColourName, "Thread 899");
}

TEST_F(StitchProgramReader, HeaderLinesAndNotes) {
    // The blank inside "1 .5" is skipped. A note needs "% " with its blank: "%second" is dropped,
    // while "% " alone adds an empty line.
    const std::vector<std::string> lines = {"Version: 1 .5", "Copyright: (c) me", "Homepage: example.org",
                                            "% first",       "%second",           "% ",
                                            "% third",       "Size: 3,1",         "Title: not a key"};
    ASSERT_TRUE(ReadLines(lines));
    EXPECT_EQ(Pattern.FileFormatVersion, 1.5f);
    EXPECT_EQ(Pattern.CopyrightText, "(c) me");
    EXPECT_EQ(Pattern.WebAddress, "example.org");
    EXPECT_EQ(Pattern.Notes, "first\r\n\r\nthird");
    EXPECT_EQ(Pattern.Title, "");
}

TEST_F(StitchProgramReader, ALongRunLineIsCutAndItsRestIgnored) {
    // After "@ 5" the first 256 bytes hold 253 commas, so the last field kept is the 254th. Like
    // fields 6 and 8 it draws the diagonal 0,2,0,2, and the 7 is never reached.
    std::string run = "@ 5" + std::string(300, ',') + "7";
    ASSERT_TRUE(ReadLines({"Size: 2,1", run, "@ 6"}));
    // The first 256 bytes end in a comma: their last field is index 0.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Blanc:0,2,0,2"});
    EXPECT_EQ(CellIndexes(), "5,6");
}

TEST_F(StitchProgramReader, DamagedPatternsFail) {
    // The grid must come before a colour, a width of 4000 is the largest, and thread indexes end
    // at 19. An index of -1 fails as a cell colour, though it is skipped as a line field. In the
    // last case the cursor stands in column 3 when the grid becomes 1 wide.
    const std::vector<std::vector<std::string>> cases = {
        {"@ 1", "Size: 2,2"},  // a colour before the grid
        {"Version: 1"},        // no grid at all
        {"Size: 2"},
        {"Size: 0,2"},
        {"Size: 4001,2"},
        {"Size: 2,70000"},
        {"Size: 2,2", "@ 20"},
        {"Size: 2,2", "@ -1"},
        {"Size: 2,2", "@ 1,20"},
        {"Size: 3,2", "@ 1:2", "Size: 1,2", "@ 1"},  // the cursor outside the narrower grid
    };
    for (const auto& lines : cases) EXPECT_FALSE(ReadLines(lines)) << lines.back();
    // Cells before the grid that are empty are skipped like cells past its last row.
    EXPECT_TRUE(ReadLines({"@ :3", "Size: 2,2", "@ 1"}));
}

TEST_F(StitchProgramReader, MoreThan255ColoursFail) {
    // With 300 threads index 299 exists, so the last read fails for the number of colours and not
    // for the index.
    UseTable(Threads(300));
    std::vector<std::string> lines = {"Size: 300,1"};
    for (int i = 0; i < 255; ++i) lines.push_back("@ " + std::to_string(i));
    ASSERT_TRUE(ReadLines(lines));
    EXPECT_EQ(Pattern.ColourCount, 255);
    lines.push_back("@ 299");
    EXPECT_FALSE(ReadLines(lines));
}

TEST_F(StitchProgramReader, RepeatCountsCannotMultiplyLinesWithoutBound) {
    std::vector<std::string> lines = {"Size: 4000,4000"};
    // One run has 18 line fields, so 32767 repeats make 589,806 lines. Twelve runs would make
    // 7,077,672 while filling only 393,204 of 16,000,000 cells, so the grid size can't stop them
    // and the lines need a limit of their own.
    const std::string run = "@ 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19:32767";
    for (int i = 0; i < 12; ++i) lines.push_back(run);
    EXPECT_FALSE(ReadLines(lines));
    lines.resize(3);
    EXPECT_TRUE(ReadLines(lines));
    EXPECT_EQ(Pattern.BackstitchCount, 2 * 32767 * 18);
}

TEST_F(StitchProgramReader, ManySizeLinesStayCheap) {
    std::vector<std::string> lines;
    for (int i = 0; i < 2000; ++i) {
        // The height changes every time, so no "Size: " line repeats the one before. Clearing some
        // 16,000,000 cells for each of 2000 such lines would take very long.
        lines.push_back(i % 2 ? "Size: 4000,4000" : "Size: 4000,3999");
        lines.push_back("@ :5");
    }
    lines.push_back("@ 1");
    ASSERT_TRUE(ReadLines(lines));
    EXPECT_EQ(Pattern.PatternHeight, 4000);
    // 2000 runs of five empty cells move the cursor 10,000 cells: two rows of 4000 and 2000 more,
    // so the 1 lands in column 2001 of row 3.
    EXPECT_EQ(Pattern.Grid(2001, 3).Quarter[0], 1);
}

}  // namespace
