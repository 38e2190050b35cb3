// Pattern Maker cells: the plain stream, the scrambled runs with their repeat
// codes and XOR state, and the extended cell records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PatternMakerTest.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace pmwriter;

using PatternMakerCells = PatternMakerTest;

const std::array<uint32_t, 4> ZeroSeeds{};
const std::array<uint32_t, 4> SomeSeeds{0x7A5E3C01, 0x00C0FFEE, 0x31415926, 0x27182818};

// The sample chart of a version as one row of cells (as many as codes unless
// given) with these codes, without extended records.
PmChart RowChart(int version, std::vector<uint16_t> codes, const std::array<uint32_t, 4>& seeds = ZeroSeeds,
                 size_t width = 0) {
    PmChart c = SampleChart(version);
    c.Width = static_cast<int>(width ? width : codes.size());
    c.Height = 1;
    c.Codes = codes;
    c.Runs = {CellRun(codes)};
    c.Seeds = seeds;
    c.Extended.clear();
    return c;
}

TEST_F(PatternMakerCells, PlainStreamCodes) {
    for (int version : {V306, V411}) {
        PmChart c = RowChart(version, {0x0000, 0x00FF, 0x0105, 0x8005, 0x4002});
        ASSERT_TRUE(ReadChart(c)) << version;
        EXPECT_TRUE(CellMatches(1, 1, Whole(1)));
        // A low byte of 0xFF gives colour 0, which is recorded as used by cells.
        EXPECT_TRUE(CellMatches(2, 1, Whole(0)));
        EXPECT_EQ(Pattern.Palette[0].Usage, UsageCells);
        EXPECT_TRUE(CellMatches(3, 1, Whole(0)));
        // Without extended records the flagged cell keeps its record number.
        EXPECT_TRUE(CellMatches(4, 1, {5, 0, 0, 0, 255}));
        // Bit 14 means nothing in the plain stream.
        EXPECT_TRUE(CellMatches(5, 1, Whole(3)));
    }
}

TEST_F(PatternMakerCells, ScrambledStreamCodes) {
    struct Case {
        const char* What;
        std::vector<uint16_t> Codes;
        std::vector<CellIs> Cells;
    };
    const Case cases[] = {
        {"a repeat of 3", {0x4003, 0x0001}, {Whole(2), Whole(2), Whole(2)}},
        {"a repeat of 0 fills one cell", {0x4000, 0x0001}, {Whole(2)}},
        {"the repeat waits for the colour", {0x4002, 0x8004, 0x0000}, {{4, 0, 0, 0, 255}, Whole(1), Whole(1)}},
        {"no colour", {0x4002, 0x0305}, {Whole(0), Whole(0)}},
        {"record 0x1234", {0x9234, 0x0007}, {{0x34, 0x12, 0, 0, 255}, Whole(8)}},
    };
    for (int version : {V412, V515})
        for (const auto* seeds : {&ZeroSeeds, &SomeSeeds})
            for (const Case& k : cases) {
                SCOPED_TRACE(std::string(k.What) + " in " + std::to_string(version) +
                             (seeds == &ZeroSeeds ? "" : ", seeded"));
                ASSERT_TRUE(ReadChart(RowChart(version, k.Codes, *seeds, k.Cells.size())));
                for (size_t x = 0; x < k.Cells.size(); ++x)
                    EXPECT_TRUE(CellMatches(static_cast<Integer>(x + 1), 1, k.Cells[x]));
            }
}

// Worked out from the layout by hand: seeds 0x21, 0x100, 0, 0 give the mask
// 0x21010000 and the add word 0x21; the rotation amounts 1, 16, 8 for the first
// three values. Masks per value: 0x21010021, 0x42020121, 0x00004023.
TEST_F(PatternMakerCells, ScrambledValuesWorkedByHand) {
    const std::string cells = std::string(
                                  "\x21\0\0\0"
                                  "\0\x01\0\0"
                                  "\0\0\0\0"
                                  "\0\0\0\0",
                                  16) +
                              std::string("\x03\0\0\0", 4) +        // a run of three 32-bit values
                              std::string("\x21\0\0\x21", 4) +      // 0x00010000: colour code 1
                              std::string("\x21\x01\x07\xC2", 4) +  // 0x80050000: extended record 5
                              std::string("\x23\x40\0\0", 4);       // 0x00000000: colour code 0
    PmChart c = RowChart(V516, {0x0001, 0x8005, 0x0000}, {0x21, 0x100, 0, 0});
    EXPECT_EQ(PmWriter(c).Cells(), cells);
    c.RawCells = cells;
    ASSERT_TRUE(ReadChart(c));
    EXPECT_TRUE(CellMatches(1, 1, Whole(2)));
    EXPECT_TRUE(CellMatches(2, 1, {5, 0, 0, 0, 255}));
    EXPECT_TRUE(CellMatches(3, 1, Whole(1)));
}

// A 4.12 run of 3 units is a 32-bit value with two codes and a 16-bit one: the
// state steps twice, so the next run decodes with the third step.
TEST_F(PatternMakerCells, OddRunsOf412AndRunsOfGeneration5) {
    PmChart c = RowChart(V412, {1, 2, 3, 4}, SomeSeeds);
    c.Runs = {CellRun({1, 2, 3}), CellRun({4})};
    ASSERT_TRUE(ReadChart(c));
    for (Integer x = 1; x <= 4; ++x) EXPECT_TRUE(CellMatches(x, 1, Whole(x + 1)));
    EXPECT_EQ(Pattern.KnotCount, 1);

    // Generation 5 counts 32-bit values: a stored 2 is two values, two cells.
    c = RowChart(V515, {1, 2}, SomeSeeds);
    c.Runs = {CellRun({1}), CellRun({2})};
    c.Runs[0].LowHalf = 0x1234;  // the low half is not used
    ASSERT_TRUE(ReadChart(c));
    EXPECT_TRUE(CellMatches(1, 1, Whole(2)));
    EXPECT_TRUE(CellMatches(2, 1, Whole(3)));
}

TEST_F(PatternMakerCells, SeedWordsAndTheirRotationAmounts) {
    // 0x80000000 leaves no remainder; 0x80000001 gives the amount -31, which
    // the first value's rotation refuses; a negative third word only masks.
    EXPECT_TRUE(ReadChart(RowChart(V412, {1, 2, 3}, {0x80000000, 5, 7, 9})));
    EXPECT_TRUE(CellMatches(3, 1, Whole(4)));
    EXPECT_FALSE(ReadChart(RowChart(V412, {1, 2, 3}, {0x80000001, 5, 7, 9})));
    EXPECT_TRUE(ReadChart(RowChart(V515, {1, 2, 3}, {3, 5, 0xFFFFFFFF, 9})));
}

TEST_F(PatternMakerCells, DamagedStreamsFail) {
    const ChartDamage damages[] = {
        {"colour 256", V412,
         [](PmChart& c) {
             c.Runs = {CellRun({0x00FF, 1, 2})};
         }},
        {"colour 256 in generation 5", V516,
         [](PmChart& c) {
             c.Runs = {CellRun({0x4003, 0x00FF})};
         }},
        {"more cells than the grid", V412,
         [](PmChart& c) {
             c.Runs = {CellRun({0x4004, 0x0001})};
         }},
        {"a repeat beyond the grid", V515,
         [](PmChart& c) {
             c.Runs = {CellRun({0x3FFF | 0x4000, 1})};
         }},
        {"a doubled length beyond 32 bits", V515, [](PmChart& c) { c.Runs[0].StoredLength = 0x40000000; }},
        {"a negative run", V412, [](PmChart& c) { c.Runs[0].StoredLength = 0xFFFFFFFF; }},
        {"a run longer than the file", V516, [](PmChart& c) { c.Runs[0].StoredLength = 1000; }},
    };
    for (const ChartDamage& d : damages) {
        PmChart c = RowChart(d.Version, {1, 2, 3}, SomeSeeds);
        d.Apply(c);
        EXPECT_FALSE(ReadChart(c)) << d.What;
    }
}

TEST_F(PatternMakerCells, ExtendedRecordMasks) {
    for (int version : {V407, V516}) {
        SCOPED_TRACE(version);
        PmChart c = RowChart(version, {0x8000, 0x8001, 0x8002, 0x8003, 0x8004, 0x8002});
        c.Extended = {Extended(0x0001, {4, 255, 0, 0, 0, 0}),  // a half stitch; the unused slot may hold 255
                      Extended(0x0003, {4, 7, 0, 0, 0, 0}),
                      Extended(0x0101, {4, 0, 9, 0, 0, 0}),  // the later byte wins quarter 0
                      Extended(0x0F3C, {0, 0, 1, 2, 3, 4}), Extended(0x0000, {255, 255, 255, 255, 255, 255})};
        ASSERT_TRUE(ReadChart(c));
        EXPECT_TRUE(CellMatches(1, 1, {5, 0, 0, 5, 0}));
        EXPECT_TRUE(CellMatches(2, 1, {5, 8, 8, 5, 0}));
        EXPECT_TRUE(CellMatches(3, 1, {10, 0, 0, 5, 1}));
        EXPECT_TRUE(CellMatches(4, 1, {2, 4, 3, 5, 15}));
        EXPECT_TRUE(CellMatches(5, 1, {0, 0, 0, 0, 0}));
        EXPECT_TRUE(CellMatches(6, 1, {10, 0, 0, 5, 1}));
        EXPECT_EQ(Pattern.Palette[10].Usage, UsageCells);
        // The records end where the knots begin.
        EXPECT_EQ(Pattern.KnotCount, 1);
    }
}

// A record number at or beyond the count takes the bytes where its record would
// lie: here the first extra record, a knot at (3, 5), whose type word reads as
// mask 0x0001 and whose x as the colour byte of the diagonal.
TEST_F(PatternMakerCells, RecordNumbersBeyondTheCountReadTheBytesThere) {
    for (int version : {V306, V411}) {
        SCOPED_TRACE(version);
        PmChart c = RowChart(version, {0x8000, 0x8002, 0x8001, 0x8002});
        c.Extended = {Extended(0x0001, {1, 0, 0, 0, 0, 0}), Extended(0x0002, {0, 1, 0, 0, 0, 0})};
        ASSERT_TRUE(ReadChart(c));
        EXPECT_TRUE(CellMatches(1, 1, {2, 0, 0, 2, 0}));
        EXPECT_TRUE(CellMatches(2, 1, {4, 0, 0, 4, 0}));
        EXPECT_TRUE(CellMatches(3, 1, {0, 2, 2, 0, 0}));
        EXPECT_TRUE(CellMatches(4, 1, {4, 0, 0, 4, 0}));
        // Reading goes on after the records.
        EXPECT_EQ(Pattern.KnotCount, 1);
        EXPECT_EQ(Pattern.Knots[1].X, 3);
    }
    // The mask and six colour bytes of record 2 must lie within the file: the
    // file ends 8 bytes, then 7 bytes, after the two records.
    for (size_t tail : {8, 7}) {
        PmChart c = RowChart(V411, {0x8000, 0x8002});
        c.Extended = {Extended(0x0001, {1, 0, 0, 0, 0, 0}), Extended(0x0002, {0, 1, 0, 0, 0, 0})};
        c.Extras = std::string(tail, '\x01');
        c.ExtraCount = 0;
        ASSERT_EQ(static_cast<bool>(ReadChart(c)), tail == 8) << tail;
        if (tail == 8) {
            EXPECT_TRUE(CellMatches(2, 1, {2, 0, 0, 2, 1}));
        }
    }
}

// Generation 5 records take 10 bytes, also where a record number beyond the count would
// lie: record 3 starts 30 bytes after the first, past the two records and the 4 bytes of
// an empty definition list, 6 bytes into what follows.
TEST_F(PatternMakerCells, RecordNumbersBeyondTheCountInGeneration5) {
    PmChart c = RowChart(V516, {0x8000, 0x8003});
    c.Extended = {Extended(0x0001, {1, 0, 0, 0, 0, 0}), Extended(0x0002, {0, 1, 0, 0, 0, 0})};
    c.Definitions.clear();
    const std::string record3("\x02\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10);  // mask 0x0002, colour byte 1
    c.Extras = std::string(6, '\0') + record3;
    c.ExtraCount = 0;
    ASSERT_TRUE(ReadChart(c));
    EXPECT_TRUE(CellMatches(1, 1, {2, 0, 0, 2, 0}));
    EXPECT_TRUE(CellMatches(2, 1, {0, 2, 2, 0, 0}));
}

TEST_F(PatternMakerCells, DamagedExtendedRecordsFail) {
    const ChartDamage damages[] = {
        {"colour 256 in a used slot", V411,
         [](PmChart& c) {
             c.Extended[1] = Extended(0x0820, {0, 0, 0, 0, 0, 255});
         }},
        {"a record number beyond the file", V411, [](PmChart& c) { c.Codes[1] = 0xFFFF; }},
        {"a record number beyond the file in generation 5", V516, [](PmChart& c) { c.Codes[1] = 0xFFFF; }},
        {"a negative record count", V411, [](PmChart& c) { c.ExtendedCount = 0xFFFF; }},
        {"more records than the file holds", V516, [](PmChart& c) { c.ExtendedCount = 1000; }},
    };
    for (const ChartDamage& d : damages) {
        PmChart c = RowChart(d.Version, {0x8000, 0x8001});
        c.Extended = {Extended(0x0001, {1, 0, 0, 0, 0, 0}), Extended(0x0002, {0, 1, 0, 0, 0, 0})};
        d.Apply(c);
        c.Runs = {CellRun(c.Codes)};
        EXPECT_FALSE(ReadChart(c)) << d.What;
    }
}

}  // namespace
