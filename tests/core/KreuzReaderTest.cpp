// Kreuz charts: the header and colours of versions 2.0 and 2.1, their cell stream
// (skips, runs, quarter bits, pair codes, edge lines), the chunks of version 2.2
// with their sentinels, the strands, the nearest-DMC colours and damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartText.h"
#include "HandFlossTable.h"
#include "KreuzWriter.h"
#include "ScratchFolderTest.h"
#include "model/PatternModel.h"
#include "readers/kreuz/Kreuz.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "viewer/shell/ShellState.h"

namespace {

using bytes::RgbColour;

using namespace kreuzwriter;

const std::vector<HandFloss> Threads = {
    {RgbColour(227, 29, 66), "666", "Bright Red"},
    {RgbColour(7, 115, 27), "700", "Green Bright"},
    {RgbColour(0, 0, 0), "310", "Black"},
    {RgbColour(253, 237, 84), "307", "Lemon"},
};

class KreuzReader : public ScratchFolderTest {
protected:
    HandFlossTable Table{Threads};

    ReadResult ReadClassic(const ClassicChart& c) { return Read(ReaderOf("KRZ"), "c.krz", KrzClassicFile(c)); }
    ReadResult ReadChunks(const ChunkChart& c) { return Read(ReaderOf("KRZ"), "c.krz", KrzChunkFile(c)); }
};

// Ends a stream from anywhere in the first rows of a small chart.
std::string EndOfStream() { return Skip(30000); }

ClassicChart Classic(int minor, int64_t w, int64_t h, std::string stream) {
    ClassicChart c;
    c.Minor = minor;
    c.Width = w;
    c.Height = h;
    c.Colours = {RgbColour(7, 115, 27), RgbColour(227, 29, 66), RgbColour(0, 0, 0), RgbColour(253, 237, 84),
                 RgbColour(250, 236, 90)};
    c.Stream = std::move(stream);
    return c;
}

TEST_F(KreuzReader, ClassicHeaderColoursStrandsAndNotes) {
    struct Case {
        const char* Why;
        bool Eight;
        bool Block;
    };
    for (const Case k : {Case{"plain count", false, false}, Case{"after 8 more bytes", true, false},
                         Case{"after a block", false, true}, Case{"after both", true, true}}) {
        SCOPED_TRACE(k.Why);
        ClassicChart c = Classic(1, 4, 3, RunOf(4, Full(1)) + EndOfStream());
        c.CellSize = 10;  // 25.4 per inch
        c.StrandsA = 1;
        c.StrandsB = 0;
        c.EightByteMarker = k.Eight;
        if (k.Block) c.MarkedBlock = std::string(23, 'z');
        c.Notes = "Stitched by hand.";
        ASSERT_TRUE(ReadClassic(c));
        const PatternModel& m = Pattern;
        EXPECT_FLOAT_EQ(m.FileFormatVersion, 2.1f);
        EXPECT_EQ(m.OriginVariant, 1);
        EXPECT_EQ(m.PatternWidth, 4);
        EXPECT_EQ(m.PatternHeight, 3);
        EXPECT_EQ(m.FabricCountX, 25);
        EXPECT_EQ(m.FabricCountY, 25);
        EXPECT_EQ(m.Notes, "Stitched by hand.");
        ASSERT_EQ(m.ColourCount, 5);
        const Byte strands[7] = {4, 4, 4, 4, 4, 2, 2};
        for (int s = 1; s <= 7; ++s) {
            EXPECT_EQ(m.Palette[0].Strands[s], strands[s - 1]) << s;
            EXPECT_EQ(m.Palette[5].Strands[s], strands[s - 1]) << s;
        }
        // Each colour is its nearest floss; the last is near lemon, not equal to it.
        const char* numbers[] = {"700", "666", "310", "307", "307"};
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(m.Palette[i].Number[1], numbers[i - 1]) << i;
            EXPECT_EQ(m.Palette[i].Symbol, 32 + i);
        }
        EXPECT_EQ(m.Palette[5].Rgb[1], RgbColour(253, 237, 84));
        EXPECT_EQ(QuartersText(4, 1), "2 2 2 2");
        EXPECT_EQ(m.Palette[2].Usage, UsageCells);
    }
}

TEST_F(KreuzReader, SkipsCrossRowsOfWidthPlusOneCells) {
    // W = 4: rows of 5 cells (columns 0 to 4). A cell in colour 1 at (0, 0), then
    // after a skip of n another in colour 2.
    struct Case {
        int N;
        int X, Y;  // where the second lands (0-based)
    };
    for (const Case k : {Case{2, 3, 0}, Case{4, 0, 1}, Case{6, 2, 1}, Case{11, 2, 2}, Case{14, 0, 3}}) {
        SCOPED_TRACE(k.N);
        ASSERT_TRUE(
            ReadClassic(Classic(0, 4, 3, RunOf(1, Full(0)) + Skip(k.N) + RunOf(1, Full(1)) + EndOfStream())));
        EXPECT_EQ(QuartersText(1, 1), "1 1 1 1");
        EXPECT_EQ(QuartersText(k.X + 1, k.Y + 1), "2 2 2 2");
    }
}

TEST_F(KreuzReader, Version20RunsWrapAtTheRowEndAndVersion21RunsGoOn) {
    // W = 3: a run of 6 from (0, 0).
    ASSERT_TRUE(ReadClassic(Classic(0, 3, 2, RunOf(6, Full(0)) + EndOfStream())));
    EXPECT_EQ(QuartersText(4, 1), "1 1 1 1");
    EXPECT_EQ(QuartersText(1, 2), "1 1 1 1");
    EXPECT_EQ(QuartersText(2, 2), "1 1 1 1");
    EXPECT_EQ(QuartersText(5, 1), "0 0 0 0");
    EXPECT_EQ(Pattern.PatternWidth, 4);  // column x = W holds stitches
    EXPECT_EQ(Pattern.PatternHeight, 2);

    ASSERT_TRUE(ReadClassic(Classic(1, 3, 2, RunOf(6, Full(0)) + EndOfStream())));
    EXPECT_EQ(QuartersText(6, 1), "1 1 1 1");
    EXPECT_EQ(QuartersText(1, 2), "0 0 0 0");
    EXPECT_EQ(Pattern.PatternWidth, 6);
    EXPECT_EQ(Pattern.PatternHeight, 2);
}

TEST_F(KreuzReader, QuarterBitsAndPairCodes) {
    struct Case {
        const char* Why;
        int Flags;
        int A, B, C, D;
        const char* Want;
    };
    const Case cases[] = {
        {"quarter bits 0 and 3", 0x12, 0, 1, 2, 3, "1 0 0 4"},
        {"pair code 62, four equal", 0x3E, 4, 4, 4, 4, "5 5 5 5"},
        {"pair code 62, two pairs", 0x3E, 1, 1, 2, 3, "2 0 0 0"},
        {"pair code 38, A = B", 0x26, 2, 2, 0, 1, "3 0 0 0"},
        {"pair code 42, A = C", 0x2A, 1, 0, 1, 3, "0 2 0 0"},
        {"pair code 52, B = D", 0x34, 0, 3, 1, 3, "0 0 4 0"},
        {"pair code 56, C = D", 0x38, 0, 1, 2, 2, "0 0 0 3"},
        {"pair code 38, A differs from B", 0x26, 1, 2, 2, 2, "0 0 0 0"},
        {"pair bit with 0x01: no code", 0x3F, 1, 1, 1, 1, "0 0 0 0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Why);
        CellRecord r;
        r.Flags = k.Flags | 0x40;  // and the top edge, drawn whatever the quarters
        r.Quarter[0] = k.A;
        r.Quarter[1] = k.B;
        r.Quarter[2] = k.C;
        r.Quarter[3] = k.D;
        r.Top = 3;
        ASSERT_TRUE(ReadClassic(Classic(0, 4, 3, Skip(2) + RunOf(1, r) + EndOfStream())));
        EXPECT_EQ(QuartersText(3, 1), k.Want);
        ASSERT_EQ(Pattern.BackstitchCount, 1);
        EXPECT_EQ(LineText(1), "4,0-6,0 c4");
    }
}

TEST_F(KreuzReader, EdgeLinesAndTheAreaTheyWiden) {
    CellRecord r;
    r.Flags = 0x40 | 0x80 | 0x100 | 0x200;
    r.Left = 0;
    r.Top = 1;
    r.Down = 2;
    r.Up = 3;
    // A record with w = 0 moves nothing; the lines stand in column x = W, row 1.
    ASSERT_TRUE(ReadClassic(Classic(0, 4, 3, RunOf(0, Full(2)) + Skip(9) + RunOf(1, r) + EndOfStream())));
    const PatternModel& m = Pattern;
    ASSERT_EQ(m.BackstitchCount, 4);
    EXPECT_EQ(LineText(1), "8,2-10,2 c2");
    EXPECT_EQ(LineText(2), "8,2-8,4 c1");
    EXPECT_EQ(LineText(3), "8,2-10,4 c3");
    EXPECT_EQ(LineText(4), "10,2-8,4 c4");
    EXPECT_EQ(QuartersText(1, 1), "0 0 0 0");
    EXPECT_EQ(m.Palette[3].Usage, UsageLines);
    EXPECT_EQ(m.PatternWidth, 5);
    EXPECT_EQ(m.PatternHeight, 3);
}

TEST_F(KreuzReader, DamagedOrForeignClassicFilesFail) {
    CellRecord whiteTop;
    whiteTop.Flags = 0x40;
    whiteTop.Top = 255;  // index 256 does not fit a byte
    CellRecord lineOnly;
    lineOnly.Flags = 0x40;
    struct Case {
        const char* Why;
        ClassicChart Chart;
    };
    std::vector<Case> cases = {
        {"width 0", Classic(0, 0, 3, EndOfStream())},
        {"height below 0", Classic(0, 4, -1, EndOfStream())},
        {"width beyond the grid", Classic(0, 1000, 3, EndOfStream())},
        {"height beyond 16 bits", Classic(0, 4, 40000, EndOfStream())},
        {"a colour index of 256", Classic(0, 4, 3, RunOf(1, whiteTop) + EndOfStream())},
        {"a skip of 32768", Classic(0, 4, 3, Skip(32768) + EndOfStream())},
        {"the stream ends before the last row", Classic(0, 4, 3, RunOf(3, Full(0)))},
        {"a stitch beyond the grid", Classic(1, 4, 1, RunOf(1000, Full(0)) + EndOfStream())},
        {"lines beyond the grid", Classic(1, 4, 1, RunOf(1200, lineOnly) + EndOfStream())},
        {"a run past 16 bits",
         Classic(1, 4, 1, RunOf(32000, CellRecord{}) + RunOf(1000, CellRecord{}) + EndOfStream())},
    };
    cases.push_back({"cell size 0", Classic(0, 4, 3, EndOfStream())});
    cases.back().Chart.CellSize = 0;
    cases.push_back({"256 colours", Classic(0, 4, 3, EndOfStream())});
    cases.back().Chart.ColourCount = 256;
    cases.push_back({"a negative colour count", Classic(0, 4, 3, EndOfStream())});
    cases.back().Chart.ColourCount = -1;
    cases.push_back({"strands beyond a byte", Classic(0, 4, 3, EndOfStream())});
    cases.back().Chart.StrandsA = 127;
    cases.push_back({"notes longer than the file", Classic(0, 4, 3, EndOfStream())});
    cases.back().Chart.Notes = "x";
    for (Case& k : cases) {
        SCOPED_TRACE(k.Why);
        std::string file = KrzClassicFile(k.Chart);
        if (k.Chart.Notes) file.pop_back();
        EXPECT_FALSE(Read(ReaderOf("KRZ"), "c.krz", file));
    }
}

TEST_F(KreuzReader, ASignatureOrVersionOfAnotherKindIsNotRead) {
    ClassicChart c = Classic(0, 4, 3, RunOf(4, Full(1)) + EndOfStream());
    std::string file = KrzClassicFile(c);
    file[4] = '3';
    EXPECT_FALSE(Read(ReaderOf("KRZ"), "c.krz", file));
    EXPECT_EQ(Pattern.OriginVariant, 0);
    EXPECT_EQ(Pattern.ColourCount, 0);

    c.Minor = 3;
    EXPECT_FALSE(ReadClassic(c));
    EXPECT_FLOAT_EQ(Pattern.FileFormatVersion, 2.3f);
    EXPECT_EQ(Pattern.OriginVariant, 1);

    EXPECT_FALSE(Read(ReaderOf("KRZ"), "c.krz", ""));
}

// ---- Version 2.2 -----------------------------------------------------------------

ChunkChart SmallChunks() {
    ChunkChart c;
    c.Colours = {RgbColour(227, 29, 66), RgbColour(5, 110, 30)};
    c.Width = 3;
    c.Height = 2;
    c.Cells.resize(16);
    c.Cells[0] = {{1, 1, 1, 1}};              // (1, 1)
    c.Cells[5] = {{0, 2, 2, 0}, 1, 2, 1, 2};  // (2, 2), with its four lines
    c.Cells[11] = {{2, 0, 0, 0}};             // (4, 3): the extra column and row
    return c;
}

// A w x h chart with cells in its first and last cell and in the extra column and row.
ChunkChart LargeChunks(int w, int h) {
    ChunkChart c;
    c.Colours = {RgbColour(227, 29, 66), RgbColour(5, 110, 30)};
    c.Width = w;
    c.Height = h;
    c.Cells.resize(static_cast<size_t>((w + 1) * (h + 1)));
    c.Cells.front() = {{1, 1, 1, 1}};                                             // (1, 1)
    c.Cells[static_cast<size_t>((h - 1) * (w + 1) + w - 1)] = {{2, 2, 2, 2}, 1};  // (w, h), with its top edge
    c.Cells.back() = {{1, 0, 0, 0}};                                              // (w + 1, h + 1)
    return c;
}

// The cells of a chart over about 84 x 84 need more than the 65,536 bytes of the
// least buffer: the buffer grows to what the data holds, and list counts past the
// data still read as none.
TEST_F(KreuzReader, LargeChunkedChartsReadWhole) {
    struct Case {
        int W, H;
        bool Lists;
    };
    for (const Case k :
         {Case{100, 100, false}, Case{100, 100, true}, Case{300, 200, false}, Case{300, 200, true}}) {
        SCOPED_TRACE(std::to_string(k.W) + " x " + std::to_string(k.H) + (k.Lists ? " with lists" : ""));
        ChunkChart c = LargeChunks(k.W, k.H);
        if (k.Lists) {
            c.Lines = std::vector<Line22>{{0, 0, 4, 4, 1}};
            c.Points = std::vector<Point22>{{5, 7, 2}};
        }
        ASSERT_TRUE(ReadChunks(c));
        const PatternModel& m = Pattern;
        EXPECT_EQ(m.PatternWidth, k.W);
        EXPECT_EQ(m.PatternHeight, k.H);
        EXPECT_EQ(QuartersText(1, 1), "1 1 1 1");
        EXPECT_EQ(QuartersText(k.W, k.H), "2 2 2 2");
        EXPECT_EQ(QuartersText(k.W + 1, k.H + 1), "1 0 0 0");
        ASSERT_EQ(m.BackstitchCount, k.Lists ? 2 : 1);
        const std::string left = std::to_string(2 * k.W - 2), top = std::to_string(2 * k.H - 2);
        EXPECT_EQ(LineText(1), left + "," + top + "-" + std::to_string(2 * k.W) + "," + top + " c1");
        EXPECT_EQ(m.KnotCount, k.Lists ? 1 : 0);
    }
    // Data that runs on past the least buffer, within what the chart can need, is read.
    const ChunkChart small = SmallChunks();
    const std::string data = Compressed(InflatedData(small) + std::string(100000, ' '));
    ASSERT_TRUE(
        Read(ReaderOf("KRZ"), "c.krz", KrzChunkFile(Compressed(InflatedColours(small.Colours)), data, small)));
    EXPECT_EQ(Pattern.BackstitchCount, 4);
}

// Every cell and line of a chart whose records span several refills of the inflation
// window, so that rows straddle them: runs of equal cells, empty and partly filled
// ones, a colour met only in one quarter amid a run, another only in lines. Lines
// come cell by cell, row by row, each cell's in the order top, left and the two
// diagonals.
TEST_F(KreuzReader, EveryCellAndLineOfALargeChartLandsInItsPlace) {
    constexpr int w = 300, h = 200;
    const auto cellAt = [](int x, int y) {  // x and y from 1, to W + 1 and H + 1
        Cell22 c;
        const int v = (x / 3 + y) % 4;  // 0: an empty cell
        c.Quarter[0] = c.Quarter[1] = v;
        c.Quarter[2] = x % 7 == 0 ? 0 : v;
        c.Quarter[3] = x == 151 && y == 77 ? 5 : v;
        if ((x * y) % 97 == 1) c.Top = 2;
        if ((x + 2 * y) % 89 == 0) c.Up = 6;
        if (x == w + 1 && y == h + 1) c.Left = c.Down = 1;
        return c;
    };
    ChunkChart c;
    c.Colours.assign(6, RgbColour(7, 115, 27));
    c.Width = w;
    c.Height = h;
    c.Cells.resize(static_cast<size_t>((w + 1) * (h + 1)));
    for (int y = 1; y <= h + 1; ++y)
        for (int x = 1; x <= w + 1; ++x) c.Cells[static_cast<size_t>((y - 1) * (w + 1) + x - 1)] = cellAt(x, y);
    ASSERT_TRUE(ReadChunks(c));
    const PatternModel& m = Pattern;

    std::vector<std::string> lines;
    int wrongCells = 0;
    for (int y = 1; y <= h + 1; ++y)
        for (int x = 1; x <= w + 1; ++x) {
            const Cell22 k = cellAt(x, y);
            for (int q = 0; q < 4; ++q) wrongCells += m.Grid(x, y).Quarter[q] != k.Quarter[q];
            const std::string l = std::to_string(2 * x - 2), r = std::to_string(2 * x);
            const std::string t = std::to_string(2 * y - 2), b = std::to_string(2 * y);
            if (k.Top) lines.push_back(l + "," + t + "-" + r + "," + t + " c" + std::to_string(k.Top));
            if (k.Left) lines.push_back(l + "," + t + "-" + l + "," + b + " c" + std::to_string(k.Left));
            if (k.Down) lines.push_back(l + "," + t + "-" + r + "," + b + " c" + std::to_string(k.Down));
            if (k.Up) lines.push_back(r + "," + t + "-" + l + "," + b + " c" + std::to_string(k.Up));
        }
    EXPECT_EQ(wrongCells, 0);
    std::vector<std::string> read;
    for (Long i = 1; i <= m.BackstitchCount; ++i) read.push_back(LineText(i));
    EXPECT_EQ(read, lines);
    const struct {
        int Colour;
        Byte Usage;
    } usages[] = {{1, UsageCells | UsageLines},
                  {2, UsageCells | UsageLines},
                  {3, UsageCells},
                  {4, 0},
                  {5, UsageCells},
                  {6, UsageLines}};
    for (const auto& [colour, usage] : usages) {
        SCOPED_TRACE(colour);
        EXPECT_EQ(m.Palette[colour].Usage, usage);
    }
}

TEST_F(KreuzReader, ChunkedChartColoursCellsLinesAndKnots) {
    ChunkChart c = SmallChunks();
    c.Lines = std::vector<Line22>{{-3, 5, 4, 8, 2}};
    c.Points = std::vector<Point22>{{5, 7, 1}, {-6, 2, 2}};
    c.StrandsA = 2;
    c.StrandsB = 1;
    c.CellSize = 10;
    c.Notes = "Note text";
    ASSERT_TRUE(ReadChunks(c));
    const PatternModel& m = Pattern;
    EXPECT_FLOAT_EQ(m.FileFormatVersion, 2.2f);
    EXPECT_EQ(m.PatternWidth, 3);
    EXPECT_EQ(m.PatternHeight, 2);
    EXPECT_EQ(m.FabricCountX, 25);
    EXPECT_EQ(m.Notes, "Note text");
    ASSERT_EQ(m.ColourCount, 2);
    EXPECT_EQ(m.Palette[1].Number[1], "666");
    EXPECT_EQ(m.Palette[2].Number[1], "700");
    EXPECT_EQ(m.Palette[2].Strands[1], 6);
    EXPECT_EQ(m.Palette[2].Strands[6], 4);

    EXPECT_EQ(QuartersText(1, 1), "1 1 1 1");
    EXPECT_EQ(QuartersText(2, 2), "0 2 2 0");
    EXPECT_EQ(QuartersText(4, 3), "2 0 0 0");
    ASSERT_EQ(m.BackstitchCount, 5);
    EXPECT_EQ(LineText(1), "2,2-4,2 c1");
    EXPECT_EQ(LineText(2), "2,2-2,4 c2");
    EXPECT_EQ(LineText(3), "2,2-4,4 c1");
    EXPECT_EQ(LineText(4), "4,2-2,4 c2");
    EXPECT_EQ(LineText(5), "-2,2-2,4 c2");  // quarter cells halved, halves to even
    ASSERT_EQ(m.KnotCount, 2);
    EXPECT_EQ(m.Knots[1].X, 2);
    EXPECT_EQ(m.Knots[1].Y, 4);
    EXPECT_EQ(m.Knots[2].X, -3);
    EXPECT_EQ(m.Knots[2].Y, 1);
    EXPECT_EQ(m.Palette[1].Usage, UsageCells | UsageLines | UsageKnots);
}

TEST_F(KreuzReader, ListsMissingFromTheInflatedDataReadAsNone) {
    ChunkChart c = SmallChunks();  // the data ends with the cells
    ASSERT_TRUE(ReadChunks(c));
    EXPECT_EQ(Pattern.BackstitchCount, 4);
    EXPECT_EQ(Pattern.KnotCount, 0);

    c.Lines = std::vector<Line22>{{0, 0, 4, 4, 1}};  // lines, then no point list
    ASSERT_TRUE(ReadChunks(c));
    EXPECT_EQ(Pattern.BackstitchCount, 5);
    EXPECT_EQ(Pattern.KnotCount, 0);
}

TEST_F(KreuzReader, ChunksThatAreMissingOrDoNotInflate) {
    ChunkChart c = SmallChunks();
    c.WithColours = false;
    c.WithDesignInfo = false;
    ASSERT_TRUE(ReadChunks(c));
    EXPECT_EQ(Pattern.ColourCount, 0);
    EXPECT_EQ(QuartersText(1, 1), "1 1 1 1");
    EXPECT_EQ(Pattern.Palette[1].Number[1], "");  // no colour was matched
    EXPECT_EQ(Pattern.Palette[0].Strands[1], 0);  // no design information
    EXPECT_EQ(Pattern.FabricCountX, 13);

    c = SmallChunks();
    const std::string data = Compressed(InflatedData(c));
    ASSERT_TRUE(Read(ReaderOf("KRZ"), "c.krz", KrzChunkFile("not zlib", data, c)));
    EXPECT_EQ(Pattern.ColourCount, 0);
    EXPECT_FALSE(
        Read(ReaderOf("KRZ"), "c.krz", KrzChunkFile(Compressed(InflatedColours(c.Colours)), "not zlib", c)));
}

// A chunk that does not inflate fails the read; so does a data chunk that inflates past
// what its chart can need.
TEST_F(KreuzReader, AChunkThatDoesNotInflateFails) {
    const ChunkChart c = SmallChunks();
    std::string notZlib = Compressed(InflatedColours(c.Colours));
    notZlib[0] = 0x1F;
    EXPECT_FALSE(Read(ReaderOf("KRZ"), "c.krz", KrzHeader(2) + Chunk("colS", notZlib)));
    const std::string bomb = Compressed(InflatedData(c) + std::string(size_t{8} << 20, ' '));
    EXPECT_FALSE(Read(ReaderOf("KRZ"), "c.krz", KrzChunkFile(Compressed(InflatedColours(c.Colours)), bomb, c)));
}

TEST_F(KreuzReader, DamagedChunkedFilesFail) {
    struct Case {
        const char* Why;
        std::string File;
    };
    std::vector<Case> cases;
    auto withData = [](const char* why, const ChunkChart& c) { return Case{why, KrzChunkFile(c)}; };
    ChunkChart c = SmallChunks();
    c.Width = 0;
    cases.push_back(withData("width 0", c));
    c = SmallChunks();
    c.Width = 4001;
    c.Height = 1;
    cases.push_back(withData("wider than a chart may be", c));
    c = SmallChunks();
    c.Lines = std::vector<Line22>{{0, 0, 4, 4, 1}};
    c.LineCount = 7000;
    cases.push_back(withData("more lines than the buffer", c));
    // A large chart's buffer ends with the data and the room for its list counts.
    c = LargeChunks(300, 200);
    const std::string cells = InflatedData(c);
    cases.push_back(
        {"a large chart's cells cut short",
         KrzChunkFile(Compressed(InflatedColours(c.Colours)), Compressed(cells.substr(0, cells.size() / 2)), c)});
    // A chart's data never inflates to more than its size and the longest lists need.
    c = SmallChunks();
    cases.push_back({"more data than the chart can need",
                     KrzChunkFile(Compressed(InflatedColours(c.Colours)),
                                  Compressed(InflatedData(c) + std::string(600000, ' ')), c)});
    c = SmallChunks();
    c.Colours.assign(300, RgbColour(1, 2, 3));
    cases.push_back(withData("300 colours", c));
    c = SmallChunks();
    c.CellSize = 0;
    cases.push_back(withData("cell size 0", c));
    c = SmallChunks();
    c.StrandsA = 200;
    cases.push_back(withData("strands beyond a byte", c));

    std::string file = KrzHeader(2) + "colS";
    bytes::PutLe32(file, -4);
    cases.push_back({"a negative chunk length", file + "abcd"});
    file = KrzHeader(2) + "colS";
    bytes::PutLe32(file, 5000);
    cases.push_back({"a chunk longer than the file", file + "abcd"});
    cases.push_back(
        {"an unknown chunk first", KrzHeader(2) + Chunk("xxxx", "") + KrzChunkFile(SmallChunks()).substr(14)});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Why);
        EXPECT_FALSE(Read(ReaderOf("KRZ"), "c.krz", k.File));
    }
}

// Every cell may add four lines: a chart holds at most 4,194,304 of them. A 1023 x
// 1023 chart with lines on every edge of its 1024 x 1024 cells holds exactly that
// many; one line more in its list fails the read.
TEST_F(KreuzReader, AChartHoldsAtMostFourMillionLines) {
    constexpr int64_t side = 1023, most = 4 * 1024 * 1024;
    ChunkChart c;
    c.Colours = {RgbColour(227, 29, 66)};
    c.Width = c.Height = side;
    const std::string cells = InflatedCells(side, side, [](size_t) { return Cell22{{1, 1, 1, 1}, 1, 1, 1, 1}; });
    const std::string colours = Compressed(InflatedColours(c.Colours));
    for (const bool oneMore : {false, true}) {
        SCOPED_TRACE(oneMore ? "one line more" : "at the bound");
        std::string data = cells;
        bytes::PutLe32(data, oneMore ? 1 : 0);
        if (oneMore) data += std::string("\0\0\0\0\4\0\4\0\1\0", 10);
        bytes::PutLe32(data, 0);
        EXPECT_EQ(static_cast<bool>(Read(ReaderOf("KRZ"), "c.krz", KrzChunkFile(colours, Compressed(data), c))),
                  !oneMore);
        if (!oneMore) {
            EXPECT_EQ(Pattern.BackstitchCount, most);
        }
    }
}

TEST_F(KreuzReader, TheShippedFlossTableGivesTheNearestDmcThreads) {
    HandFlossTable keep({});  // puts the hand table back afterwards
    const std::string saved = FlossFolder, savedPath = DmcFls1Path;
    FlossFolder = std::string(KQV_BIN_DIR) + "/Floss";
    DmcFls1Path = FlossFolder + "/DmcFls1.tbl";
    FlossTableLoaded = false;
    LoadFlossTables();
    FlossFolder = saved;
    DmcFls1Path = savedPath;
    ASSERT_TRUE(FlossTableLoaded);

    ChunkChart c = SmallChunks();
    c.Colours = {RgbColour(199, 43, 59), RgbColour(2, 1, 3)};
    ASSERT_TRUE(ReadChunks(c));
    EXPECT_EQ(Pattern.Palette[1].Number[1], "321");
    EXPECT_EQ(Pattern.Palette[1].Description[1], "Red");
    EXPECT_EQ(Pattern.Palette[2].Number[1], "310");
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 0);
}

}  // namespace
