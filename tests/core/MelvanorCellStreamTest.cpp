// Melvanor cell streams and line records, through chart and motif files: raw and
// compressed cells, the code widths and widenings, runs, blocks, scan orders, and
// the four line-record layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MelvanorFixture.h"
#include "readers/melvanor/LineRecords.h"
#include "readers/melvanor/MelvanorFiles.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace melvanorwriter;

class MelvanorCells : public MelvanorTest {
protected:
    // A chart of w by h cells with the given cells and line records.
    ReadResult ReadChart(int w, int h, const CellStream& cells, const LineRecords& lines = {},
                         const std::string& version = "1.11") {
        Chart c;
        c.Version = version;
        c.WidthCm = w;
        c.HeightCm = h;
        c.Cells = cells;
        c.Lines = lines;
        return Read(ReaderOf("CRX"), "c.crx", CrxFile(c));
    }
};

// Each stitch type fills its quarters; types above 10 fill none.
TEST_F(MelvanorCells, StitchTypesFillTheirQuarters) {
    std::vector<int> codes;
    for (int type = 0; type <= 11; ++type) codes.push_back((type << 8) | 7);
    ASSERT_TRUE(ReadChart(12, 1, RawCells(codes)));
    const char* want[] = {"7 7 7 7", "7 7 7 0", "7 7 0 7", "7 0 7 7", "0 7 7 7", "7 0 0 7",
                          "0 7 7 0", "7 0 0 0", "0 7 0 0", "0 0 7 0", "0 0 0 7", "0 0 0 0"};
    for (int x = 1; x <= 12; ++x) EXPECT_EQ(Quarters(x, 1), want[x - 1]) << "type " << x - 1;
    EXPECT_EQ(Pattern.Palette[7].Usage, UsageCells);
    EXPECT_EQ(Pattern.Palette[0].Usage, 0);
}

// Scan order 0 puts every code on the cell (1, 0): later codes overwrite earlier
// ones there, colour 0 clears the quarters its type names, code 0 changes nothing.
TEST_F(MelvanorCells, OrderZeroStacksEveryCodeOnOneCellOutsideTheChart) {
    ASSERT_TRUE(ReadChart(2, 2, Codes16(0x20, {0x0001, 0x0500, 0x0000, 0x0B09})));
    EXPECT_EQ(Quarters(1, 0), "0 1 1 0");
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 2; ++x) EXPECT_EQ(Quarters(x, y), "0 0 0 0");
    EXPECT_EQ(Pattern.Palette[9].Usage, UsageCells);  // a type that stores nothing still marks its colour
}

TEST_F(MelvanorCells, ScanOrdersVisitEveryCellOnce) {
    struct Case {
        int Order;
        std::vector<std::pair<int, int>> Cells;
    };
    const Case cases[] = {
        {1, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {2, {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}},
        {3, {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}},
        {4, {{3, 1}, {3, 2}, {2, 1}, {2, 2}, {1, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Order);
        ASSERT_TRUE(ReadChart(3, 2, Codes16(c.Order, {1, 2, 3, 4, 5, 6})));
        for (size_t k = 0; k < c.Cells.size(); ++k) {
            const std::string colour = std::to_string(k + 1);
            EXPECT_EQ(Quarters(c.Cells[k].first, c.Cells[k].second),
                      colour + " " + colour + " " + colour + " " + colour)
                << "code " << k + 1;
        }
    }
}

// 8-bit codes: the high byte of a word first; short codes widened by the flags.
TEST_F(MelvanorCells, EightBitCodesAndTheirWidening) {
    struct Case {
        int Flags;
        const char* First;
    };
    const Case cases[] = {
        {0, "0 1 1 1"},         // 0x41: type 4, colour 1
        {0x10, "0 1 0 0"},      // 0x41: type 8, colour 1
        {0x20, "65 65 65 65"},  // 0x41 unchanged: type 0, colour 65
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Flags);
        ASSERT_TRUE(ReadChart(2, 1, Codes8(1 | c.Flags, {0x41, 0x02})));
        EXPECT_EQ(Quarters(1, 1), c.First);
        EXPECT_EQ(Quarters(2, 1), "2 2 2 2");
    }
    // 0x83 is a run of three cells of the code that follows.
    ASSERT_TRUE(ReadChart(4, 1, Codes8(1, {0x83, 0x25, 0x03})));
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(Quarters(x, 1), "5 5 0 5");  // 0x25: type 2, colour 5
    EXPECT_EQ(Quarters(4, 1), "3 3 3 3");
}

// Four 12-bit codes in three words; 0x800 and above is a run of the code that follows.
TEST_F(MelvanorCells, TwelveBitGroupsAndRuns) {
    const CellStream s = Stream(0x81, Words({0x1234, 0x5678, 0x9ABC, 0x0010, 0x0000, 0x0000}));
    ASSERT_TRUE(ReadChart(703, 1, s));
    EXPECT_EQ(Quarters(1, 1), "35 35 35 0");                                // 0x123: type 1, colour 0x23
    EXPECT_EQ(Quarters(2, 1), "0 86 86 86");                                // 0x456: type 4, colour 0x56
    EXPECT_EQ(Quarters(3, 1), "137 0 0 0");                                 // 0x789: type 7, colour 0x89
    for (int x : {4, 400, 703}) EXPECT_EQ(Quarters(x, 1), "1 1 1 1") << x;  // a run of 0x2BC

    // With flag 0x10 a code below 0x800 is widened and then never starts a run.
    ASSERT_TRUE(ReadChart(4, 1, Codes12(0x11, {0x405, 0x123, 0x001, 0x801, 0x002})));
    EXPECT_EQ(Quarters(1, 1), "0 5 0 0");     // 0x805: type 8, colour 5
    EXPECT_EQ(Quarters(2, 1), "35 35 0 35");  // 0x223: type 2, colour 0x23
    EXPECT_EQ(Quarters(3, 1), "1 1 1 1");
    EXPECT_EQ(Quarters(4, 1), "2 2 2 2");  // 0x801: a run of one
}

TEST_F(MelvanorCells, SixteenBitRunFillsItsCells) {
    ASSERT_TRUE(ReadChart(3, 2, Codes16(1, {0x8005, 0x0203, 0x0001})));
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Quarters(k % 3 + 1, k / 3 + 1), "3 3 0 3") << k;
    EXPECT_EQ(Quarters(3, 2), "1 1 1 1");
}

// A stream of 2400 bytes comes in a block of 2048 bytes and one of 352; the line
// record after it is read from where the stream ends.
TEST_F(MelvanorCells, StreamLongerThanOneBlock) {
    std::vector<int> codes;
    for (int k = 0; k < 1200; ++k) codes.push_back(k % 250 + 1);
    LineRecords lines;
    lines.Full(1, 1, 2, 3, 9);
    ASSERT_TRUE(ReadChart(40, 30, Codes16(1, codes), lines));
    for (int k : {0, 1023, 1024, 1199}) {
        const std::string c = std::to_string(k % 250 + 1);
        EXPECT_EQ(Quarters(k % 40 + 1, k / 40 + 1), c + " " + c + " " + c + " " + c) << k;
    }
    ASSERT_EQ(Pattern.BackstitchCount, 1);
    EXPECT_EQ(Pattern.Backstitches[1].X2, 4);
    EXPECT_EQ(Pattern.Backstitches[1].Colour, 9);
}

TEST_F(MelvanorCells, StreamByteCountOfZeroOrLessReadsCodesStraightFromTheFile) {
    for (int64_t count : {int64_t{0}, int64_t{-8}}) {
        SCOPED_TRACE(count);
        CellStream s = Codes16(1, {0x8002, 0x0001, 0x0902});
        s.ByteCount = count;
        LineRecords lines;
        lines.Full(2, 2, 0, 0, 1);
        ASSERT_TRUE(ReadChart(3, 1, s, lines));
        EXPECT_EQ(Quarters(2, 1), "1 1 1 1");
        EXPECT_EQ(Quarters(3, 1), "0 0 2 0");
        EXPECT_EQ(Pattern.KnotCount, 1);
    }
}

TEST_F(MelvanorCells, StreamThatRunsOutLeavesTheOtherCellsEmpty) {
    CellStream s = Codes16(1, {1, 2, 3, 4, 5, 6});
    s.ByteCount = 4;
    ASSERT_TRUE(ReadChart(3, 2, s));
    EXPECT_EQ(Quarters(2, 1), "2 2 2 2");
    EXPECT_EQ(Quarters(3, 1), "0 0 0 0");
    EXPECT_EQ(Quarters(3, 2), "0 0 0 0");

    // The largest chart from a stream of one code.
    Chart big;
    big.WidthCm = big.HeightCm = 400;
    big.PerCm = 10;
    big.Cells = Codes16(1, {0x0001});
    ASSERT_TRUE(Read(ReaderOf("CRX"), "big.crx", CrxFile(big)));
    EXPECT_EQ(Quarters(1, 1), "1 1 1 1");
    EXPECT_EQ(Quarters(4000, 4000), "0 0 0 0");
}

// The odd byte of an odd byte count holds no code and is passed over: the line
// records start right after it. A last block of one byte holds no code at all.
TEST_F(MelvanorCells, OddStreamByteCountIsPassedOverWhole) {
    struct Case {
        int Cells;
        int Codes;
    };
    for (const Case c : {Case{4, 3}, Case{1025, 1024}}) {
        SCOPED_TRACE(c.Cells);
        std::vector<int> codes(static_cast<size_t>(c.Codes), 0x0004);
        CellStream s = Codes16(1, codes);
        s.Bytes += '\x7F';
        LineRecords lines;
        lines.Full(1, 1, 1, 0, 6);
        ASSERT_TRUE(ReadChart(c.Cells, 1, s, lines));
        EXPECT_EQ(Quarters(c.Codes, 1), "4 4 4 4");
        EXPECT_EQ(Quarters(c.Cells, 1), "0 0 0 0");
        ASSERT_EQ(Pattern.BackstitchCount, 1);
        EXPECT_EQ(Pattern.Backstitches[1].X2, 2);
        EXPECT_EQ(Pattern.Backstitches[1].Colour, 6);
    }
}

// A run past the last cell fails, even of the code 0, which stores nothing; in
// scan order 4 it wraps through column 0 back into the chart. A run of 0 fails.
TEST_F(MelvanorCells, RunPastTheLastCellOrOfNoCellsFails) {
    for (int order : {1, 2, 3}) {
        EXPECT_FALSE(ReadChart(3, 2, Codes16(order, {0x8007, 0x0001}))) << order;
        EXPECT_FALSE(ReadChart(3, 2, Codes16(order, {0x8007, 0x0000}))) << order;
    }
    ASSERT_TRUE(ReadChart(3, 2, Codes16(4, {0x8008, 0x0001})));
    EXPECT_EQ(Quarters(0, 2), "1 1 1 1");
    EXPECT_EQ(Quarters(3, 1), "1 1 1 1");
    EXPECT_FALSE(ReadChart(3, 2, Codes16(1, {0x8000, 0x0001, 0x8006, 0x0001})));

    Motif m;
    m.Cells = Codes16(1, {0x8007, 0x0001});
    EXPECT_FALSE(Read(ReaderOf("MCX"), "m.mcx", McxFile(m)));
}

// Motif cells go in row order whatever scan order the flag byte names.
TEST_F(MelvanorCells, MotifCellsAlwaysGoInRows) {
    Motif m;
    m.Cells = Codes16(2, {1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(Read(ReaderOf("MCX"), "m.mcx", McxFile(m)));
    EXPECT_EQ(Quarters(3, 1), "3 3 3 3");
    EXPECT_EQ(Quarters(1, 2), "4 4 4 4");
    m.Cells = RawCells({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(Read(ReaderOf("MCX"), "m.mcx", McxFile(m)));
    EXPECT_EQ(Quarters(1, 2), "4 4 4 4");
}

struct Line {
    Integer X1, Y1, X2, Y2;
    Byte Colour;
};

void ExpectLines(const std::vector<Line>& want) {
    ASSERT_EQ(Pattern.BackstitchCount, static_cast<Long>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        const BackstitchLine& b = Pattern.Backstitches[static_cast<Long>(i + 1)];
        EXPECT_EQ(b.X1, want[i].X1) << i;
        EXPECT_EQ(b.Y1, want[i].Y1) << i;
        EXPECT_EQ(b.X2, want[i].X2) << i;
        EXPECT_EQ(b.Y2, want[i].Y2) << i;
        EXPECT_EQ(b.Colour, want[i].Colour) << i;
        EXPECT_EQ(b.Style, 0) << i;
    }
}

// Records without a start point continue from the previous end point (0, 0 at
// first), records without a colour take the previous one; zero offsets are knots.
TEST_F(MelvanorCells, LineRecordLayoutsAndKnots) {
    LineRecords lines;
    lines.On(2, 1, 5).OnSame(1, 1).Full(4, 4, 0, 0, 6).From(1, 1, 2, 0).OnSame(0, 0);
    ASSERT_TRUE(ReadChart(3, 2, Codes16(1, {0x8006, 0}), lines));
    ExpectLines({{-2, -2, 2, 0, 5}, {2, 0, 4, 2, 5}, {0, 0, 4, 0, 6}});
    ASSERT_EQ(Pattern.KnotCount, 2);
    EXPECT_EQ(Pattern.Knots[1].X, 6);
    EXPECT_EQ(Pattern.Knots[1].Y, 6);
    EXPECT_EQ(Pattern.Knots[1].Colour, 6);
    EXPECT_EQ(Pattern.Knots[2].X, 4);
    EXPECT_EQ(Pattern.Knots[2].Y, 0);
    EXPECT_EQ(Pattern.Knots[2].Kind, 0);
    EXPECT_EQ(Pattern.Palette[5].Usage, UsageLines);
    EXPECT_EQ(Pattern.Palette[6].Usage, UsageLines | UsageKnots);
}

// Before version 1.10 a delta is packed with the bias 16; grid lines of motifs
// count from 0 before version 1.11.
TEST_F(MelvanorCells, VersionsChangeTheDeltaBiasAndTheMotifBase) {
    LineRecords lines;
    lines.FullPacked(10, 10, 0x1010, 1);
    ASSERT_TRUE(ReadChart(3, 2, Codes16(1, {0x8006, 0}), lines, "1.09"));
    EXPECT_EQ(Pattern.BackstitchCount, 0);
    ASSERT_EQ(Pattern.KnotCount, 1);
    EXPECT_EQ(Pattern.Knots[1].X, 18);
    ASSERT_TRUE(ReadChart(3, 2, Codes16(1, {0x8006, 0}), lines, "1.10"));
    ExpectLines({{18, 18, -76, -76, 1}});

    struct Case {
        const char* Version;
        Integer X1;
    };
    for (const Case c : {Case{"1.10", 2}, Case{"1.11", 0}}) {
        SCOPED_TRACE(c.Version);
        Motif m;
        m.Version = c.Version;
        m.Cells = Codes16(1, {0x8006, 0});
        m.Lines.Full(1, 1, 2, 1, 3);
        ASSERT_TRUE(Read(ReaderOf("MCX"), "m.mcx", McxFile(m)));
        ExpectLines({{c.X1, c.X1, static_cast<Integer>(c.X1 + 4), static_cast<Integer>(c.X1 + 2), 3}});
    }
    // Charts count from 1 in every version.
    LineRecords chartLines;
    chartLines.Full(1, 1, 2, 1, 3);
    ASSERT_TRUE(ReadChart(3, 2, Codes16(1, {0x8006, 0}), chartLines, "1.10"));
    ExpectLines({{0, 0, 4, 2, 3}});
}

TEST_F(MelvanorCells, DamagedLineRecordsFailTheRead) {
    struct Case {
        const char* What;
        LineRecords Lines;
    };
    std::vector<Case> cases(4);
    cases[0] = {"colour above 255", {}};
    cases[0].Lines.Full(1, 1, 1, 1, 256);
    cases[1] = {"negative colour", {}};
    cases[1].Lines.Full(1, 1, 1, 1, -1);
    cases[2] = {"end point beyond 16 bits", {}};
    cases[2].Lines.Full(1, 1, 1, 1, 1).From(32767, 1, 5, 0);
    cases[3] = {"more records than the file holds", {}};
    cases[3].Lines.Full(1, 1, 1, 1, 1).CountOverride = 2;
    for (const Case& c : cases) EXPECT_FALSE(ReadChart(3, 2, Codes16(1, {0x8006, 0}), c.Lines)) << c.What;
}

TEST(MelvanorCoordinates, PackedDeltaArithmetic) {
    EXPECT_EQ(DecodeMelvanorCoordinate(0, 2, -3), (65 << 8) + 60);
    EXPECT_EQ(DecodeMelvanorCoordinate(1, 0x4142, 0), 2);
    EXPECT_EQ(DecodeMelvanorCoordinate(2, 0x4142, 0), 3);
    EXPECT_EQ(DecodeMelvanorCoordinate(6, 0x1010, 0), 0x3F3F);
    EXPECT_EQ(DecodeMelvanorCoordinate(10, 0x3FFF, 0), 0x7F7F);
    EXPECT_THROW(DecodeMelvanorCoordinate(6, 0x7F00, 0), RunError);  // beyond 16 bits
    EXPECT_THROW(DecodeMelvanorCoordinate(3, 0, 0), RunError);
}

}  // namespace
