// DigiStitch charts: the header texts, the colour slots of versions 3 and 4 with
// their brands, the cell types, lines and knots, the crop to the used box, and
// damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DigiStitchWriter.h"
#include "ChartText.h"
#include "DesignReaderTest.h"
#include "EndsWithin.h"
#include "model/PatternModel.h"
#include "readers/digistitch/DigiStitch.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace digistitchwriter;

// Checks the PTN reader on charts built in memory. Each test starts from a valid Chart, mostly
// from Cornered, changes only the part it is about, and ReadChart turns it into file bytes with
// PtnFile and hands them to the reader registered for "PTN". A successful read leaves its result
// in the shared Pattern, which later checks and the text helpers look at, so a read must come
// before them and a loop sees only its latest case. Expected numbers are often one above those in
// the chart, because colours and cells there count from 0 and in Pattern from 1.
class DigiStitchReader : public DesignReaderTest {
protected:
    ReadResult ReadChart(const Chart& c) { return Read(ReaderOf("PTN"), "c.ptn", PtnFile(c)); }
};

// A w-by-h chart stitched in its four corners (so that it is not cropped), one slot in use.
Chart Cornered(int version, int w, int h) {
    // Both w and h must be at least 1, or the corner indexes below fall outside Cells.
    Chart c;
    c.Version = version;
    c.Width = w;
    c.Height = h;
    c.Slots = {{1, 0x112233, 40, "Red", "321", "DMC", 3, 1}};
    c.Cells.resize(static_cast<size_t>(w * h));
    // Cells run row by row, so the corners of a 6 by 5 chart are 0, 5, 24 and 29. Full(0) uses
    // colour 0, which reads back as palette entry 1.
    for (size_t i : {size_t{0}, static_cast<size_t>(w - 1), static_cast<size_t>(w * (h - 1)), c.Cells.size() - 1})
        c.Cells[i] = Full(0);
    return c;
}

TEST_F(DigiStitchReader, HeaderTextsFabricAndSize) {
    Chart c = Cornered(4, 6, 5);
    // The length 18 takes in the zero byte and the junk behind it; without it the string would end
    // at the zero and the cut would go untested.
    c.Font = std::string("Cross Symbols\0junk", 18);
    c.Author = "  Ana Costa";
    c.Notes = "Notes of the chart";
    c.FabricA = "Aida";
    c.FabricB = "Antique White";
    c.FabricCount = 16;
    ASSERT_TRUE(ReadChart(c));
    const PatternModel& m = Pattern;
    EXPECT_FLOAT_EQ(m.FileFormatVersion, 4);
    EXPECT_EQ(m.OriginVariant, 1);
    EXPECT_EQ(m.PatternWidth, 6);
    EXPECT_EQ(m.PatternHeight, 5);
    EXPECT_EQ(m.Author, "Ana Costa");
    EXPECT_EQ(m.Notes, "Notes of the chart");
    // The second fabric text comes first in the joined name, with one blank between the two.
    EXPECT_EQ(m.FabricColourName, "Antique White Aida");
    EXPECT_EQ(m.FabricCountX, 16);
    EXPECT_EQ(m.FabricCountY, 16);
    // The font belongs to the whole chart, so entries without a slot in use get it too, entry 0
    // among them.
    EXPECT_EQ(m.Palette[0].SymbolFont, "Cross Symbols");
    EXPECT_EQ(m.Palette[1].SymbolFont, "Cross Symbols");
    EXPECT_EQ(m.Palette[200].SymbolFont, "Cross Symbols");
}

TEST_F(DigiStitchReader, SlotsInUseCountTheColoursAndTheRestAreUnused) {
    for (int version : {3, 4}) {
        SCOPED_TRACE(version);
        Chart c = Cornered(version, 4, 4);
        // This 9 must be ignored: the header count matters only when no slot is in use.
        c.HeaderColourCount = 9;
        c.Slots.assign(5, Slot{});
        c.Slots[4] = {7, 0x00FF8040, 66, "Orange", "971", "DMC", 4, 0};
        ASSERT_TRUE(ReadChart(c));
        const PatternModel& m = Pattern;
        // The count reaches up to the last slot in use, the fifth, although the four before it are
        // empty.
        EXPECT_EQ(m.ColourCount, 5);
        const ColourEntry& e = m.Palette[5];
        EXPECT_EQ(e.Rgb[1], 0x00FF8040);
        EXPECT_EQ(e.Symbol, 66);
        EXPECT_EQ(e.Description[1], "Orange");
        EXPECT_EQ(e.Number[1], "971");
        // Version 4 strands from the slot, the one below 1 from the fabric entry; version 3 all from it.
        const Byte want4[7] = {4, 4, 4, 4, 4, 2, 2}, want3[7] = {2, 2, 2, 2, 2, 2, 2};
        // In version 4, strands 1 to 5 take the slot's 4, while 6 and 7 would take its 0 and fall
        // back to 2.
        for (int k = 1; k <= 7; ++k) EXPECT_EQ(e.Strands[k], (version == 4 ? want4 : want3)[k - 1]) << k;
        EXPECT_EQ(m.Palette[4].Number[1], "Unused");
        // The version fixes how many entries are marked, 236 or 108, however few slots the chart
        // fills.
        EXPECT_EQ(m.Palette[version == 4 ? 236 : 108].Number[1], "Unused");
        EXPECT_EQ(m.Palette[version == 4 ? 237 : 109].Number[1], "");  // past the slots
    }
}

TEST_F(DigiStitchReader, BrandsFromTheBrandKeys) {
    // The shipped keys hold DMC, ANC, JPC and CUS.
    struct Case {
        const char* Brand;
        const char* Number;
        const char* Code;
        const char* WantNumber;
        const char* WantDescription;
    };
    // Numbers 1 and 2 turn into names for DMC only; other brands keep their 1. "ecru" and "b5200"
    // get their capitals under any of these brands. The brand itself is matched with its case, so
    // "dmc" ends up as CUS, just like a brand that has no key.
    const Case cases[] = {
        {"DMC", "1", "DMC", "Blanc", "White"},    {"DMC", "2", "DMC", "Ecru", "Ecru"},
        {"DMC", "310", "DMC", "310", "Name"},     {"Anchor", "ecru", "ANC", "Ecru", "Name"},
        {"J&P Coats", "1", "JPC", "1", "Name"},   {"Madeira", "1", "CUS", "1", "Name"},
        {"dmc", "b5200", "CUS", "B5200", "Name"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.Brand) + " " + k.Number);
        Chart c = Cornered(4, 3, 3);
        c.Slots[0].Brand = k.Brand;
        c.Slots[0].Number = k.Number;
        // A neutral name shows whether the reader replaced the description, as it does for DMC 1
        // and 2.
        c.Slots[0].Name = "Name";
        ASSERT_TRUE(ReadChart(c));
        const ColourEntry& e = Pattern.Palette[1];
        EXPECT_EQ(e.BrandCode[1], k.Code);
        EXPECT_EQ(e.Number[1], k.WantNumber);
        EXPECT_EQ(e.Description[1], k.WantDescription);
        // The expected values come from the loaded key table, so the test checks that the right
        // key was copied and does not repeat its contents. The table is searched from index 1.
        const PaletteKey& key = PaletteKeys[FindInSortedTable(SearchPaletteKey, k.Code, 1, PaletteKeyCount)];
        EXPECT_EQ(e.ChartBrand[1], key.ChartBrand);
        EXPECT_EQ(e.ThreadKind, key.ThreadKind);
        EXPECT_EQ(e.MakerNumber, key.MakerNumber);
        EXPECT_EQ(e.LineName[1], key.LineName);
        EXPECT_EQ(e.Maker[1], key.ShortName);
    }
}

TEST_F(DigiStitchReader, ABrandWithoutAKeyBecomesACustomThread) {
    // Must come before the read, which looks the brand up. The same "Anchor" gives ANC when the
    // shipped keys are loaded.
    UseBuiltInBrandKeyOnly();
    Chart c = Cornered(4, 3, 3);
    c.Slots[0].Brand = "Anchor";
    ASSERT_TRUE(ReadChart(c));
    const ColourEntry& e = Pattern.Palette[1];
    EXPECT_EQ(e.BrandCode[1], "CUS");
    EXPECT_EQ(e.ChartBrand[1], 253);
    EXPECT_EQ(e.ThreadKind, 254);
    EXPECT_EQ(e.MakerNumber, 254);
    EXPECT_EQ(e.LineName[1], GetLangText(0x6110));
    EXPECT_EQ(e.Maker[1], "Unknown");
}

TEST_F(DigiStitchReader, CellTypesStoreTheQuartersTheyName) {
    // Colour bytes 1, 2, 3, 4 where a type reads them (palette 2 to 5), and 255 (which
    // would not fit) where it does not.
    struct Case {
        int Type;
        int Colour[4];
        const char* Want;
    };
    // Types add up from parts: 16, 64, 32 and 128 are quarters 1, 2, 3 and 4 with their own colour
    // bytes, 2 is quarters 1 and 4 in byte 1, and 4 is quarters 2 and 3. Type 98 is 64 + 32 + 2,
    // hence "2 3 4 2". The 4 reads byte 1 in type 20 but byte 2 in 132 and 148. Not every sum is a
    // type: 3 and 224 store nothing.
    const Case cases[] = {
        {1, {1, 255, 255, 255}, "2 2 2 2"},   {2, {1, 255, 255, 255}, "2 0 0 2"},
        {4, {255, 7, 255, 255}, "0 8 8 0"},   {16, {1, 255, 255, 255}, "2 0 0 0"},
        {64, {255, 2, 255, 255}, "0 3 0 0"},  {32, {255, 255, 3, 255}, "0 0 4 0"},
        {128, {255, 255, 255, 4}, "0 0 0 5"}, {96, {255, 2, 3, 255}, "0 3 4 0"},
        {112, {1, 2, 3, 255}, "2 3 4 0"},     {144, {1, 255, 255, 4}, "2 0 0 5"},
        {176, {1, 255, 3, 4}, "2 0 4 5"},     {208, {1, 2, 255, 4}, "2 3 0 5"},
        {240, {1, 2, 3, 4}, "2 3 4 5"},       {20, {1, 255, 255, 255}, "2 2 2 0"},
        {66, {1, 255, 255, 255}, "2 2 0 2"},  {34, {1, 255, 255, 255}, "2 0 2 2"},
        {132, {255, 2, 255, 255}, "0 3 3 3"}, {98, {1, 2, 3, 255}, "2 3 4 2"},
        {148, {1, 2, 255, 4}, "2 3 3 5"},     {3, {255, 255, 255, 255}, "0 0 0 0"},
        {224, {1, 2, 3, 4}, "0 0 0 0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Type);
        Chart c = Cornered(4, 3, 3);
        // Index 4 is the middle of the 3 by 3 chart, cell (2, 2); the stitched corners keep it
        // from moving.
        c.Cells[4] = {k.Type, {k.Colour[0], k.Colour[1], k.Colour[2], k.Colour[3]}};
        ASSERT_TRUE(ReadChart(c));
        EXPECT_EQ(QuartersText(2, 2), k.Want);
        EXPECT_EQ(Pattern.Grid(2, 2).QuarterFlags, 0);
    }
    // Pattern still holds the last case, so 224 has to stay at the end of the table. Its colour
    // byte 1 would have marked entry 2.
    EXPECT_EQ(Pattern.Palette[2].Usage, 0);  // type 224 stored nothing
}

TEST_F(DigiStitchReader, LinesAndKnotsInHalfCells) {
    Chart c = Cornered(4, 5, 4);
    // A line is its colour and two end points in whole cells. Ends are doubled, so (4, 3) becomes
    // 8,6, and the colour goes up by one, which makes -1 colour 0.
    c.Lines = {{0, 1, 1, 4, 3}, {-1, 5, 0, 5, 4}};
    // A knot is its cell counted from 0, a position within the cell and a colour.
    for (int p = 0; p <= 9; ++p) c.Knots.push_back({2, 1, p, 2});
    ASSERT_TRUE(ReadChart(c));
    const PatternModel& m = Pattern;
    ASSERT_EQ(m.BackstitchCount, 2);
    EXPECT_EQ(LineText(1), "2,2-8,6 c1");
    EXPECT_EQ(LineText(2), "10,0-10,8 c0");
    ASSERT_EQ(m.KnotCount, 10);
    // Positions 0 to 8 walk a 3 by 3 raster of half cells, row by row, from the cell's top-left
    // corner. Cell (2, 1) starts at 4,2, so position 5 is 4 + 2 and 2 + 1, giving 6,3. Position 9
    // counts as 0.
    const char* want[] = {"4,2", "5,2", "6,2", "4,3", "5,3", "6,3", "4,4", "5,4", "6,4", "4,2"};
    for (int p = 0; p <= 9; ++p) EXPECT_EQ(KnotText(p + 1), std::string(want[p]) + " c3") << p;
    // Uses add up as flags: entry 1 serves both the corner stitches and the first line.
    EXPECT_EQ(m.Palette[1].Usage, UsageCells | UsageLines);
    EXPECT_EQ(m.Palette[3].Usage, UsageKnots);
}

TEST_F(DigiStitchReader, TheChartIsCroppedToWhatItUses) {
    // 8 x 7 cells: stitches in (3, 2) and (6, 5), a line and a knot inside.
    Chart c;
    c.Width = 8;
    c.Height = 7;
    c.Slots = {{1, 0x112233, 40, "Red", "321", "DMC", 3, 1}};
    c.Cells.resize(56);
    // Row 2, column 3: the index is (row - 1) * 8 + (column - 1).
    c.Cells[1 * 8 + 2] = Full(0);
    c.Cells[4 * 8 + 5] = {3, {0, 0, 0, 0}};  // a type outside the table widens the box too
    c.Lines = {{0, 3, 2, 5, 3}};
    c.Knots = {{4, 3, 4, 0}};
    ASSERT_TRUE(ReadChart(c));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.PatternWidth, 4);   // columns 3 to 6
    EXPECT_EQ(m.PatternHeight, 4);  // rows 2 to 5
    EXPECT_EQ(QuartersText(1, 1), "1 1 1 1");
    // The unknown type counted for the box but has no quarters to store.
    EXPECT_EQ(QuartersText(4, 4), "0 0 0 0");
    EXPECT_EQ(LineText(1), "2,2-6,4 c1");  // moved by (-4, -2) half cells
    // Position 4 is the cell's middle, 9,7 before the move.
    EXPECT_EQ(KnotText(1), "5,5 c1");
    // Cells are indexed up to the pattern size, so the grid must never end before it, cropped or
    // widened.
    EXPECT_GE(m.Grid.UBoundX(), m.PatternWidth);
    EXPECT_GE(m.Grid.UBoundY(), m.PatternHeight);
}

TEST_F(DigiStitchReader, CropEdgeCases) {
    struct Case {
        const char* Why;
        std::vector<Line> Lines;
        int LastRow;  // the last stitched row
        int Width, Height;
        const char* CellAtOneOne;  // the quarters of cell (1, 1) afterwards
    };
    const Case cases[] = {
        {"stitched to all four edges: not cropped", {}, 6, 6, 6, "1 1 1 1"},
        {"stitches stop two rows above the bottom", {}, 4, 6, 4, "1 1 1 1"},
        {"a line on the left edge moves everything one cell right", {{0, 0, 1, 0, 3}}, 4, 7, 4, "0 0 0 0"},
        {"a line past the right edge widens the chart", {{0, 9, 1, 9, 3}}, 4, 9, 4, "1 1 1 1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Why);
        Chart c = Cornered(4, 6, 6);
        // Empties the bottom row, including its two corner stitches, so that LastRow alone decides
        // where the stitching ends.
        for (size_t x = 0; x < 6; ++x) c.Cells[30 + x] = Cell{};
        // This stitch in the last column also keeps the right edge in use; for LastRow 4 it is
        // index 23.
        c.Cells[static_cast<size_t>((k.LastRow - 1) * 6 + 5)] = Full(0);
        c.Lines = k.Lines;
        ASSERT_TRUE(ReadChart(c));
        EXPECT_EQ(Pattern.PatternWidth, k.Width);
        EXPECT_EQ(Pattern.PatternHeight, k.Height);
        EXPECT_EQ(QuartersText(1, 1), k.CellAtOneOne);
        EXPECT_GE(Pattern.Grid.UBoundX(), Pattern.PatternWidth);
        EXPECT_GE(Pattern.Grid.UBoundY(), Pattern.PatternHeight);
    }
}

TEST_F(DigiStitchReader, AVersionWithoutSlotsStillReadsItsCells) {
    Chart c = Cornered(5, 3, 3);
    // With no slot table to count, the header's number is taken as the colour count.
    c.HeaderColourCount = 2;
    ASSERT_TRUE(ReadChart(c));
    EXPECT_FLOAT_EQ(Pattern.FileFormatVersion, 5);
    EXPECT_EQ(Pattern.ColourCount, 2);
    EXPECT_EQ(QuartersText(3, 3), "1 1 1 1");
    // Empty, not "Unused": the slot step did not touch the palette.
    EXPECT_EQ(Pattern.Palette[1].Number[1], "");
}

TEST_F(DigiStitchReader, DamagedOrForeignFilesFail) {
    struct Case {
        const char* Why;
        Chart Ptn;
        size_t Cut = 0;  // bytes taken off the end
    };
    std::vector<Case> cases;
    // Each case is a readable 4 by 3 chart with one thing spoilt. The returned reference is good
    // only until the next add, which may move the vector, so second changes go through
    // cases.back().
    auto add = [&cases](const char* why) -> Chart& {
        cases.push_back({why, Cornered(4, 4, 3), 0});
        return cases.back().Ptn;
    };
    add("another signature").Signature = "copyright (C) Creative Craftware (TM), All Rights Reserved";
    add("a negative width").Width = -4;
    add("a width beyond 16 bits").Width = 70000;
    // The slots are cleared because a slot in use would keep the header count from being used at
    // all.
    add("a header colour count above 255, no slot in use").Slots.clear();
    cases.back().Ptn.HeaderColourCount = 256;
    add("a negative header colour count, no slot in use").Slots.clear();
    cases.back().Ptn.HeaderColourCount = -1;
    add("strands beyond a byte").Slots[0].StrandsA = 256;
    // Colours are stored one higher, and 255 + 1 no longer fits a byte; the knot colour below
    // fails alike.
    add("a cell colour of 255 in use").Cells[0] = {1, {255, 0, 0, 0}};
    add("a line colour below -1").Lines = {{-2, 0, 0, 1, 1}};
    add("a knot colour of 255").Knots = {{0, 0, 4, 255}};
    // The end fits as a cell number, but doubled to half cells it is 40000, above 32767.
    add("a line end beyond 16 bits").Lines = {{0, 0, 0, 20000, 1}};
    add("nothing stitched").Cells.assign(12, Cell{});
    add("the file ends in the knots").Knots = {{0, 0, 4, 1}};
    // The knots come last in the file, so one missing byte cuts the only knot short.
    cases.back().Cut = 1;
    for (Case& k : cases) {
        SCOPED_TRACE(k.Why);
        std::string file = PtnFile(k.Ptn);
        file.resize(file.size() - k.Cut);
        EXPECT_FALSE(Read(ReaderOf("PTN"), "c.ptn", file));
    }
    // A size or count beyond the bytes left fails before anything is sized for it.
    std::string file = PtnFile(Cornered(4, 4, 3));
    // Overwrites the four-byte height at offset 102, low byte first: 0x0BB8 is 3000. Only the 12
    // cells of the small chart follow.
    file.replace(102, 4, std::string("\xB8\x0B\0\0", 4));  // 3000 rows
    EXPECT_FALSE(Read(ReaderOf("PTN"), "c.ptn", file));
    EXPECT_EQ(Pattern.Grid.UBoundY(), 0);
    file = PtnFile(Cornered(4, 4, 3));
    // A chart without knots ends in its knot count, which is swapped here for a huge one.
    file.resize(file.size() - 4);
    bytes::PutLe32(file, 100000000);
    EXPECT_FALSE(Read(ReaderOf("PTN"), "c.ptn", file));
    EXPECT_EQ(Pattern.KnotCount, 0);
}

// The most rows a 16-bit height holds, of no cells each: the rows end (the fuzzing once
// found the read going round them for ever), and the chart is refused for its size.
TEST_F(DigiStitchReader, TheMostRowsOfNoWidthEndAndFailTheSizeCheck) {
    Chart c;
    c.Version = 3;
    c.Width = 0;
    c.Height = 32767;
    // The read runs under a limit, so an endless loop fails this test and does not hang the whole
    // run.
    const ReadResult result = EndsWithin(10, [&] { return ReadChart(c); });
    EXPECT_FALSE(result.Read);
    // The file passed the signature check and was turned down for its size, with no run-time error
    // behind it.
    EXPECT_EQ(result.Failure.Kind, FailureKind::Size);
    EXPECT_EQ(result.Failure.Error, 0);
    EXPECT_TRUE(result.Failure.Recognised);
}

TEST_F(DigiStitchReader, AWrongSignatureWritesNothingButTheVersion) {
    Chart c = Cornered(3, 4, 3);
    c.Signature = "Copyright (C) Creative Craftware (TM), All Rights Reserve";
    EXPECT_FALSE(ReadChart(c));
    // The version is stored before the signature is compared; variant and size come only after a
    // match.
    EXPECT_FLOAT_EQ(Pattern.FileFormatVersion, 3);
    EXPECT_EQ(Pattern.OriginVariant, 0);
    EXPECT_EQ(Pattern.PatternWidth, 0);
}

}  // namespace
