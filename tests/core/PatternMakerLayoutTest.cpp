// Pattern Maker charts: the header and its versions, the colour, text and
// fabric sections of every generation, the dispatcher rows, and damaged files.
#include <gtest/gtest.h>

#include <string>

#include "PatternMakerTest.h"
#include "readers/FormatTable.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace pmwriter;

using PatternMakerLayout = PatternMakerTest;

// Builds only the first six bytes of a chart: version word, flags and signature, 16 bits each.
// That is enough for tests of the gate, which need no chart behind the header.
std::string Header(int versionWord, int flags = 0, int signature = Signature) {
    std::string s;
    PutLe16(s, versionWord);
    PutLe16(s, flags);
    PutLe16(s, signature);
    return s;
}

struct VersionCase {
    int Word;
    Single Version;
    const char* Text;
    Integer Variant;
};

// Reads the same sample chart in every version and checks the whole model against one set of
// values. Where the generations differ, the expected value is picked by gen, so a change to the
// sample chart has to be followed through all these branches.
TEST_F(PatternMakerLayout, SampleChartOfEveryVersion) {
    const VersionCase cases[] = {{V306, 3.06f, "3.06", 1}, {V308, 3.08f, "3.08", 1}, {V407, 4.07f, "4.07", 1},
                                 {V411, 4.11f, "4.11", 1}, {V412, 4.12f, "4.12", 2}, {V515, 5.15f, "5.15", 2},
                                 {V516, 5.16f, "5.16", 2}};
    for (const VersionCase& v : cases) {
        SCOPED_TRACE(v.Text);
        const int gen = GenerationOf(v.Word);
        ASSERT_TRUE(ReadChart(SampleChart(v.Word)));
        const PatternModel& m = Pattern;
        EXPECT_EQ(m.FileFormatVersion, v.Version);
        EXPECT_EQ(m.VersionText, v.Text);
        EXPECT_EQ(m.OriginVariant, v.Variant);
        EXPECT_EQ(m.ProgramVersion, 0);
        EXPECT_EQ(m.PatternKind, 1);
        EXPECT_EQ(m.PatternWidth, 6);
        EXPECT_EQ(m.PatternHeight, 4);
        EXPECT_EQ(m.FabricCountX, 14);
        ASSERT_EQ(m.ColourCount, 4);

        const ColourEntry& black = m.Palette[1];
        EXPECT_EQ(black.BrandCode[1], "DMC");
        EXPECT_EQ(black.LineName[1], "DMC Stranded Cotton");
        EXPECT_EQ(black.Number[1], "310");
        EXPECT_EQ(black.Description[1], "Black");
        // A thread without a blend has no second colour, which the model records as -1; 0 would be
        // black.
        EXPECT_EQ(black.Rgb[2], -1);
        EXPECT_EQ(black.Symbol, 'A');
        EXPECT_EQ(black.SymbolFont, "PM Symbols");
        EXPECT_EQ(m.Palette[0].SymbolFont, "PM Symbols");
        const ColourEntry& red = m.Palette[2];
        EXPECT_EQ(red.BrandCode[1], "ANC");
        EXPECT_EQ(red.Maker[1], "Anchor");
        // Generation 3 sets the classification bytes from slot 1; later ones from
        // slot 2, which holds DMC for a colour without a blend.
        EXPECT_EQ(red.MakerNumber, gen == 3 ? 2 : 1);
        EXPECT_EQ(m.Palette[4].BrandCode[1], "MHG");
        // Slot 1 alone gives this bead the kind 201. From generation 4 on slot 2 is handled
        // afterwards, and its brand 0 overwrites the shared byte with 1.
        EXPECT_EQ(m.Palette[4].ThreadKind, gen == 3 ? 201 : 1);

        // Line styles by code 1, 0, 3, 5, 2, 4; entries above the colours are written too.
        const Byte styles[] = {2, 0, 1, 0, 4, 3};
        // The loop runs to 6 although the chart has four colours, since the style table is longer
        // than the colour list. Generation 3 leaves every style at 0.
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(m.Palette[i].LineStyle, gen == 3 ? 0 : styles[i - 1]) << i;

        // Strands: the black thread's own, the others the fabric's (5 and 7 at their reset values).
        const Byte blackStrands[] = {2, 2, 1, 2, 2, 1, 1};
        for (int k = 1; k <= 7; ++k) {
            // In generation 3 the black thread has no strands of its own and must equal entry 0,
            // the fabric. Later generations give it its own values, while red still follows the
            // fabric.
            EXPECT_EQ(black.Strands[k], gen == 3 ? m.Palette[0].Strands[k] : blackStrands[k - 1]) << k;
            EXPECT_EQ(red.Strands[k], m.Palette[0].Strands[k]) << k;
        }

        EXPECT_TRUE(CellMatches(1, 1, Whole(1)));
        EXPECT_TRUE(CellMatches(2, 2, Whole(2)));
        EXPECT_TRUE(CellMatches(3, 2, Whole(0)));
        EXPECT_TRUE(CellMatches(4, 2, {2, 0, 0, 2, 0}));
        EXPECT_TRUE(CellMatches(5, 2, {1, 3, 2, 1, 15}));
        EXPECT_TRUE(CellMatches(6, 2, Whole(3)));
        EXPECT_TRUE(CellMatches(6, 3, Whole(3)));
        EXPECT_TRUE(CellMatches(3, 4, Whole(2)));
        EXPECT_TRUE(CellMatches(4, 4, Whole(1)));
        // Usage collects one flag for each kind of element drawn in the colour. The four colours
        // have different sets, so a flag set on the wrong entry shows up.
        EXPECT_EQ(m.Palette[1].Usage, UsageCells | UsageLines | UsageKnots);
        EXPECT_EQ(m.Palette[2].Usage, UsageCells | UsageLines);
        EXPECT_EQ(m.Palette[3].Usage, UsageCells);
        EXPECT_EQ(m.Palette[4].Usage, UsageBeads);

        ASSERT_EQ(m.KnotCount, 1);
        EXPECT_EQ(m.Knots[1].X, 3);
        EXPECT_EQ(m.Knots[1].Y, 5);
        EXPECT_EQ(m.Knots[1].Colour, 1);
        // Generation 3 stores line ends in cells.
        const int s = gen == 3 ? 2 : 1;
        // Generation 5 has the two stored lines plus six drawn by its specialty stitches.
        ASSERT_EQ(m.BackstitchCount, gen == 5 ? 8 : 2);
        EXPECT_TRUE(LineIs(1, 0, 0, 4 * s, 4 * s));
        EXPECT_EQ(m.Backstitches[1].Colour, 2);
        EXPECT_TRUE(LineIs(2, 2 * s, 6 * s, 10 * s, 6 * s));
        // Line styles are not taken from generation 3 lines, so the second line has style 0 there.
        EXPECT_EQ(m.Backstitches[2].Style, gen == 3 ? 0 : 2);
        ASSERT_EQ(m.BeadCount, 1);
        EXPECT_EQ(m.Beads[1].Colour, 4);
        EXPECT_EQ(m.StitchNameTally[0].Name, "6105");

        // In generation 3 colour 3 is a plain thread that gets the "Blanc" rename, not a blend.
        // Its texts stay empty and the fabric is white, so the checks after this branch don't
        // apply to it.
        if (gen == 3) {
            EXPECT_EQ(m.Palette[3].Number[1], "Blanc");
            EXPECT_EQ(m.Palette[3].Description[1], "White");
            EXPECT_EQ(m.Title, "");
            EXPECT_EQ(m.Notes, "");
            EXPECT_EQ(m.FabricName, "");
            EXPECT_EQ(m.FabricColourName, "");
            EXPECT_EQ(m.Palette[0].Rgb[1], 0xFFFFFF);
            continue;
        }
        // The blend takes its threads' descriptions and second colour from colours 1 and 2.
        const ColourEntry& blend = m.Palette[3];
        // A blend keeps one brand for each slot: 0 for the first thread and 1 for the second.
        EXPECT_EQ(blend.ChartBrand[1], 0);
        EXPECT_EQ(blend.ChartBrand[2], 1);
        EXPECT_EQ(blend.BrandCode[2], "ANC");
        EXPECT_EQ(blend.Number[1], "310");
        EXPECT_EQ(blend.Number[2], "46");
        EXPECT_EQ(blend.Description[1], "Black");
        EXPECT_EQ(blend.Description[2], "Christmas red");
        EXPECT_EQ(blend.Rgb[1], 0x080868);
        EXPECT_EQ(blend.Rgb[2], 0x1010C0);
        EXPECT_EQ(m.Title, "Sample " + std::to_string(gen));
        EXPECT_EQ(m.Author, "Sampler");
        EXPECT_EQ(m.FabricName, "Aida");
        EXPECT_EQ(m.FabricColourName, "Cream");
        EXPECT_EQ(m.Palette[0].Rgb[1], 0xD0F0FF);
        // The notes of the chart and of the colours end up in one text. Each colour note follows
        // after a blank line, under a heading with the thread's number, description and note
        // number.
        EXPECT_EQ(m.Notes, "A chart made by the tests\r\n\r\nColour 310 - Black, note 1\r\nOutline in one strand");
        EXPECT_EQ(m.Company, gen == 5 ? "Test Press" : "");
        EXPECT_EQ(m.CopyrightText, gen == 5 ? "(c) the tests" : "");
    }
}

// The signature decides whether the file is accepted; the version word doesn't. An unknown version
// reads successfully but leaves version, variant and size at zero, whereas a wrong signature fails
// even with a known version.
TEST_F(PatternMakerLayout, UnknownVersionWithTheSignatureIsShownByTheGate) {
    ASSERT_TRUE(ReadBytes(Header(0x0307)));
    EXPECT_EQ(Pattern.FileFormatVersion, 0);
    EXPECT_EQ(Pattern.VersionText, "0");
    EXPECT_EQ(Pattern.OriginVariant, 0);
    EXPECT_EQ(Pattern.PatternWidth, 0);
    EXPECT_FALSE(ReadBytes(Header(0x0307, 0, 0x51B5)));
    EXPECT_FALSE(ReadBytes(Header(V412, 0, 0x1234)));
    // Five bytes cut the signature in half, so the header can't be checked.
    EXPECT_FALSE(ReadBytes(Header(V412).substr(0, 5)));
}

TEST_F(PatternMakerLayout, KindFromTheFlagsLowBits) {
    // Only two values of the three low bits select another kind: 3 gives 2 and 5 gives 3. The
    // other six, 7 included, give 1.
    const int kinds[8] = {1, 1, 1, 2, 1, 3, 1, 1};
    for (int flags = 0; flags < 8; ++flags) {
        // An unknown version lets the header stand alone as a file. Bit 0x10 lies outside the
        // three low bits and must not affect the kind.
        ASSERT_TRUE(ReadBytes(Header(0x0399, flags | 0x10)));
        EXPECT_EQ(Pattern.PatternKind, kinds[flags]) << flags;
    }
}

TEST_F(PatternMakerLayout, FirstSizeWordAbove999IsNotTheWidth) {
    PmChart c = SampleChart(V407);
    c.WideWidth = true;
    ASSERT_TRUE(ReadChart(c));
    EXPECT_EQ(Pattern.PatternWidth, 6);

    c = SampleChart(V407);
    // 999 is the largest first size word that still counts as the width. The codes must fill 999
    // by 1 cells, and none of them refers to an extended record, so the records can go.
    c.Width = 999;
    c.Height = 1;
    c.Codes.assign(999, 1);
    c.Extended.clear();
    ASSERT_TRUE(ReadChart(c));
    EXPECT_EQ(Pattern.PatternWidth, 999);
    // The last cell shows that the row was read to its end; code 1 is colour 2.
    EXPECT_TRUE(CellMatches(999, 1, Whole(2)));
}

TEST_F(PatternMakerLayout, BlendWithoutMatchesAndColourNotes) {
    PmChart c = SampleChart(V411);
    // The empty first note adds no heading, but it still counts: the other two appear as note 2
    // and note 3.
    c.Colours[0].Notes = {"", "second", "third"};
    // No colour of the chart has these thread numbers, so there is nothing to copy. Both
    // descriptions stay empty and the second colour is the blend's own 0x123456.
    c.Colours[2] = BlendOf(0, "939", 2, "1012", 0x123456);
    ASSERT_TRUE(ReadChart(c));
    const ColourEntry& blend = Pattern.Palette[3];
    EXPECT_EQ(blend.Description[1], "");
    EXPECT_EQ(blend.Description[2], "");
    EXPECT_EQ(blend.Rgb[2], 0x123456);
    EXPECT_EQ(blend.BrandCode[2], "MAD");
    EXPECT_EQ(blend.MakerNumber, 6);
    EXPECT_EQ(Pattern.Notes,
              "A chart made by the tests\r\n\r\nColour 310 - Black, note 2\r\nsecond"
              "\r\n\r\nColour 310 - Black, note 3\r\nthird");
}

TEST_F(PatternMakerLayout, GenerationThreeMayHaveNoColours) {
    PmChart c = SampleChart(V306);
    c.Colours.clear();
    // The high byte of 0x0100 is set, which means a cell without colour. All 24 cells (6 by 4)
    // need it here, as there is no colour to refer to; the extended records and extras name
    // colours too and are removed.
    c.Codes.assign(24, 0x0100);
    c.Extended.clear();
    c.Extras.clear();
    c.ExtraCount = 0;
    ASSERT_TRUE(ReadChart(c));
    EXPECT_EQ(Pattern.ColourCount, 0);
}

TEST_F(PatternMakerLayout, TrailerCountUpTo312) {
    PmChart c = SampleChart(V516);
    // The limit is inclusive: 312 reads, while 313 and a negative count are refused.
    c.TrailerCount = 312;
    EXPECT_TRUE(ReadChart(c));
    c.TrailerCount = 313;
    EXPECT_FALSE(ReadChart(c));
    c.TrailerCount = -1;
    EXPECT_FALSE(ReadChart(c));
}

// Each case damages the sample chart in one way; the read fails.
TEST_F(PatternMakerLayout, DamagedChartsFail) {
    // Several values are damaged by their sign. The 16-bit word 0xFFFF reads as -1, and a note of
    // 40000 characters stores a length that reads as 40000 - 65536 = -25536.
    const ChartDamage damages[] = {
        {"256 colours", V407, [](PmChart& c) { c.ColourCountWord = 256; }},
        {"no colour in generation 4", V411, [](PmChart& c) { c.Colours.clear(); }},
        {"a negative colour count", V306, [](PmChart& c) { c.ColourCountWord = 0xFFFF; }},
        {"a strand word of 256", V407, [](PmChart& c) { c.Colours[1].Strands[2] = 256; }},
        {"a negative strand word", V515, [](PmChart& c) { c.Colours[0].Strands[0] = -1; }},
        {"a fabric strand word of 300", V412, [](PmChart& c) { c.FabricStrands[3] = 300; }},
        {"width 0", V306, [](PmChart& c) { c.Width = 0; }},
        {"a negative height", V407, [](PmChart& c) { c.Height = -4; }},
        {"width 4001", V412, [](PmChart& c) { c.Width = 4001; }},
        {"a colour note with a negative length", V411,
         [](PmChart& c) { c.Colours[0].Notes = {std::string(40000, 'n')}; }},
    };
    for (const ChartDamage& d : damages) {
        // Every case starts from a fresh sample chart, so a failure can come only from its own
        // damage.
        PmChart c = SampleChart(d.Version);
        d.Apply(c);
        EXPECT_FALSE(ReadChart(c)) << d.What;
    }
}

TEST_F(PatternMakerLayout, SizeBeyondTheFileFailsBeforeTheGridIsMade) {
    for (int version : {V308, V412, V516}) {
        PmChart c = SampleChart(version);
        // 4000 by 4000 asks for 16 million cells from a small file. The untouched upper bound 0
        // shows that the read failed before memory was taken for the grid.
        c.Width = c.Height = 4000;
        EXPECT_FALSE(ReadChart(c)) << version;
        EXPECT_EQ(Pattern.Grid.UBoundX(), 0) << version;
    }
}

// A chart cut short fails however fast it is read, also when only the last
// byte is missing.
TEST_F(PatternMakerLayout, TruncatedChartFails) {
    for (int version : {V306, V411, V412, V515}) {
        const std::string whole = ChartFile(SampleChart(version));
        EXPECT_FALSE(ReadBytes(whole.substr(0, whole.size() - 1))) << version;
        EXPECT_FALSE(ReadBytes(whole.substr(0, whole.size() / 2))) << version;
    }
}

TEST_F(PatternMakerLayout, FormatRowsGiveTheirFamilies) {
    // Reads through a format table row, as the choice by file extension does, and returns the
    // family found. The extension must exist in the table, since the row pointer is used without a
    // check.
    auto readWithRow = [this](const std::string& ext, const std::string& bytes) {
        ResetPatternModel(Pattern);
        return ReadWithRow(Pattern, ReadSource::Memory(PathOf("file." + ext), bytes), *FindFormatRow(ext)).Family;
    };
    const std::string chart = ChartFile(SampleChart(V412));
    EXPECT_EQ(readWithRow("PAT", chart), FamilyPatternMakerPat);
    // The same bytes give another family here: it follows the row, not the contents.
    EXPECT_EQ(readWithRow("XSD", chart), FamilyPatternMakerXsd);
    EXPECT_EQ(readWithRow("PAT", Header(0x0307)), FamilyPatternMakerPat);
    // Neither PCStitch's nor Pattern Maker's: the error panel.
    EXPECT_EQ(readWithRow("PAT", "PCStitch? No, just some text that is long enough."), FamilyNone);
    // The version is known, but a signature of 0 must still lead to no family.
    EXPECT_EQ(readWithRow("XSD", Header(V516, 0, 0)), FamilyNone);
}

}  // namespace
