// StitchCraft charts: the header's identification, version and tag, the chart's
// fabric, colours, cells, lines, shapes and labels, and damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedTablesTest.h"
#include "StitchCraftWriter.h"
#include "readers/FormatTable.h"
#include "readers/stitchcraft/StitchCraft.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace scc;

// Builds StitchCraft charts in memory, damages or cuts some of them, and checks what the reader
// leaves in the shared Pattern. A test starts from SampleChart, changes a few fields, and
// ReadChart turns the result into bytes and hands them to the SCC reader. Tests that cut the bytes
// call Read themselves. A true result means the chart was recognised, which is not the same as
// decoded: OriginVariant is 1 only for a version the reader decodes.
class StitchCraftReader : public ShippedTablesTest {
protected:
    ReadResult ReadChart(const SccChart& c) { return Read(ReaderOf("SCC"), "chart.scc", SccFile(c)); }
};

TEST_F(StitchCraftReader, SampleChart) {
    ASSERT_TRUE(ReadChart(SampleChart()));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.VersionText, "3.30.02");
    EXPECT_EQ(m.OriginVariant, 1);
    EXPECT_EQ(m.PatternWidth, 3);
    EXPECT_EQ(m.PatternHeight, 2);
    // 55 stitches per 10 cm: 13.97 per inch.
    EXPECT_EQ(m.FabricCountX, 14);
    EXPECT_EQ(m.FabricCountY, 14);
    EXPECT_EQ(m.FabricName, "Zweigart Aida");
    EXPECT_EQ(m.FabricColourName, "Antique");
    EXPECT_EQ(m.Palette[0].Rgb[1], 0xF0F0F0);

    ASSERT_EQ(m.ColourCount, 2);
    const ColourEntry& dmc = m.Palette[1];
    EXPECT_EQ(dmc.BrandCode[1], "DMC");
    EXPECT_EQ(dmc.LineName[1], "DMC Stranded Cotton");
    EXPECT_EQ(dmc.Number[1], "310");
    EXPECT_EQ(dmc.Description[1], "Black");
    EXPECT_EQ(dmc.Symbol, 65);
    EXPECT_EQ(dmc.SymbolFont, "Arial");
    EXPECT_EQ(dmc.Strands[1], 2);
    EXPECT_EQ(dmc.Strands[7], 1);
    EXPECT_EQ(dmc.ThreadKind, 1);
    EXPECT_EQ(dmc.MakerNumber, 1);
    // Black is used by cells of the grid and by the one backstitch; the Anchor colour has cells
    // only.
    EXPECT_EQ(dmc.Usage, UsageCells | UsageLines);
    const ColourEntry& anchor = m.Palette[2];
    EXPECT_EQ(anchor.BrandCode[1], "ANC");
    EXPECT_EQ(anchor.Description[1], "Snow White");
    EXPECT_EQ(anchor.Rgb[1], 0xFDFBFF);
    EXPECT_EQ(anchor.Usage, UsageCells);

    // Column by column; the high byte of a cell word is not part of its colour.
    const Byte want[3][2] = {{1, 2}, {0, 2}, {1, 0}};
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 2; ++y)
            for (int q = 0; q <= 3; ++q) EXPECT_EQ(m.Grid(x, y).Quarter[q], want[x - 1][y - 1]) << x << "," << y;

    ASSERT_EQ(m.BackstitchCount, 1);
    EXPECT_EQ(m.Backstitches[1].Colour, 1);
    EXPECT_EQ(m.Backstitches[1].X2, 6);
    EXPECT_EQ(m.Backstitches[1].Y2, 4);
    ASSERT_EQ(m.ShapeCount, 1);
    EXPECT_EQ(m.Shapes[1].Shape, 1);
    EXPECT_EQ(m.Shapes[1].X2, 2);
    ASSERT_EQ(m.BoxCount, 1);
    EXPECT_EQ(m.ColourBoxes[1].Text, "Rose");
    // 65280 is 0x00FF00, the value LabelColours expects for code 3.
    EXPECT_EQ(m.ColourBoxes[1].Rgb, 65280);
    EXPECT_EQ(m.ColourBoxes[1].Text2, "red rose");
    EXPECT_EQ(m.ColourBoxes[1].X2, 4);
}

// The row loads the DMC floss table besides the brand tables, so a DMC thread's
// description does not depend on the file the run opened before.
TEST_F(StitchCraftReader, TheRowLoadsTheFlossTableForDmcDescriptions) {
    const FormatRow* row = FindFormatRow("SCC");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Tables, TablesBrands | TablesFloss);
    // Goes through the whole opening path and not just the reader, as it is the format's row that
    // has the tables loaded. The flag checked next shows that the floss table came in on the way.
    OpenWithoutFlossTable("chart.scc", SccFile(SampleChart()));
    EXPECT_TRUE(FlossTableLoaded);
    EXPECT_EQ(Pattern.OriginFamily, FamilyStitchCraft);
    EXPECT_EQ(Pattern.Palette[1].Number[1], "310");
    EXPECT_EQ(Pattern.Palette[1].Description[1], "Black");
}

TEST_F(StitchCraftReader, IdentificationVersionAndTag) {
    struct Case {
        const char* name;
        std::string identification;
        char pad;
        std::string version, tag;
        Integer result;
        const char* versionText;
        Integer variant;
    };
    // The version is the text after the last blank, so "word 3.30.02" gives 3.30.02. A wrong
    // identification stops the reader before that text is kept; a wrong tag is found later, when
    // the version is already stored. Only three characters of the tag count, so SCCV2 passes and
    // SCX2 does not.
    const Case cases[] = {
        {"padded with NULs", "StitchCraft", '\0', "word 3.30.02", "SCC", True, "3.30.02", 1},
        {"padded with blanks", "StitchCraft", ' ', "3.30.02", "SCC", True, "3.30.02", 1},
        {"the maker's name", "CraftedSoftware", '\0', "x 4.0.0.5", "SCC", True, "4.0.0.5", 1},
        {"other text after the word", "StitchCraft Pro", '\0', "3.30.02", "SCC", False, "", 0},
        {"no blank before the text", "StitchCraftPro", '\0', "3.30.02", "SCC", False, "", 0},
        {"a blank before the version", "StitchCraft", '\0', "v   3.00", "SCC", True, "3.00", 1},
        {"a tag of another format", "StitchCraft", '\0', "3.30.02", "SCX2", False, "3.30.02", 0},
        {"the tag's first three characters", "StitchCraft", '\0', "3.30.02", "SCCV2", True, "3.30.02", 1},
        // Not decoded: recognised, for the version gate to refuse.
        {"another version", "StitchCraft", '\0', "StitchCraft 2.10", "SCC", True, "2.10", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SccChart chart = SampleChart();
        chart.Identification = c.identification;
        chart.IdentificationPad = c.pad;
        chart.Version = c.version;
        chart.Tag = c.tag;
        EXPECT_EQ(static_cast<bool>(ReadChart(chart)), c.result == True);
        EXPECT_EQ(Pattern.VersionText, c.versionText);
        EXPECT_EQ(Pattern.OriginVariant, c.variant);
        // The sample is 3 wide. The width stays 0 for refused charts and also for the version that
        // is recognised but not decoded.
        EXPECT_EQ(Pattern.PatternWidth, c.variant == 1 ? 3 : 0);
    }
}

TEST_F(StitchCraftReader, AnUndecodedVersionIsShownAsUnsupported) {
    SccChart chart = SampleChart();
    chart.Version = "5.0";
    // Only the 48 bytes of identification, version and tag are needed.
    EXPECT_TRUE(Read(ReaderOf("SCC"), "chart.scc", SccFile(chart).substr(0, 48)));
    // Set by hand because the test calls the reader directly. It is set again after the next read,
    // so that the second answer does not rest on what the first left behind.
    Pattern.OriginFamily = FamilyStitchCraft;
    EXPECT_FALSE(IsVersionSupported());
    ASSERT_TRUE(ReadChart(SampleChart()));
    Pattern.OriginFamily = FamilyStitchCraft;
    EXPECT_TRUE(IsVersionSupported());
}

TEST_F(StitchCraftReader, ShapeKindsAndFabricCounts) {
    SccChart chart = SampleChart();
    // Kinds 912 and 913 both become shape 1; 914 and the unknown 0 become shape 2.
    chart.Shapes = {{912, 0, 0, 1, 1}, {913, 0, 0, 1, 1}, {914, 0, 0, 1, 1}, {0, 0, 0, 1, 1}};
    // The two directions are converted separately. 110 stitches per 10 cm are 110 x 0.254 = 27.94
    // per inch, rounded to 28, while a stored 0 takes the default of 13.
    chart.CountX = 0;
    chart.CountY = 110;
    ASSERT_TRUE(ReadChart(chart));
    EXPECT_EQ(Pattern.Shapes[1].Shape, 1);
    EXPECT_EQ(Pattern.Shapes[2].Shape, 1);
    EXPECT_EQ(Pattern.Shapes[3].Shape, 2);
    EXPECT_EQ(Pattern.Shapes[4].Shape, 2);
    EXPECT_EQ(Pattern.FabricCountX, 13);  // none stored
    EXPECT_EQ(Pattern.FabricCountY, 28);
}

TEST_F(StitchCraftReader, LabelColours) {
    // The entry at index code - 1 belongs to the code; the stored codes start at 1.
    const Long want[] = {0, 0x0000FF, 0x00FF00, 0xFF0000};
    for (int code = 1; code <= 4; ++code) {
        SccChart chart = SampleChart();
        chart.Labels[0].ColourCode = code;
        ASSERT_TRUE(ReadChart(chart)) << code;
        EXPECT_EQ(Pattern.ColourBoxes[1].Rgb, want[code - 1]) << code;
    }
}

TEST_F(StitchCraftReader, SecondTextsFollowTheLabelsInOrder) {
    SccChart chart = SampleChart();
    // A length of -1 lets the writer store the text's real length. The third text is given its
    // length of 7 because a plain literal would end at the first NUL; the reader drops the two
    // NULs from the text but keeps 7 as FileValue.
    chart.Labels = {{"A", 1, "first", -1}, {"B", 2, "", -1}, {"C", 4, std::string("third\0\0", 7), -1}};
    ASSERT_TRUE(ReadChart(chart));
    EXPECT_EQ(Pattern.ColourBoxes[1].Text2, "first");
    EXPECT_EQ(Pattern.ColourBoxes[2].Text2, "");
    EXPECT_EQ(Pattern.ColourBoxes[3].Text2, "third");
    EXPECT_EQ(Pattern.ColourBoxes[3].FileValue, 7);
}

// A chart that ends where the labels' second texts would begin leaves them empty;
// cut one byte earlier, in the last label record, it fails. One that ends after
// the first label's text leaves the others empty.
TEST_F(StitchCraftReader, AChartEndingBeforeTheLabelTextsLeavesThemEmpty) {
    SccChart chart = SampleChart();
    chart.Labels = {{"A", 1, "first", -1}, {"B", 2, "second", -1}};
    const std::string file = SccFile(chart);
    // The second texts are the last bytes of the file, 5 for "first" and 6 for "second", so this
    // is where they begin.
    const size_t textsAt = file.size() - 5 - 6;
    ASSERT_TRUE(Read(ReaderOf("SCC"), "chart.scc", file.substr(0, textsAt)));
    ASSERT_EQ(Pattern.BoxCount, 2);
    EXPECT_EQ(Pattern.ColourBoxes[1].Text, "A");
    EXPECT_EQ(Pattern.ColourBoxes[1].Text2, "");
    EXPECT_EQ(Pattern.ColourBoxes[2].Text2, "");
    EXPECT_EQ(Pattern.BackstitchCount, 1);
    // Ends exactly between the two texts: the first is complete and the second is missing
    // altogether, which is allowed.
    ASSERT_TRUE(Read(ReaderOf("SCC"), "chart.scc", file.substr(0, textsAt + 5)));
    EXPECT_EQ(Pattern.ColourBoxes[1].Text2, "first");
    EXPECT_EQ(Pattern.ColourBoxes[2].Text2, "");
    EXPECT_FALSE(Read(ReaderOf("SCC"), "chart.scc", file.substr(0, textsAt - 1)));
}

TEST_F(StitchCraftReader, DamagedChartsFail) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*damage)(SccChart&);
    };
    // Negative values are masked with 0xFFFF to give the 16-bit pattern the file would hold: -1 is
    // written as 65535. Several cases sit right at a limit: a second text of length 9 where "red
    // rose" has 8 bytes, a width of 4001, a list of 2048 entries where 2047 still pass, and the
    // symbol word -12801.
    const Case cases[] = {
        {"label colour code 0", [](SccChart& c) { c.Labels[0].ColourCode = 0; }},
        {"label colour code 5", [](SccChart& c) { c.Labels[0].ColourCode = 5; }},
        // A stored length is never taken for one of the length-prefix codes.
        {"negative second-text length", [](SccChart& c) { c.Labels[0].StoredLength = -1 & 0xFFFF; }},
        {"second text past the end", [](SccChart& c) { c.Labels[0].StoredLength = 9; }},
        // Never a step backwards over the list read past.
        {"negative count of the list read past", [](SccChart& c) { c.PassedCount = -2 & 0xFFFF; }},
        {"list read past longer than 16-bit bytes", [](SccChart& c) { c.PassedCount = 2048; }},
        {"width 0", [](SccChart& c) { c.Width = 0; }},
        {"width 4001", [](SccChart& c) { c.Width = 4001; }},
        {"negative height", [](SccChart& c) { c.Height = -3 & 0xFFFF; }},
        {"256 colour records", [](SccChart& c) { c.Colours.resize(256, c.Colours[0]); }},
        {"a symbol word far below the symbols", [](SccChart& c) { c.Colours[0].SymbolWord = -12801 & 0xFFFF; }},
        {"a fabric count beyond 16 bits", [](SccChart& c) { c.CountX = 200000; }},
        {"more colour records than the file holds", [](SccChart& c) { c.ColourCount = 200; }},
    };
    for (const Case& c : cases) {
        // A new sample for each case, so that one kind of damage does not carry over into the
        // next.
        SccChart chart = SampleChart();
        c.damage(chart);
        EXPECT_FALSE(ReadChart(chart)) << c.name;
    }
}

TEST_F(StitchCraftReader, TheListReadPastIsPassedOver) {
    SccChart chart = SampleChart();
    // The largest count that still passes; 2048 is among the damaged charts. The label text is
    // checked because it lies after the list and comes out wrong if the reader skips the wrong
    // number of bytes.
    chart.PassedCount = 2047;
    ASSERT_TRUE(ReadChart(chart));
    EXPECT_EQ(Pattern.ColourBoxes[1].Text2, "red rose");
}

TEST_F(StitchCraftReader, ACutChartNeverReadsAsAnEmptySuccess) {
    // The last cut takes one byte from "red rose". A text that is wholly absent is accepted, but
    // one that has begun and is cut short must fail.
    const std::string bytes = SccFile(SampleChart());
    // Cut inside the grid, inside the lines and inside the last label's text.
    for (size_t cut : {size_t{298 + 64 + 4}, bytes.size() - 40, bytes.size() - 1})
        EXPECT_FALSE(Read(ReaderOf("SCC"), "chart.scc", bytes.substr(0, cut))) << cut;
}

}  // namespace
