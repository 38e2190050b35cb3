// X-Stitch Studio charts and borders: the layouts of versions 1, 2 and 3, lines,
// knots, beads, partial-stitch blocks, colour slots, the column grid and the row
// records, versions the reader does not decode, and damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UrsaReaderTest.h"
#include "XStitchStudioWriter.h"
#include "readers/xstitchstudio/Chart.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace xstitchwriter;

class XStitchStudioChart : public UrsaReaderTest {
protected:
    ReadResult ReadChart(const ChartFile& c) { return Read(ReaderOf("CHART"), "test.chart", ChartBytes(c)); }

    // A chart of the given version with nothing in it but its size and the colours.
    static ChartFile Plain(int32_t version, int colours = 2) {
        ChartFile c;
        c.Version = version;
        for (int k = 1; k <= colours; ++k) c.Colours.push_back({k, 65, 2, ThreadCode("DMC", "310"), "Black"});
        return c;
    }
};

// The sample chart in every layout: the same lines, knot, bead, block and cells.
TEST_F(XStitchStudioChart, ReadsTheSampleChartInEveryLayout) {
    const struct {
        int32_t Version;
        size_t BodyStart;
        const char* VersionText;
    } layouts[] = {{100, 541, "1"}, {200, 691, "2"}, {250, 541, "2.5"}, {300, 691, "3"}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.Version);
        const ChartFile c = SampleChart(l.Version);
        const std::string file = ChartBytes(c);
        // The body starts with the fabric count 14.0.
        EXPECT_EQ(file.substr(l.BodyStart, 4), std::string("\x00\x00\x60\x41", 4));
        if (!c.RowForm()) {
            EXPECT_EQ(file.size(), l.BodyStart + 16 + 18 + 4 + 36 + 6 + 100 * 341 + 4 + 3 * 3000);
        }
        ASSERT_TRUE(ReadChart(c));
        const PatternModel& m = Pattern;
        EXPECT_EQ(m.FileFormatVersion, l.Version / 100.0f);
        EXPECT_EQ(m.VersionText, l.VersionText);
        EXPECT_EQ(m.OriginVariant, 3);  // the block
        EXPECT_EQ(m.Notes, "A small chart");
        EXPECT_EQ(m.CopyrightText, c.RowForm() ? "(c) the tests" : "");
        EXPECT_EQ(m.FabricCountX, 14);
        EXPECT_EQ(m.FabricCountY, 14);
        EXPECT_EQ(m.PatternWidth, 3);
        EXPECT_EQ(m.PatternHeight, 2);
        ASSERT_EQ(m.BackstitchCount, 1);
        EXPECT_EQ(m.Backstitches[1].X2, 6);
        EXPECT_EQ(m.Backstitches[1].Y2, 4);
        ASSERT_EQ(m.KnotCount, 1);
        EXPECT_EQ(m.Knots[1].X, 2);
        EXPECT_EQ(m.Knots[1].Colour, 2);
        ASSERT_EQ(m.BeadCount, 1);
        EXPECT_EQ(m.Beads[1].X, 5);
        EXPECT_EQ(m.Beads[1].Y, 1);
        EXPECT_EQ(m.ColourCount, 2);
        EXPECT_EQ(m.Palette[0].Rgb[1], 0xFFFFFF);
        EXPECT_EQ(m.Palette[1].Number[1], "321");
        EXPECT_EQ(m.Palette[2].Maker[1], "Anchor");
        EXPECT_EQ(m.Palette[2].Strands[7], 1);
        EXPECT_EQ(m.Palette[1].Usage, UsageCells | UsageBeads);
        EXPECT_EQ(m.Palette[2].Usage, UsageCells | UsageLines | UsageKnots);
        EXPECT_EQ(Quarters(1, 1), (Cells{1, 1, 1, 1}));
        EXPECT_EQ(Quarters(3, 2), (Cells{2, 0, 0, 0}));  // the block
        if (c.RowForm()) {
            EXPECT_EQ(Quarters(2, 2), (Cells{1, 1, 1, 2}));
        } else {
            EXPECT_EQ(Quarters(3, 1), (Cells{1, 2, 1, 1}));
            EXPECT_EQ(Quarters(2, 2), (Cells{0, 1, 1, 1}));
        }
    }
}

TEST_F(XStitchStudioChart, BothIdentificationsAreRecognisedExactly) {
    for (const char* id : {"An Ursa Software File", "X-Stitch Studio Chart"}) {
        ChartFile c = SampleChart(300);
        c.Identification = id;
        EXPECT_TRUE(ReadChart(c)) << id;
    }
    ChartFile c = SampleChart(300);
    c.Identification = "x-stitch studio chart";
    EXPECT_FALSE(ReadChart(c));
    EXPECT_EQ(Pattern.FileFormatVersion, 3);  // only the version is kept
    EXPECT_EQ(Pattern.PatternWidth, 0);
}

// A recognised file of a version outside 1 to 3 is True with nothing more read: the
// version gate shows it as unsupported.
TEST_F(XStitchStudioChart, VersionsOutsideOneToThreeAreRecognisedButNotRead) {
    for (int32_t version : {301, 99, -100}) {
        SCOPED_TRACE(version);
        ChartFile c = SampleChart(version);
        ASSERT_TRUE(Read(ReaderOf("CHART"), "test.chart", ChartHead(c).substr(0, 29)));
        EXPECT_EQ(Pattern.FileFormatVersion, version / 100.0f);
        EXPECT_EQ(Pattern.OriginVariant, 0);
        EXPECT_EQ(Pattern.PatternWidth, 0);
    }
    EXPECT_EQ(Pattern.VersionText, "-1");
}

TEST_F(XStitchStudioChart, NotesWithoutCrLfGetCrLfAndAreCutAtTheirFirstNul) {
    const struct {
        std::string Notes, Want;
    } cases[] = {{"  one\rtwo  ", "one\r\ntwo"},
                 {"one\r\ntwo\rthree", "one\r\ntwo\rthree"},
                 {std::string("kept\0lost", 9), "kept"}};
    for (const auto& c : cases) {
        ChartFile f = SampleChart(300);
        f.Notes = c.Notes;
        ASSERT_TRUE(ReadChart(f));
        EXPECT_EQ(Pattern.Notes, c.Want);
    }
    ChartFile f = SampleChart(300);
    f.Copyright = "line\rnext";
    ASSERT_TRUE(ReadChart(f));
    EXPECT_EQ(Pattern.CopyrightText, "line next");
}

TEST_F(XStitchStudioChart, LinesAndObjectsLieOnHalfCells) {
    ChartFile c = Plain(300, 4);
    c.Width = 5;
    c.Height = 5;
    c.Lines = {{1, 3, 2, 2, 4}};
    c.Objects = {{1.5f, 2, 3, 0}, {0.25f, 4, 4, 1}, {1, 1, 3, 9}, {1, 1, 3, -1}};
    ASSERT_TRUE(ReadChart(c));
    const PatternModel& m = Pattern;
    const BackstitchLine& b = m.Backstitches[1];
    EXPECT_EQ((Cells{b.X1, b.X2, b.Y1, b.Y2, b.Colour, b.Style}), (Cells{2, 6, 4, 4, 4, 0}));
    EXPECT_EQ(m.Palette[4].Usage, UsageLines | UsageBeads);
    EXPECT_EQ((Cells{m.Knots[1].X, m.Knots[1].Y, m.Knots[1].Colour, m.Knots[1].Kind}), (Cells{3, 4, 3, 0}));
    EXPECT_EQ((Cells{m.Beads[1].X, m.Beads[1].Y}), (Cells{0, 8}));  // 0.5 rounds to the even 0
    EXPECT_EQ(m.Palette[3].Usage, UsageKnots);                      // kinds 9 and -1 add nothing
    EXPECT_EQ(m.OriginVariant, 2);
}

// A block of kind k covers quarter columns and rows from the quarter of its position;
// 3.5 and 3.25 both fall in the second quarter of cell 4.
TEST_F(XStitchStudioChart, PartialStitchBlocksCoverTheirQuarters) {
    const struct {
        float X, Y;
        int Kind;
        std::vector<std::vector<int>> Want;  // cells (x, y) and their quarters
    } cases[] = {{0.5f, 0.5f, 2, {{1, 1, 0, 0, 0, 5}}},
                 {0, 0, 2, {{1, 1, 5, 0, 0, 0}}},
                 {2.5f, 0, 5, {{3, 1, 0, 5, 0, 5}, {4, 1, 5, 0, 5, 0}}},
                 {3.25f, 1, 3, {{4, 2, 0, 5, 0, 5}}},
                 {0, 0, 8, {{1, 1, 5, 5, 5, 5}, {2, 1, 5, 0, 5, 0}, {1, 2, 5, 5, 0, 0}, {2, 2, 5, 0, 0, 0}}},
                 {1, 0, 6, {{2, 1, 5, 5, 5, 5}, {3, 1, 5, 0, 5, 0}}},
                 {1, 0, 7, {{2, 1, 5, 5, 5, 5}, {2, 2, 5, 5, 0, 0}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        ChartFile f = Plain(300, 5);
        f.Width = 4;
        f.Height = 4;
        f.Objects = {{c.X, c.Y, 5, c.Kind}};
        ASSERT_TRUE(ReadChart(f));
        EXPECT_EQ(Pattern.OriginVariant, 3);
        EXPECT_EQ(Pattern.Palette[5].Usage, UsageCells);
        for (const std::vector<int>& w : c.Want)
            EXPECT_EQ(Quarters(w[0], w[1]), (Cells{w[2], w[3], w[4], w[5]})) << w[0] << "," << w[1];
    }
    ChartFile f = Plain(300, 5);
    f.Width = 4;
    f.Objects = {{3.5f, 0, 5, 4}};  // reaches past column 4
    EXPECT_FALSE(ReadChart(f));
}

TEST_F(XStitchStudioChart, ColumnCellRecordsSplitCellsAlongADiagonal) {
    ChartFile c = Plain(100, 9);
    c.Width = 3;  // column 3 holds empty records only
    c.Height = 3;
    c.Cells = {{{1, 1}, {5, 0, 1}}, {{2, 1}, {0, 7, 2}}, {{1, 2}, {5, 7, 1}},
               {{2, 2}, {5, 7, 2}}, {{1, 3}, {4, 0, 0}}, {{2, 3}, {8, 0, 9}}};
    c.Objects = {{1, 2, 6, 5}};  // cell (2, 3): its record's kind 9 leaves the block
    ASSERT_TRUE(ReadChart(c));
    EXPECT_EQ(Quarters(1, 1), (Cells{5, 0, 5, 5}));
    EXPECT_EQ(Quarters(2, 1), (Cells{0, 7, 7, 7}));
    EXPECT_EQ(Quarters(1, 2), (Cells{5, 7, 5, 5}));
    EXPECT_EQ(Quarters(2, 2), (Cells{5, 5, 5, 7}));
    EXPECT_EQ(Quarters(1, 3), (Cells{4, 4, 4, 4}));
    EXPECT_EQ(Quarters(2, 3), (Cells{6, 6, 6, 6}));
    EXPECT_EQ(Pattern.Palette[8].Usage, 0);
    EXPECT_EQ(Pattern.Palette[0].Usage, UsageCells);  // the empty records of kind 0
}

// Plane 1 fills a cell, plane 2 keeps a colour that plane 3 places; a later plane-1
// record overwrites, and a row below the chart ends the grid.
TEST_F(XStitchStudioChart, RowRecordsApplyTheirPlanesInFileOrder) {
    ChartFile c = Plain(300, 9);
    c.Width = 3;
    c.Height = 2;
    c.Rows = {{0, 1, std::string("\x03\x03\x03", 3)}, {0, 2, std::string("\x09\x09\x00", 3)},
              {0, 3, std::string("\x02\x01\x02", 3)}, {1, 3, std::string("\x01\x00\x00", 3)},
              {1, 1, std::string("\x04\x00\x00", 3)}, {1, 4, std::string("\x07\x07\x07", 3)},
              {2, 1, std::string("\x05\x05\x05", 3)}};
    c.Tail = "bytes after the grid";
    ASSERT_TRUE(ReadChart(c));
    EXPECT_EQ(Quarters(1, 1), (Cells{3, 3, 3, 9}));
    EXPECT_EQ(Quarters(2, 1), (Cells{3, 9, 3, 3}));
    EXPECT_EQ(Quarters(3, 1), (Cells{3, 3, 3, 0}));  // nothing was kept for it
    EXPECT_EQ(Quarters(1, 2), (Cells{4, 4, 4, 4}));
    EXPECT_EQ(Quarters(2, 2), (Cells{0, 0, 0, 0}));
    EXPECT_EQ(Pattern.Palette[9].Usage, UsageCells);
    EXPECT_EQ(Pattern.Palette[5].Usage, 0);
    EXPECT_EQ(Pattern.Palette[7].Usage, 0);
}

// Version 3 has one slot per colour after the fabric's; the other versions always 100,
// and hold their colour count within them.
TEST_F(XStitchStudioChart, ColourSlotsFollowTheVersion) {
    ChartFile c = Plain(300, 5);
    ASSERT_EQ(ChartHead(c).size(), 691 + 16 + 4 + 4 + 2 + 6 * 341u);
    ASSERT_TRUE(ReadChart(c));
    EXPECT_EQ(Pattern.ColourCount, 5);
    EXPECT_EQ(Pattern.Palette[5].Rgb[1], 5);

    ChartFile many = Plain(100, 99);
    many.ColourCount = 150;
    ASSERT_TRUE(ReadChart(many));
    EXPECT_EQ(Pattern.ColourCount, 99);
    EXPECT_EQ(Pattern.Palette[99].Rgb[1], 99);
    EXPECT_EQ(Pattern.Palette[100].BrandCode[1], "");

    ChartFile none = Plain(200, 3);
    none.ColourCount = -2;
    ASSERT_TRUE(ReadChart(none));
    EXPECT_EQ(Pattern.ColourCount, 0);
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 0);
}

TEST_F(XStitchStudioChart, ThreadCodesAreAWordOrABrandAndANumber) {
    const struct {
        std::string Code;
        const char* Brand;
        const char* Number;
    } cases[] = {{bytes::Padded("Ecru", 20), "DMC", "Ecru"},
                 {bytes::Padded("  Blanc", 20, ' '), "DMC", "Blanc"},
                 {ThreadCode("ANC", "228"), "ANC", "228"},
                 {bytes::Padded("DMC", 6) + bytes::Padded("5200", 14), "DMC", "B5200"},
                 {bytes::Padded("DMC ", 6) + bytes::Padded("  310", 14), "DMC", "310"},
                 {ThreadCode("XYZ", "light blue"), "CUS", "Light Blue"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        ChartFile f = Plain(300, 1);
        f.Colours[0].Code = c.Code;
        ASSERT_TRUE(ReadChart(f));
        EXPECT_EQ(Pattern.Palette[1].BrandCode[1], c.Brand);
        EXPECT_EQ(Pattern.Palette[1].Number[1], c.Number);
    }
}

// Version 3 and charts with blocks take their symbols through the map, loaded for
// each file; a plain chart before version 3 has its symbols as characters.
TEST_F(XStitchStudioChart, SymbolsGoThroughTheMapOfTheFileBeingRead) {
    ChartFile plain = Plain(100, 1);
    plain.Colours[0].Symbol = 20;
    ChartFile blocks = plain;
    blocks.Objects = {{0, 0, 1, 2}};
    ChartFile newer = Plain(300, 1);
    newer.Colours[0].Symbol = 20;

    WriteSymbolMap({{90, 20}});
    ASSERT_TRUE(ReadChart(plain));
    EXPECT_EQ(Pattern.Palette[1].Symbol, 32);
    ASSERT_TRUE(ReadChart(blocks));
    EXPECT_EQ(Pattern.Palette[1].Symbol, 90);
    ASSERT_TRUE(ReadChart(newer));
    EXPECT_EQ(Pattern.Palette[1].Symbol, 90);
    WriteSymbolMap({{91, 20}});
    ASSERT_TRUE(ReadChart(blocks));
    EXPECT_EQ(Pattern.Palette[1].Symbol, 91);
    std::filesystem::remove(PathOf("UrsaSmb.tbl"));
    ASSERT_TRUE(ReadChart(newer));
    EXPECT_EQ(Pattern.Palette[1].Symbol, 32);
}

TEST_F(XStitchStudioChart, DamagedChartsFail) {
    const struct {
        const char* What;
        ChartFile File;
    } cases[] = {
        {"no width",
         [] {
             ChartFile c = SampleChart(300);
             c.Width = 0;
             return c;
         }()},
        {"too high",
         [] {
             ChartFile c = SampleChart(300);
             c.Height = 4001;
             return c;
         }()},
        {"a column chart over 1000 high",
         [] {
             ChartFile c = SampleChart(100);
             c.Height = 1001;
             return c;
         }()},
        {"more lines than the file holds",
         [] {
             ChartFile c = SampleChart(300);
             c.LineCount = 100000000;
             return c;
         }()},
        {"a negative line count",
         [] {
             ChartFile c = SampleChart(300);
             c.LineCount = -1;
             return c;
         }()},
        {"more objects than the file holds",
         [] {
             ChartFile c = SampleChart(300);
             c.ObjectCount = 5000;
             return c;
         }()},
        {"more slots than the file holds",
         [] {
             ChartFile c = SampleChart(300);
             c.ColourCount = 3;
             return c;
         }()},
        {"256 colours in version 3",
         [] {
             ChartFile c = Plain(300, 256);
             return c;
         }()},
        {"a line colour beyond 255",
         [] {
             ChartFile c = SampleChart(300);
             c.Lines[0].Colour = 256;
             return c;
         }()},
        {"a knot beyond 16 bits",
         [] {
             ChartFile c = SampleChart(300);
             c.Objects[0].X = 20000;
             return c;
         }()},
        {"strands beyond 255",
         [] {
             ChartFile c = SampleChart(300);
             c.Colours[0].Strands = 256;
             return c;
         }()},
        {"a symbol code beyond 255",
         [] {
             ChartFile c = SampleChart(300);
             c.Colours[0].Symbol = 256;
             return c;
         }()},
        {"a row below row 0",
         [] {
             ChartFile c = SampleChart(300);
             c.Rows[0].Row = -2;
             return c;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(ReadChart(c.File));
    }
    // The size is refused before a grid is made for it.
    ChartFile wide = SampleChart(300);
    wide.Width = 30000;
    ASSERT_FALSE(ReadChart(wide));
    EXPECT_EQ(Pattern.Grid.UBoundX(), 0);
}

// Cut anywhere before its grid, or in a column grid, a file fails at once, whatever
// the reading clock says. (Row records end at the last whole one: below.)
TEST_F(XStitchStudioChart, ATruncatedChartFails) {
    for (int32_t version : {100, 300}) {
        const ChartFile c = SampleChart(version);
        const std::string file = ChartBytes(c);
        std::vector<size_t> cuts = {600, file.size() / 2, ChartHead(c).size() - 1};
        if (!c.RowForm()) cuts.push_back(file.size() - 1);
        for (size_t cut : cuts) {
            SCOPED_TRACE(cut);
            EXPECT_FALSE(Read(ReaderOf("CHART"), "cut.chart", file.substr(0, cut)));
        }
    }
}

// Version 3 row records run to the last whole record of the file: a few bytes after
// it are no row, and a file that ends inside a record has the rows before it.
TEST_F(XStitchStudioChart, RowRecordsEndAtTheLastWholeRecord) {
    const auto cellsText = [] {
        std::string s;
        for (int y = 1; y <= Pattern.PatternHeight; ++y)
            for (int x = 1; x <= Pattern.PatternWidth; ++x)
                for (int q : Quarters(x, y)) s += std::to_string(q) + " ";
        return s;
    };
    ChartFile c = SampleChart(300);
    ASSERT_TRUE(ReadChart(c));
    const std::string whole = cellsText();
    ASSERT_EQ(Quarters(2, 2), (Cells{1, 1, 1, 2}));  // the last record places the kept colour
    for (size_t trailing : {1, 3, 5}) {
        SCOPED_TRACE(trailing);
        c.Tail = std::string(trailing, '\0');
        ASSERT_TRUE(ReadChart(c));
        EXPECT_EQ(cellsText(), whole);
    }
    c.Tail.clear();
    const std::string file = ChartBytes(c);
    ASSERT_TRUE(Read(ReaderOf("CHART"), "cut.chart", file.substr(0, file.size() - 1)));
    EXPECT_EQ(Quarters(2, 2), (Cells{1, 1, 1, 1}));
}

}  // namespace
