// PCStitch patterns of versions 4 to 7: fixed colour records, cell code runs and
// partial cells, knots, beads and lines of the whole pattern, the optional closing
// section of version 5, and the two byte planes of version 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PcStitchFixture.h"
#include "PcStitchSampleCharts.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace pcswriter;

using PcStitchOldVersions = PcStitchTest;

std::vector<int> LineOf(int i) {
    const BackstitchLine& l = Pattern.Backstitches[i];
    return {l.X1, l.Y1, l.X2, l.Y2, l.Colour, l.Style};
}

TEST_F(PcStitchOldVersions, SampleChartOfVersions5To7) {
    for (int version : {5, 6, 7}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(ReadPattern(OldPatternFile(SampleOldChart(version))));
        const PatternModel& m = Pattern;
        EXPECT_EQ(m.FileFormatVersion, version);
        EXPECT_EQ(m.OriginVariant, 1);
        // Below version 7 the program version is not kept.
        EXPECT_EQ(m.ProgramVersion, version == 7 ? 70005 : 0);
        EXPECT_EQ(m.VersionText, version == 7 ? "7.00.05" : "");
        EXPECT_EQ(m.Keywords, version == 7 ? " rose " : "");
        EXPECT_EQ(m.Author, "B. Stitcher");
        EXPECT_EQ(m.Title, "Tulip");
        EXPECT_EQ(m.Palette[0].Rgb[1], version == 7 ? 0xF0FFFF : 0xFFFFFF);
        EXPECT_EQ(m.FabricColourName, version == 7 ? "Off White" : "Bright White");

        ASSERT_EQ(m.ColourCount, 2);
        const ColourEntry& green = m.Palette[1];
        EXPECT_EQ(green.Rgb[1], 0x00A000);
        EXPECT_EQ(green.Number[1], "700");
        // Version 6 takes brand and maker from its header, version 5 from the fabric.
        EXPECT_EQ(green.BrandCode[1], version == 6 ? "ANC" : "DMC");
        EXPECT_EQ(green.Maker[1], version == 6 ? "Zweigart" : "DMC");
        EXPECT_EQ(green.Description[1], "Green");
        EXPECT_EQ(green.Strands[1], 2);
        EXPECT_EQ(green.Strands[6], 1);
        EXPECT_EQ(green.LineStyle, version == 5 ? 0 : 1);
        // Only version 7 stores a second thread.
        EXPECT_EQ(m.Palette[2].Rgb[2], version == 7 ? 0xFFFFFF : -1);
        if (version == 7) {
            EXPECT_EQ(m.Palette[2].Number[2], "B5200");
        }

        EXPECT_EQ(Cell(1, 1), "1 1 1 1 f0");
        EXPECT_EQ(Cell(1, 2), "1 1 1 1 f0");
        EXPECT_EQ(Cell(2, 1), "2 0 0 0 f0");
        EXPECT_EQ(Cell(2, 2), "0 0 0 0 f0");
        EXPECT_EQ(Cell(3, 1), "0 1 0 2 f0");  // a partial cell of two quarters
        EXPECT_EQ(Cell(3, 2), "0 0 0 0 f0");
        EXPECT_EQ(m.Palette[0].Usage & UsageCells, UsageCells);  // the empty code 0xFFFF

        // Version 7: a knot of kind 5 is a bead. Version 5 closes with a knot and a line style.
        ASSERT_EQ(m.KnotCount, version == 7 ? 1 : (version == 5 ? 3 : 2));
        EXPECT_EQ((std::vector<int>{m.Knots[1].X, m.Knots[1].Y, m.Knots[1].Colour, m.Knots[1].Kind}),
                  (std::vector<int>{1, 1, 1, version == 7 ? 2 : 0}));
        EXPECT_EQ(m.BeadCount, version == 7 ? 1 : 0);
        if (version == 7) {
            EXPECT_EQ((std::vector<int>{m.Beads[1].X, m.Beads[1].Y, m.Beads[1].Colour}),
                      (std::vector<int>{3, 2, 2}));
        }
        if (version == 5) {
            EXPECT_EQ((std::vector<int>{m.Knots[3].X, m.Knots[3].Y, m.Knots[3].Colour, m.Knots[3].Kind}),
                      (std::vector<int>{4, 4, 1, 4}));
        }
        ASSERT_EQ(m.BackstitchCount, 1);
        EXPECT_EQ(LineOf(1), (std::vector<int>{0, 0, 6, 4, 2, version == 5 ? 2 : 5}));
        EXPECT_EQ(m.Palette[2].Usage & (UsageLines | UsageBeads), version == 7 ? 10 : 2);
    }
}

TEST_F(PcStitchOldVersions, CellCodesRunDownTheColumns) {
    OldChart p = SampleOldChart(6);
    p.Width = 2;
    p.Height = 2;
    // A code of an unknown type repeats the quarters of the code before it.
    p.Runs = {{3, 0x0105}, {1, 0x0803}};
    p.Partials.clear();
    p.LayoutFlag = 2;  // 40 more bytes after the header's brand
    ASSERT_TRUE(ReadPattern(OldPatternFile(p)));
    for (auto [x, y] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}}) EXPECT_EQ(Cell(x, y), "5 5 5 5 f0") << x << y;
    EXPECT_EQ(Pattern.Palette[3].Usage & UsageCells, UsageCells);
    // Small-stitch quarters of a partial cell add up within its record.
    p.Runs = {{4, -1}};
    p.Partials = {{2, 2, {0x0D01, 0x1002, 0, 0}}};
    ASSERT_TRUE(ReadPattern(OldPatternFile(p)));
    EXPECT_EQ(Cell(2, 2), "1 0 0 2 f9");
}

TEST_F(PcStitchOldVersions, Version5ClosingSectionIsOptional) {
    OldChart p = SampleOldChart(5);
    p.ClosingMark = 0x10000;  // its bits of 0xF0000 say there is none
    ASSERT_TRUE(ReadPattern(OldPatternFile(p)));
    EXPECT_EQ(Pattern.KnotCount, 2);
    EXPECT_EQ(Pattern.Backstitches[1].Style, 0);
    p.Closing = false;
    ASSERT_TRUE(ReadPattern(OldPatternFile(p)));
    EXPECT_EQ(Pattern.KnotCount, 2);
}

TEST_F(PcStitchOldVersions, DamagedFilesFail) {
    const auto with = [](int version, auto change) {
        OldChart p = SampleOldChart(version);
        change(p);
        return OldPatternFile(p);
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a negative run", with(7,
                                [](OldChart& p) {
                                    p.Runs = {{-2, 0x0101}, {8, 0x0101}};
                                })},
        {"runs past the last cell", with(7,
                                         [](OldChart& p) {
                                             p.Runs = {{7, 0x0101}};
                                         })},
        {"runs short of the last cell", with(7,
                                             [](OldChart& p) {
                                                 p.Runs = {{5, 0x0101}};
                                             })},
        {"a colour's style byte of 6", with(6, [](OldChart& p) { p.Colours[0].Style = 6; })},
        {"a line's style byte of 6", with(7, [](OldChart& p) { p.Lines[0].Style = 6; })},
        {"a closing style of line 2 of 1", with(5,
                                                [](OldChart& p) {
                                                    p.LineStyles = {{2, 1}};
                                                })},
        {"a closing style of line -1", with(5,
                                            [](OldChart& p) {
                                                p.LineStyles = {{-1, 1}};
                                            })},
        {"a negative colour count", with(7, [](OldChart& p) { p.ColourCount = -1; })},
        {"a knot before the first cell", with(7, [](OldChart& p) { p.Knots[0].X = -32768; })},
        {"a source beyond a byte", with(7, [](OldChart& p) { p.Colours[0].Source = 300; })},
        {"no cells", with(7, [](OldChart& p) { p.Height = 0; })},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(ReadPattern(bytes)) << name;
}

TEST_F(PcStitchOldVersions, Version4PlanesSlotsAndPartialCells) {
    V4Chart p = SampleV4Chart();
    p.Partials.push_back({0, 0, 0x0701});  // at a full stitch: ignored
    ASSERT_TRUE(ReadPattern(V4PatternFile(p)));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.FileFormatVersion, 4);
    EXPECT_EQ(m.OriginVariant, 1);
    EXPECT_EQ(m.PatternWidth, 3);
    EXPECT_EQ(m.PatternHeight, 2);
    EXPECT_EQ(m.Notes, "Version four");
    // Slots 1 and 3 hold colours: the count runs to the last; slot 2 stays as it was.
    ASSERT_EQ(m.ColourCount, 3);
    EXPECT_EQ(m.Palette[1].Rgb[1], 0x0000FF);
    EXPECT_EQ(m.Palette[1].Number[1], "321");
    EXPECT_EQ(m.Palette[1].Description[1], "Red");
    EXPECT_EQ(m.Palette[2].Rgb[1], 0);
    EXPECT_EQ(m.Palette[3].Rgb[1], 0xFF0000);
    EXPECT_EQ(m.Palette[3].Symbol, 37);
    EXPECT_EQ(m.Palette[0].SymbolFont, "Arial");
    EXPECT_EQ(m.Palette[3].SymbolFont, "Arial");
    // Row by row: a run of 4 on a chart 3 wide reaches the first cell of row 2.
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}}) EXPECT_EQ(Cell(x, y), "3 3 3 3 f0") << x << y;
    EXPECT_EQ(Cell(2, 2), "0 0 0 0 f0");
    EXPECT_EQ(Cell(3, 2), "1 0 0 3 f0");  // type 7, then a partial cell's quarter
    ASSERT_EQ(m.BackstitchCount, 1);
    EXPECT_EQ(LineOf(1), (std::vector<int>{0, 0, 6, 4, 1, 0}));
    EXPECT_EQ(m.Palette[1].Usage, UsageCells | UsageLines);
}

TEST_F(PcStitchOldVersions, Version4DamagedFilesFail) {
    const auto with = [](auto change) {
        V4Chart p = SampleV4Chart();
        change(p);
        return V4PatternFile(p);
    };
    EXPECT_FALSE(ReadPattern(with([](V4Chart& p) { p.ColourRuns = {{4, 2}, {3, 0}}; })));
    EXPECT_FALSE(ReadPattern(with([](V4Chart& p) { p.TypeRuns = {{5, 0}, {1, 128}}; })));
    EXPECT_FALSE(ReadPattern(with([](V4Chart& p) { p.TypeRuns = {{7, 0}}; })));
    EXPECT_FALSE(ReadPattern(with([](V4Chart& p) { p.Lines[0].Colour = 255; })));
    std::string negativeLines = with([](V4Chart&) {});
    negativeLines[7] = '\xFF';
    negativeLines[8] = '\xFF';
    EXPECT_FALSE(ReadPattern(negativeLines));
    EXPECT_FALSE(ReadPattern(with([](V4Chart& p) { p.Width = 4001; })));
}

}  // namespace
