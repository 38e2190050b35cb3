// PCStitch patterns of versions 8, 9 and 10: the signature and the layouts, the
// program classes of version 8, stitch blocks with their layered cells, lines,
// knots and beads, and damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PcStitchFixture.h"
#include "PcStitchSampleCharts.h"
#include "services/Language.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace pcswriter;

using PcStitchReader = PcStitchTest;

std::string NoteHeading(int n) { return GetLangText(0x6106, std::to_string(n)); }

// A chart with no colour records and the given main block.
Chart BlockChart(int width, int height, Body main) {
    Chart p;
    p.Width = width;
    p.Height = height;
    p.Main = std::move(main);
    return p;
}

TEST_F(PcStitchReader, SampleChartOfEachNewerVersion) {
    struct Case {
        int Version, ProgramVersion;
        Integer Variant;
    };
    for (const Case c : {Case{10, 100002, 3}, Case{9, 90008, 3}, Case{8, 80308, 2}}) {
        SCOPED_TRACE(c.Version);
        ASSERT_TRUE(ReadPattern(PatternFile(SampleChart(c.Version, c.ProgramVersion))));
        const PatternModel& m = Pattern;
        const bool v8 = c.Version == 8;
        EXPECT_EQ(m.FileFormatVersion, c.Version);
        EXPECT_EQ(m.OriginVariant, c.Variant);
        EXPECT_EQ(m.ProgramVersion, c.ProgramVersion);
        EXPECT_EQ(m.VersionText, FormatVersion(c.ProgramVersion));
        EXPECT_EQ(m.PatternWidth, 4);
        EXPECT_EQ(m.PatternHeight, 3);
        EXPECT_EQ(m.FabricCountX, 14);
        EXPECT_EQ(m.Title, "Rose");
        EXPECT_EQ(m.Author, "A. Stitcher");
        EXPECT_EQ(m.FabricName, "Aida");
        EXPECT_EQ(m.Palette[0].Rgb[1], 0xFFFFFF);
        EXPECT_EQ(m.FabricColourName, "Bright White");
        EXPECT_EQ(m.Notes, "Stitch with\r\ntwo strands\r\n\r\n" + NoteHeading(1) +
                               "\r\nstart in the middle\r\n\r\n" + NoteHeading(2) + "\r\n");

        // The colours, completed from the brand keys; the second a blend with DMC white.
        ASSERT_EQ(m.ColourCount, 2);
        const ColourEntry& red = m.Palette[1];
        EXPECT_EQ(red.BrandCode[1], "DMC");
        EXPECT_EQ(red.Number[1], "321");
        EXPECT_EQ(red.Description[1], "Red");
        EXPECT_EQ(red.Rgb[1], 199 + 43 * 256 + 59 * 65536);
        EXPECT_EQ(red.Rgb[2], -1);
        EXPECT_EQ(red.LineName[1], "DMC Stranded Cotton");
        EXPECT_EQ(red.LineStyle, 0);
        EXPECT_EQ(red.LineStyle2, 2);
        EXPECT_EQ(red.SymbolFont, "PCStitch Symbols");
        EXPECT_EQ(red.Symbol, 65);
        const ColourEntry& blend = m.Palette[2];
        EXPECT_EQ(blend.BrandCode[1], "ANC");
        EXPECT_EQ(blend.ChartBrand[1], 1);
        EXPECT_EQ(blend.ThreadKind, 1);
        EXPECT_EQ(blend.MakerNumber, 2);
        EXPECT_EQ(blend.Number[2], "Blanc");
        EXPECT_EQ(blend.Description[2], "White");
        EXPECT_EQ(blend.Rgb[2], 0xFFFFFF);
        EXPECT_EQ(blend.LineStyle, 5);
        EXPECT_EQ(blend.LineStyle2, 3);
        EXPECT_EQ(m.Palette[0].MakerNumber, 1);
        // Cells set a colour's usage to 1 (not adding to it): the blocks read after the
        // main block's lines, knots and beads leave the first colour with cells only.
        EXPECT_EQ(red.Usage, UsageCells);
        EXPECT_EQ(blend.Usage, v8 ? 15 : 5);

        // Full stitches, two opposite quarters, small-stitch quarters added by the
        // specialty block, a half stitch from a sub-block, three quarters from an
        // extra block; cells left as they were by an empty run.
        const std::vector<std::vector<std::string>> columns = {{"1 1 1 1 f0", "1 1 1 1 f0", "1 1 1 1 f0"},
                                                               {"1 1 1 1 f0", "1 1 0 1 f3",
                                                                v8 ? "2 0 0 1 f0" : "2 0 0 2 f0"},
                                                               {"0 0 0 0 f0", "1 1 0 0 f3", "0 0 0 0 f0"},
                                                               {"1 1 1 2 f0", "2 2 2 2 f0", "2 2 2 2 f0"}};
        for (int x = 1; x <= 4; ++x)
            for (int y = 1; y <= 3; ++y) EXPECT_EQ(Cell(x, y), columns[x - 1][y - 1]) << x << "," << y;

        ASSERT_EQ(m.BackstitchCount, v8 ? 1 : 2);
        const BackstitchLine& line = m.Backstitches[1];
        EXPECT_EQ((std::vector<int>{line.X1, line.Y1, line.X2, line.Y2, line.Colour, line.Style}),
                  (std::vector<int>{0, 0, 8, 6, 2, 5}));
        if (!v8) {
            const BackstitchLine& sub = m.Backstitches[2];
            EXPECT_EQ((std::vector<int>{sub.X1, sub.Y1, sub.X2, sub.Y2, sub.Colour, sub.Style}),
                      (std::vector<int>{2, 4, 6, 6, 1, 6}));
        }
        ASSERT_EQ(m.KnotCount, 2);
        EXPECT_EQ((std::vector<int>{m.Knots[1].X, m.Knots[1].Y, m.Knots[1].Colour, m.Knots[1].Kind}),
                  (std::vector<int>{3, 3, 1, 2}));
        EXPECT_EQ((std::vector<int>{m.Knots[2].X, m.Knots[2].Y, m.Knots[2].Colour, m.Knots[2].Kind}),
                  (std::vector<int>{8, 2, 2, 5}));
        ASSERT_EQ(m.BeadCount, 1);
        EXPECT_EQ((std::vector<int>{m.Beads[1].X, m.Beads[1].Y, m.Beads[1].Colour}), (std::vector<int>{5, 5, 2}));

        ASSERT_EQ(m.StitchNameTally.UBound(), 1);
        EXPECT_EQ(m.StitchNameTally[0].Name, "6104");
        EXPECT_EQ(m.StitchNameTally[1].Name, "Lazy daisy");
        EXPECT_EQ(m.StitchNameTally[1].Count, 1);
    }
}

TEST_F(PcStitchReader, TenthCharacterOfTheSignature) {
    V4Chart v4 = SampleV4Chart();
    const std::string v4File = V4PatternFile(v4);
    // X is no hexadecimal digit: the version-4 layout follows the signature.
    ASSERT_TRUE(ReadPattern(Signature('X') + v4File.substr(1)));
    EXPECT_EQ(Pattern.FileFormatVersion, 0);
    EXPECT_EQ(Pattern.OriginVariant, 1);
    EXPECT_EQ(Pattern.PatternWidth, 3);
    // A first byte 4 is a version-4 pattern whatever the bytes after it hold.
    ASSERT_TRUE(ReadPattern(v4File));
    EXPECT_EQ(Pattern.FileFormatVersion, 4);
    EXPECT_FALSE(ReadPattern("PCStitch 7 Library File" + v4File));
    EXPECT_FALSE(ReadPattern("pcstitch A Pattern File" + PatternFile(SampleChart(10, 100002)).substr(23)));
}

TEST_F(PcStitchReader, EveryProgramClassOfVersion8) {
    struct Case {
        int ProgramVersion, Class4Length;
        size_t Notes;
    };
    for (const Case c : {Case{80000, 0, 2}, Case{80028, 0, 1}, Case{80100, 0, 2}, Case{80103, 0, 0},
                         Case{80200, 0, 2}, Case{80203, 0, 1}, Case{80204, 12, 2}, Case{80206, 3, 1},
                         Case{80206, 0, 0}, Case{80300, 0, 2}, Case{80308, 0, 0}}) {
        SCOPED_TRACE(c.ProgramVersion);
        Chart p = SampleChart(8, c.ProgramVersion);
        p.Class4Length = c.Class4Length;
        p.NoteTexts = {"first", "second"};
        p.NoteTexts.resize(c.Notes);
        p.FabricStrands[1] = 5;  // strand 2 of the fabric
        p.Colours[0].Strands[1] = 0;
        p.Colours[0].Strands[0] = 4;
        ASSERT_TRUE(ReadPattern(PatternFile(p)));
        EXPECT_EQ(Pattern.OriginVariant, 2);
        EXPECT_EQ(Cell(4, 1), "1 1 1 2 f0");
        EXPECT_EQ(Pattern.KnotCount, 2);
        EXPECT_EQ(Pattern.Notes.find("first") != std::string::npos, c.Notes >= 1);
        EXPECT_EQ(Pattern.Notes.find("second") != std::string::npos, c.Notes == 2);
        // Classes 1 and 2 store no strands per colour: they come from the fabric.
        const bool ownStrands = c.ProgramVersion >= 80200;
        EXPECT_EQ(Pattern.Palette[1].Strands[1], ownStrands ? 4 : 2);
        EXPECT_EQ(Pattern.Palette[1].Strands[2], 5);
    }
}

TEST_F(PcStitchReader, Version8OfAnUnknownProgramVersionKeepsOnlyItsVersion) {
    for (int version : {80029, 80099, 80207, 80309}) {
        ASSERT_TRUE(ReadPattern(PatternFile(SampleChart(8, version)))) << version;
        EXPECT_EQ(Pattern.ProgramVersion, version);
        EXPECT_EQ(Pattern.VersionText, FormatVersion(version));
        EXPECT_EQ(Pattern.OriginVariant, 2);
        EXPECT_EQ(Pattern.PatternWidth, 0);
        EXPECT_EQ(Pattern.Title, "");
        EXPECT_EQ(Pattern.FabricColourName, "");
        // The version gate then refuses it.
        Pattern.OriginFamily = FamilyPcStitch;
        EXPECT_FALSE(IsVersionSupported());
    }
}

TEST_F(PcStitchReader, StrandsOfZeroOrLessComeFromTheFabric) {
    Chart p = SampleChart(10, 100002);
    // Stored in the order of the stitch kinds 1, 2, 4, 5, 3, 7, 6.
    const int fabric[7] = {1, 2, 3, 4, 5, 6, 7};
    const int colour[7] = {0, 3, -1, 9, 8, 0, 12};
    for (int k = 0; k < 7; ++k) {
        p.FabricStrands[k] = fabric[k];
        p.Colours[0].Strands[k] = colour[k];
    }
    ASSERT_TRUE(ReadPattern(PatternFile(p)));
    const auto strands = [](const ColourEntry& e) {
        std::vector<int> s;
        for (int k = 1; k <= 7; ++k) s.push_back(e.Strands[k]);
        return s;
    };
    EXPECT_EQ(strands(Pattern.Palette[0]), (std::vector<int>{1, 2, 5, 3, 4, 7, 6}));
    EXPECT_EQ(strands(Pattern.Palette[1]), (std::vector<int>{1, 3, 8, 3, 9, 12, 6}));
}

TEST_F(PcStitchReader, LayersOfACellRun) {
    Body main;
    main.Runs = {
        Cells(1, {{4, 41}, {6, 44}}),  // two opposite quarters
        Cells(1, {{0, 51}, {0, 52}}),  // two small-stitch quarters
        Cells(1, {{2, 1}}),            // a full stitch after them: no flags
        Cells(1, {{9, 70}}),           // no stitch type: nothing
        Cells(1, {{3, 1}, {7, 70}}),   // a later layer without a type adds nothing
        Cells(1, {{255, 70}}),         // colour byte 255: the fabric
    };
    Chart p = BlockChart(1, 6, main);
    // A later block adds to the cells: an empty run keeps the first cell, a full
    // stitch replaces the quarters of the second and keeps its flags.
    p.Extra = std::vector<ExtraBlock>{{0, 0, 1, 2, {{Unchanged(1), Cells(1, {{0, 1}})}, {}, {}, {}}}};
    ASSERT_TRUE(ReadPattern(PatternFile(p)));
    EXPECT_EQ(Cell(1, 1), "5 0 0 7 f0");
    EXPECT_EQ(Cell(1, 2), "1 1 1 1 f3");
    EXPECT_EQ(Cell(1, 3), "3 3 3 3 f0");
    EXPECT_EQ(Cell(1, 4), "0 0 0 0 f0");
    EXPECT_EQ(Cell(1, 5), "4 4 4 4 f0");
    EXPECT_EQ(Cell(1, 6), "0 0 0 0 f0");
    // The colour of a layer without a type is flagged as it stands, without the + 1.
    EXPECT_EQ(Pattern.Palette[9].Usage, UsageCells);
    EXPECT_EQ(Pattern.Palette[7].Usage, UsageCells);
    EXPECT_EQ(Pattern.Palette[0].Usage, UsageCells);
}

TEST_F(PcStitchReader, RunsFillTheBlockColumnByColumn) {
    Chart p = BlockChart(2, 3, {{Cells(2, {{0, 1}}), Cells(4, {{1, 1}})}, {}, {}, {}});
    ASSERT_TRUE(ReadPattern(PatternFile(p)));
    EXPECT_EQ(Cell(1, 1), "1 1 1 1 f0");
    EXPECT_EQ(Cell(1, 2), "1 1 1 1 f0");
    for (auto [x, y] : {std::pair{1, 3}, {2, 1}, {2, 2}, {2, 3}}) EXPECT_EQ(Cell(x, y), "2 2 2 2 f0") << x << y;

    // A block reaching past the pattern keeps what lies on it.
    p = BlockChart(2, 2, {{Cells(4, {{0, 1}})}, {}, {}, {}});
    p.Extra = std::vector<ExtraBlock>{{-1, 1, 3, 2, {{Cells(6, {{1, 1}})}, {}, {}, {}}}};
    ASSERT_TRUE(ReadPattern(PatternFile(p)));
    EXPECT_EQ(Cell(1, 1), "1 1 1 1 f0");
    EXPECT_EQ(Cell(1, 2), "2 2 2 2 f0");
    EXPECT_EQ(Cell(2, 2), "2 2 2 2 f0");
}

TEST_F(PcStitchReader, LineEndsKnotsAndBeadsOnTheNinePointsOfACell) {
    Chart p = BlockChart(6, 2, {{Cells(12, {{0, 1}})}, {}, {}, {}});
    Colour c;
    c.LineStyle = 4;
    c.KnotKind = 3;
    p.Colours = {c};
    p.Main.Lines = {{3, 0, 5, 3, 0, 0, 0, 0}, {0, 0, 9, 1, 1, 1, 0, 5}};
    p.Main.Knots = {{3, 0, 5, 0, -1}, {3, 0, 0, 0, 4}};
    p.Main.Beads = {{1, 1, 3, 257}};
    // The same line in a block at (2, 1) lies two cells right and one down.
    p.Extra = std::vector<ExtraBlock>{{2, 1, 0, 0, {{}, {{3, 0, 5, 3, 0, 0, 0, 2}}, {}, {}}}};
    ASSERT_TRUE(ReadPattern(PatternFile(p)));
    const PatternModel& m = Pattern;
    ASSERT_EQ(m.BackstitchCount, 3);
    const auto line = [&m](int i) {
        const BackstitchLine& l = m.Backstitches[i];
        return std::vector<int>{l.X1, l.Y1, l.X2, l.Y2, l.Colour, l.Style};
    };
    EXPECT_EQ(line(1), (std::vector<int>{7, 1, 6, 0, 1, 4}));  // style 0: the colour's
    EXPECT_EQ(line(2), (std::vector<int>{2, 2, 2, 2, 1, 2}));
    EXPECT_EQ(line(3), (std::vector<int>{11, 3, 10, 2, 1, 1}));
    ASSERT_EQ(m.KnotCount, 2);
    EXPECT_EQ((std::vector<int>{m.Knots[1].X, m.Knots[1].Y, m.Knots[1].Kind}), (std::vector<int>{7, 1, 4}));
    EXPECT_EQ((std::vector<int>{m.Knots[2].X, m.Knots[2].Y, m.Knots[2].Kind}), (std::vector<int>{5, -1, 2}));
    ASSERT_EQ(m.BeadCount, 1);
    EXPECT_EQ((std::vector<int>{m.Beads[1].X, m.Beads[1].Y, m.Beads[1].Colour}), (std::vector<int>{4, 2, 2}));
    EXPECT_EQ(m.Palette[1].Usage, UsageCells | UsageLines | UsageKnots);
    EXPECT_EQ(m.Palette[2].Usage, UsageBeads);
}

TEST_F(PcStitchReader, SubBlocksWithoutBodyAndTheExtraBlocksTag) {
    Chart p = BlockChart(2, 2, {{Cells(4, {{0, 1}})}, {}, {}, {}});
    // Sub-block origins are at least 1: (1, 1) is the origin of cell (2, 2).
    NamedBlock list;
    list.Type = 4;
    list.Subs = {{0, 0, 1, 1, 13, 0, Body()}, {-3, 1, 1, 1, 0, 0, {{Cells(1, {{1, 41}})}, {}, {}, {}}}};
    NamedBlock named;
    named.Type = 2;  // not a specialty stitch: its name is not counted
    named.Name = "other";
    p.Blocks = {list, named};
    std::string file = PatternFile(p);
    ASSERT_TRUE(ReadPattern(file));
    EXPECT_EQ(Cell(2, 2), "2 1 1 1 f0");
    EXPECT_EQ(Cell(1, 1), "1 1 1 1 f0");
    EXPECT_EQ(Pattern.StitchNameTally.UBound(), 0);
    // A tag other than -1 ends the section: what follows it is not read.
    file[file.size() - 2] = 5;
    EXPECT_TRUE(ReadPattern(file + "anything"));

    // Version 8: a sub-block whose y field has a high word has no body.
    p.Version = 8;
    p.ProgramVersion = 80308;
    named.Subs = {{0, 0, 0, 0, 0, 7, Body()}, {1, 0, 1, 1, 0, 0, {{Cells(1, {{1, 44}})}, {}, {}, {}}}};
    p.Blocks = {named};
    ASSERT_TRUE(ReadPattern(PatternFile(p)));
    EXPECT_EQ(Cell(2, 1), "1 1 1 2 f0");
}

// A file of versions 8 to 10 that ends where its closing extra-blocks tag would
// begin reads as one without extra blocks; cut one byte earlier, in the beads of
// its last block, it fails.
TEST_F(PcStitchReader, AFileEndingBeforeTheExtraBlocksTagHasNone) {
    // The whole grid and the counts of the lists, to compare two reads.
    const auto chartText = [] {
        const PatternModel& m = Pattern;
        std::string s = std::to_string(m.PatternWidth) + "x" + std::to_string(m.PatternHeight) + " lines " +
                        std::to_string(m.BackstitchCount) + " knots " + std::to_string(m.KnotCount) + " beads " +
                        std::to_string(m.BeadCount) + ":";
        for (int y = 1; y <= m.PatternHeight; ++y)
            for (int x = 1; x <= m.PatternWidth; ++x) s += " " + Cell(x, y);
        return s;
    };
    for (const auto& [version, programVersion] :
         {std::pair{10, 100002}, std::pair{9, 90008}, std::pair{8, 80308}}) {
        SCOPED_TRACE(version);
        Chart p = SampleChart(version, programVersion);
        ASSERT_TRUE(ReadPattern(PatternFile(p)));
        const Long knotsWithExtra = Pattern.KnotCount;
        p.Extra.reset();
        const std::string file = PatternFile(p);  // closes with the tag 0
        ASSERT_TRUE(ReadPattern(file));
        const std::string withoutExtra = chartText();
        EXPECT_EQ(Pattern.KnotCount, knotsWithExtra - 1);

        const size_t tagAt = file.size() - 2;
        ASSERT_TRUE(ReadPattern(file.substr(0, tagAt)));
        EXPECT_EQ(chartText(), withoutExtra);
        EXPECT_FALSE(ReadPattern(file.substr(0, tagAt - 1)));
    }
}

TEST_F(PcStitchReader, SizeAndValuesThatDoNotFitFailTheRead) {
    const auto withMain = [](int w, int h, Body main) { return PatternFile(BlockChart(w, h, std::move(main))); };
    const Body full{{Cells(2, {{0, 1}})}, {}, {}, {}};
    const std::string good = withMain(2, 1, full);
    ASSERT_TRUE(ReadPattern(good));
    Chart flagged = BlockChart(2, 1, full);
    flagged.BlockFlag = 1;
    Chart badStyle = SampleChart(10, 100002);
    badStyle.Colours[0].LineStyle = 0;
    Chart badKnot = SampleChart(10, 100002);
    badKnot.Main.Knots[0].Kind = 6;
    pcswriter::Run manyLayers = Cells(2);
    manyLayers.LayerCount = 40000;
    Chart negativeLength = SampleChart(8, 80204);
    negativeLength.Class4Length = -4;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no cells", withMain(0, 1, {})},
        {"too wide", withMain(4001, 1, {{Cells(4001, {{0, 1}})}, {}, {}, {}})},
        {"runs short of the block", withMain(2, 1, {{Cells(1, {{0, 1}})}, {}, {}, {}})},
        {"a run past the block", withMain(2, 1, {{Cells(3, {{0, 1}}), Cells(-1)}, {}, {}, {}})},
        {"a negative run", withMain(2, 1, {{Cells(-1), Cells(3, {{0, 1}})}, {}, {}, {}})},
        {"a layer count beyond 16 bits", withMain(2, 1, {{manyLayers}, {}, {}, {}})},
        {"a line colour of 255", withMain(2, 1, {full.Runs, {{0, 0, 1, 0, 0, 1, 255, 1}}, {}, {}})},
        {"a line style of 7", withMain(2, 1, {full.Runs, {{0, 0, 1, 0, 0, 1, 0, 7}}, {}, {}})},
        {"a bead colour byte of 255", withMain(2, 1, {full.Runs, {}, {}, {{0, 0, 1, 511}}})},
        {"a line end beyond 16 bits", withMain(2, 1, {full.Runs, {{32767, 0, 1, 0, 0, 1, 0, 1}}, {}, {}})},
        {"a colour record's line style 0", PatternFile(badStyle)},
        {"a knot kind of 6", PatternFile(badKnot)},
        {"a block flag of 1", PatternFile(flagged)},
        {"a negative skip length", PatternFile(negativeLength)},
        // Counts from the end of the file: lines, knots, beads, blocks.
        {"a negative line count", Patched32(good, -18, -1)},
        {"a line count beyond the file", Patched32(good, -18, 0x01000000)},
        {"a negative knot count", Patched32(good, -14, -2)},
        {"a bead count beyond the file", Patched32(good, -10, 0x7FFFFFFF)},
        {"a negative block count", Patched32(good, -6, -1)},
        {"a block count beyond the file", Patched32(good, -6, 0x7FFFFFFF)},
        // The first str4 after the signature, and the header table of version 10.
        {"a negative text length", Patched32(good, 31, -1)},
        {"a text length beyond the file", Patched32(good, 31, 0x7FFFFFF0)},
        {"a negative table count", Patched32(good, 45, -1)},
        {"a table count beyond the file", Patched32(good, 45, 0x10000000)},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(ReadPattern(bytes)) << name;
    // The extra blocks: a negative count after the tag.
    std::string extra = good.substr(0, good.size() - 2);
    bytes::PutLe16(extra, -1);
    extra += std::string(76, '\0');
    bytes::PutLe32(extra, -1);
    EXPECT_FALSE(ReadPattern(extra));
}

// A cell run the reader cannot take, after one it takes, fails naming where its record
// starts: a run past the block, found after its two layers, and a layer count beyond
// 16 bits.
TEST_F(PcStitchReader, ACellRunItCannotTakeNamesWhereItsRecordStarts) {
    pcswriter::Run manyLayers = Cells(1);
    manyLayers.LayerCount = 40000;
    const pcswriter::Run cases[] = {Cells(3, {{0, 1}, {0, 31}}), manyLayers};
    for (const pcswriter::Run& bad : cases) {
        SCOPED_TRACE(bad.Length);
        const std::string file = PatternFile(BlockChart(2, 1, {{Cells(1, {{0, 1}}), bad}, {}, {}, {}}));
        std::string record;
        PutBody(record, {{bad}, {}, {}, {}});
        record.resize(8 + 14 * bad.Layers.size());
        const ReadResult result = ReadPattern(file);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.Failure.Kind, FailureKind::BadValue);
        EXPECT_EQ(result.Failure.Offset, static_cast<int64_t>(file.find(record)));
    }
}

}  // namespace
