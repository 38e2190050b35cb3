// I.L.SOFT cell streams and object lists, decoded from bytes of their own: the
// byte tokens and their cell forms, the stitch codes, the run words of Designer
// Gold 3.0 and 2.0 with their end test, and the object records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ILSoftFixture.h"
#include "readers/ilsoft/CellStreams.h"
#include "readers/ilsoft/Objects.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace ilsoftwriter;

using ILSoftStreams = ILSoftTest;

struct CellWant {
    int X, Y;  // in the grid, from 1
    // The colours of quarters 0 to 3 with one blank between, the text that Quarters() of the
    // fixture builds, so a mismatch prints both cells readably.
    const char* Quarters;
};

// One stream and what it must leave behind. The end position counts from 0 but the cells count
// from 1, so a token that fills Grid(1, 1) ends at EndX 1, EndY 0.
struct TokenCase {
    const char* Name;
    std::string Bytes;
    int EndX, EndY;
    std::vector<CellWant> Cells;
};

// Builds the long runs of advance tokens that bring a case to the far edge of the canvas.
std::string Repeated(const std::string& piece, int times) {
    std::string s;
    for (int k = 0; k < times; ++k) s += piece;
    return s;
}

// Each case decodes its bytes on an empty canvas of 1000 by 1000 and checks where the decoder
// stopped as well as the cells. The end position shows a wrong token length even where no cell is
// placed, as in the advance cases.
TEST_F(ILSoftStreams, ByteTokensAndTheirCellForms) {
    const TokenCase cases[] = {
        {"form F", ByteValues({3, 5, 7, 0x00, 0x04}), 1, 0, {{1, 1, "5 5 0 5"}}},
        {"advance by 25", ByteValues({128, 77}), 25, 0, {}},
        {"advance by 24", ByteValues({161, 0}), 24, 0, {}},
        {"advance by 2", ByteValues({249, 0}), 2, 0, {}},
        {"advance by 1", ByteValues({250, 0}), 1, 0, {}},
        {"255 is a token of its own", ByteValues({255, 9}), 0, 0, {}},
        // The byte after 2 is read again as the next token, here an advance by 1.
        {"token 1, byte put back", ByteValues({1, 9, 2, 250, 0}), 2, 0, {{1, 1, "0 0 9 0"}}},
        {"token 1 with 255", ByteValues({1, 9, 4, 255, 3}), 1, 0, {{1, 1, "4 9 9 4"}}},
        // Form C reads no c2: both cells keep the 6 of the cell before.
        {"form C keeps c2",
         ByteValues({3, 0, 6, 0x00, 0x01, 5, 2, 0x02, 0x04, 3, 0x02, 0x04}),
         3,
         0,
         {{1, 1, "6 6 6 6"}, {2, 1, "6 2 6 6"}, {3, 1, "6 3 6 6"}}},
        {"form D repeats the code",
         ByteValues({4, 1, 2, 0x12, 3, 4}),
         2,
         0,
         {{1, 1, "0 0 0 1"}, {2, 1, "0 0 0 3"}}},
        {"form E reads lo inside",
         ByteValues({9, 1, 0, 0x01, 2, 0, 0x00, 0x04, 3, 0, 0x00}),
         3,
         0,
         {{1, 1, "1 1 1 1"}, {2, 1, "2 2 0 2"}, {3, 1, "0 0 0 0"}}},
        {"form G reads lo after the first",
         ByteValues({14, 1, 0, 0x01, 2, 0, 0x00, 0x12, 3, 0, 0x00, 0x24, 4, 0, 0x00, 0x34}),
         4,
         0,
         {{1, 1, "1 1 1 1"}, {2, 1, "0 0 0 2"}, {3, 1, "3 0 3 0"}, {4, 1, "0 0 4 4"}}},
        {"form H passes a byte between",
         ByteValues({6, 1, 0x03, 0x00, 0xAA, 2, 0x04, 0x00}),
         2,
         0,
         {{1, 1, "0 1 1 0"}, {2, 1, "2 0 2 2"}}},
        {"no form: T + 1 bytes, n columns", ByteValues({17}) + std::string(18, '\x03'), 5, 0, {{1, 1, "0 0 0 0"}}},
        // 40 advances reach column 1000; form A has no wrap test, so its cell lies
        // off the canvas and is ignored; the next advance wraps to row 1.
        {"form A past the last column",
         Repeated(ByteValues({128, 0}), 40) + ByteValues({0, 5, 0x01, 0, 250, 0}),
         1,
         1,
         {{1, 2, "0 0 0 0"}}},
        {"the stream ends at the last cell",
         Repeated(ByteValues({128, 0}), 39999) + ByteValues({161, 0, 3, 1, 1, 0, 1}),
         999,
         999,
         {}},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StreamPosition end;
        UsedBox box;
        ASSERT_TRUE(Decode(c.Bytes, 1000, [&](PatternInput& in) {
            end = ReadByteTokenCells(Pattern, in, box);
            // A case must use up its bytes, or a token was read too short. The last case is
            // exempt: 39999 * 25 + 24 = 999999 steps put it on column 999 of row 999, where
            // decoding may stop with the final five bytes unread.
            EXPECT_TRUE(in.AtEnd() || c.EndY == 999);
        }));
        EXPECT_EQ(end.X, c.EndX);
        EXPECT_EQ(end.Y, c.EndY);
        for (const CellWant& w : c.Cells) EXPECT_EQ(Quarters(w.X, w.Y), w.Quarters) << w.X << ", " << w.Y;
    }
}

// The second colour is 2 throughout, so a 1 or 2 in the result tells which colour a quarter took.
// A first colour of 0 can also move the stitch: 0x0002 gives "0 0 1 0" with c1 = 1, but "0 2 0 0"
// with c1 = 0.
TEST_F(ILSoftStreams, StitchCodesFillTheirQuarters) {
    struct Case {
        int C1, Code;
        const char* Quarters;  // with c2 = 2
    };
    const Case cases[] = {
        {1, 0x0001, "1 1 1 1"}, {0, 0x0001, "2 2 2 2"}, {1, 0x0011, "1 1 1 1"}, {0, 0x0100, "2 2 2 2"},
        {1, 0x1100, "1 1 1 1"}, {1, 0x0002, "0 0 1 0"}, {0, 0x0002, "0 2 0 0"}, {1, 0x0003, "0 1 1 0"},
        {0, 0x0003, "2 0 0 2"}, {1, 0x0004, "1 1 0 1"}, {1, 0x0012, "0 0 0 1"}, {1, 0x0014, "0 1 1 1"},
        {1, 0x0024, "1 0 1 0"}, {1, 0x0034, "0 0 1 1"}, {1, 0x0200, "0 0 1 0"}, {1, 0x0204, "2 1 2 2"},
        {1, 0x0402, "2 1 2 2"}, {1, 0x0300, "0 1 1 0"}, {1, 0x0400, "1 0 1 1"}, {1, 0x1002, "2 0 0 0"},
        {1, 0x1004, "1 1 1 0"}, {1, 0x1200, "0 0 0 1"}, {1, 0x1202, "1 0 0 2"}, {1, 0x1204, "1 1 1 2"},
        {1, 0x1400, "0 1 1 1"}, {1, 0x1402, "2 1 1 1"}, {1, 0x1404, "2 1 1 1"}, {1, 0x2004, "0 2 0 2"},
        {1, 0x2400, "1 0 1 0"}, {1, 0x3004, "2 2 0 0"}, {1, 0x3400, "0 0 1 1"}, {1, 0x3404, "2 2 1 1"},
        {1, 0xFD00, "1 2 1 1"}, {1, 0xFF04, "1 2 1 1"}, {1, 0xFF00, "1 1 2 1"}, {1, 0xFF02, "0 1 2 0"},
        {1, 0xFF03, "2 1 1 2"}, {1, 0x0005, "0 0 0 0"}, {1, 0x0000, "0 0 0 0"},
    };
    std::string stream;
    // One token of one cell for each case, the code with its high byte first: 0x1204 becomes 3, 1,
    // 2, 0x12, 0x04. All cells share one stream and therefore lie side by side in the first row.
    for (const Case& c : cases) stream += ByteValues({3, c.C1, 2, c.Code >> 8, c.Code & 0xFF});
    UsedBox box;
    ASSERT_TRUE(Decode(stream, 1000, [&](PatternInput& in) { ReadByteTokenCells(Pattern, in, box); }));
    // Case k is column k of the stream and column k + 1 of the grid. A token of the wrong length
    // would shift every case after it, so look at the first failure.
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(Quarters(static_cast<int>(k) + 1, 1), cases[k].Quarters) << std::hex << cases[k].Code;
    // Every cell on the canvas widens the box, also one whose code places nothing.
    EXPECT_EQ(box.MinX, 0);
    // The box counts columns from 0, so its right edge is the number of cases less one.
    EXPECT_EQ(box.MaxX, static_cast<Single>(std::size(cases) - 1));
    EXPECT_EQ(box.MinY, 0);
    EXPECT_EQ(box.MaxY, 0);
}

TEST_F(ILSoftStreams, OnlyTheColoursACodeNamesAreMarkedAsUsed) {
    UsedBox box;
    // The first token names colours 1 and 2, but code 0x1002 draws "2 0 0 0", colour 2 alone. The
    // token 17 takes 18 bytes and passes five columns without placing a cell.
    ASSERT_TRUE(Decode(ByteValues({3, 1, 2, 0x10, 0x02, 17}) + std::string(18, '\0'), 1000,
                       [&](PatternInput& in) { ReadByteTokenCells(Pattern, in, box); }));
    // Colour 1 was read but fills no quarter. Whole charts keep only the used entries and renumber
    // them, so a mark here would add a colour that the chart never shows.
    EXPECT_EQ(Pattern.Palette[1].Usage, 0);
    EXPECT_EQ(Pattern.Palette[2].Usage, UsageCells);
    EXPECT_EQ(box.MaxX, 0);  // the skipped token widens nothing
}

struct RunCase {
    const char* Name;
    std::string Bytes;
    // Whether the decoder accepts the stream. The refused cases list no cells, since a failed read
    // promises nothing about the grid.
    bool Reads;
    std::vector<CellWant> Cells;
};

// A word holds the colour in its high byte and the run in its low byte, where 0 stands for 128
// cells: 0x0500 fills columns 1 to 128 and leaves 129 empty. The accepted streams are closed with
// Finish(), the refused ones take Bytes as built. The carried run starts at column 490 of row 3,
// so 10 of its 20 cells fill grid columns 491 to 500 of row 4 and the other 10 start row 5.
TEST_F(ILSoftStreams, RunWordsOfDesignerGold3) {
    const RunCase cases[] = {
        {"a run of 128 of colour 5",
         RunWords(500, false).Raw(WordBytes({0x0500}), 128).Finish(),
         true,
         {{1, 1, "5 5 5 5"}, {128, 1, "5 5 5 5"}, {129, 1, "0 0 0 0"}}},
        {"one empty cell",
         RunWords(500, false).Raw(WordBytes({0x00FF}), 1).Run(1, 7).Finish(),
         true,
         {{1, 1, "0 0 0 0"}, {2, 1, "7 7 7 7"}}},
        {"colour 200 as it stands", RunWords(500, false).Run(1, 200).Finish(), true, {{1, 1, "200 200 200 200"}}},
        {"a run carried into the next row",
         RunWords(500, false).MoveTo(490, 3).Run(20, 3).Finish(),
         true,
         {{500, 4, "3 3 3 3"}, {10, 5, "3 3 3 3"}, {11, 5, "0 0 0 0"}}},
        {"the last run ends at column 498 of row 499", RunWords(500, false).MoveTo(499, 499).Bytes, false, {}},
        {"a run past the last cell", RunWords(500, false).MoveTo(400, 499).Empty(128).Bytes, false, {}},
        {"the file ends inside the canvas", RunWords(500, false).MoveTo(0, 200).Bytes, false, {}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UsedBox box;
        // A wrong result ends the test here, before the cells of a model that was not read as
        // expected are compared.
        ASSERT_EQ(static_cast<bool>(Decode(c.Bytes, 500,
                                           [&](PatternInput& in) {
                                               const StreamPosition end = ReadRunWordCells(Pattern, in, 500, box);
                                               // The end stays one past the last column of the last
                                               // row; it does not wrap to column 0 of row 500.
                                               EXPECT_EQ(end.X, 500);
                                               EXPECT_EQ(end.Y, 499);
                                           })),
                  c.Reads);
        for (const CellWant& w : c.Cells) EXPECT_EQ(Quarters(w.X, w.Y), w.Quarters) << w.X << ", " << w.Y;
    }
}

// The canvas has 300 by 300 cells, and the stream must cover them all: the last case stops after
// 89999 and is refused. In the second case the zero byte is the third literal byte, and the word
// 0x0800 after it still gives column 3. The word 0x0002 leaves 127 cells empty, so the next run
// starts at column 128.
TEST_F(ILSoftStreams, RunWordsWithTheLiteralCounterOfDesignerGold2) {
    // 0x0703: one cell of colour 7, three literal bytes to come: a word (one cell of
    // 9), then one byte: 6 stands for a cell of colour 6, 0 for a word read at once.
    const RunCase cases[] = {
        {"a literal byte",
         RunWords(300, true).Raw(WordBytes({0x0703, 0x0900}) + ByteValues({6}), 3).Finish(),
         true,
         {{1, 1, "7 7 7 7"}, {2, 1, "9 9 9 9"}, {3, 1, "6 6 6 6"}, {4, 1, "0 0 0 0"}}},
        {"a zero byte and a word",
         RunWords(300, true).Raw(WordBytes({0x0703, 0x0900}) + ByteValues({0}) + WordBytes({0x0800}), 3).Finish(),
         true,
         {{2, 1, "9 9 9 9"}, {3, 1, "8 8 8 8"}}},
        {"an empty run",
         RunWords(300, true).Raw(WordBytes({0x0002}), 127).Run(1, 4).Finish(),
         true,
         {{127, 1, "0 0 0 0"}, {128, 1, "4 4 4 4"}}},
        {"the stream stops one cell short", RunWords(300, true).MoveTo(299, 299).Bytes, false, {}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UsedBox box;
        ASSERT_EQ(static_cast<bool>(
                      Decode(c.Bytes, 300, [&](PatternInput& in) { ReadLiteralRunCells(Pattern, in, 300, box); })),
                  c.Reads);
        for (const CellWant& w : c.Cells) EXPECT_EQ(Quarters(w.X, w.Y), w.Quarters) << w.X << ", " << w.Y;
    }
}

TEST_F(ILSoftStreams, TypedObjects) {
    UsedBox box;
    // A record is a kind, two points in half cells, a colour word and one more word; kind 5 has
    // only that last word, and 7 ends the list. Knots and beads use just the first point. Their
    // second point is 7, 7 here, so a reader that lost its place could take it for the end and
    // leave bytes unread.
    const std::string list = WordBytes({1, 4,      6,  10,  6, 258,    0x5A5A,  // line of colour 2 (the low byte)
                                        6, 95,     60, -95, 0, 0,      0x5A5A,  // fine line, colour 0 counts as 1
                                        5, 0x5A5A,                              // nothing
                                        2, 30,     12, 7,   7, 255,    0x5A5A,  // knot
                                        3, -4,     1,  9,   3, 0x1111, 0x5A5A,  // rectangle
                                        4, 8,      40, 7,   7, 9,      0x5A5A,  // bead
                                        7});
    ASSERT_TRUE(Decode(list, 1000, [&](PatternInput& in) {
        ReadILSoftObjects(Pattern, in, box);
        EXPECT_TRUE(in.AtEnd());
    }));
    const PatternModel& m = Pattern;
    // The object lists count from 1. The counts are asserted first because the checks below index
    // the entries directly.
    ASSERT_EQ(m.BackstitchCount, 2);
    const BackstitchLine& a = m.Backstitches[1];
    EXPECT_EQ(std::vector<int>({a.X1, a.Y1, a.X2, a.Y2, a.Colour, a.Style}),
              std::vector<int>({4, 6, 10, 6, 2, 0}));
    const BackstitchLine& b = m.Backstitches[2];
    // Fine lines have a smaller unit than the other objects: 95 and 60 become half cells 3 and 2.
    // Negative values scale like positive ones, so -95 gives -3.
    EXPECT_EQ(std::vector<int>({b.X1, b.Y1, b.X2, b.Y2, b.Colour}), std::vector<int>({3, 2, -3, 0, 1}));
    ASSERT_EQ(m.KnotCount, 1);
    EXPECT_EQ(std::vector<int>({m.Knots[1].X, m.Knots[1].Y, m.Knots[1].Colour, m.Knots[1].Kind}),
              std::vector<int>({30, 12, 255, 0}));
    ASSERT_EQ(m.ShapeCount, 1);
    // The colour word 0x1111 of the rectangle is larger than a byte, yet the list is read: the
    // limit on knot and bead colours does not apply to this kind.
    const ShapeArea& s = m.Shapes[1];
    EXPECT_EQ(std::vector<int>({s.X1, s.Y1, s.X2, s.Y2, s.Shape}), std::vector<int>({-4, 1, 9, 3, 1}));
    ASSERT_EQ(m.BeadCount, 1);
    EXPECT_EQ(std::vector<int>({m.Beads[1].X, m.Beads[1].Y, m.Beads[1].Colour}), std::vector<int>({8, 40, 9}));
    EXPECT_EQ(m.Palette[2].Usage, UsageLines);
    // No record names colour 1. The mark comes from the fine line, so its 0 must be replaced
    // before the use is counted.
    EXPECT_EQ(m.Palette[1].Usage, UsageLines);
    EXPECT_EQ(m.Palette[255].Usage, UsageKnots);
    EXPECT_EQ(m.Palette[9].Usage, UsageBeads);
    // Every coordinate widens the box, in cells: x from -4 / 2 to 30 / 2, y from 0 to 40 / 2.
    EXPECT_EQ(box.MinX, -2);
    EXPECT_EQ(box.MaxX, 15);
    EXPECT_EQ(box.MinY, 0);
    EXPECT_EQ(box.MaxY, 20);
}

// Knots, beads and fine lines refuse a colour above 255, whereas the line of kind 1 above cuts 258
// down to 2. Below zero they differ: a knot fails, a fine line is still read.
TEST_F(ILSoftStreams, ObjectColoursThatDoNotFitAByteFailTheRead) {
    struct Case {
        const char* Name;
        std::string List;
        bool Reads;
    };
    // The eighth word, 0, stands where the next kind is expected and ends the list, as the
    // accepted case shows. The last case has a whole record but no such word, so the read runs off
    // the end.
    const Case cases[] = {
        {"knot colour 300", WordBytes({2, 1, 1, 0, 0, 300, 0, 0}), false},
        {"knot colour -1", WordBytes({2, 1, 1, 0, 0, -1, 0, 0}), false},
        {"bead colour 256", WordBytes({4, 1, 1, 0, 0, 256, 0, 0}), false},
        {"fine line colour 256", WordBytes({6, 1, 1, 1, 1, 256, 0, 0}), false},
        {"fine line colour -5", WordBytes({6, 1, 1, 1, 1, -5, 0, 0}), true},
        {"a list without its end", WordBytes({1, 1, 1, 2, 2, 3, 0}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        UsedBox box;
        EXPECT_EQ(static_cast<bool>(
                      Decode(c.List, 1000, [&](PatternInput& in) { ReadILSoftObjects(Pattern, in, box); })),
                  c.Reads);
    }
}

// These records have no kind word: two points in half cells and a colour word, until 999 stands in
// place of the next first coordinate. Of the colour word 0x113C the low byte, 60, gives colour 4.
TEST_F(ILSoftStreams, LineRecordsOfDesignerGold2) {
    UsedBox box;
    ASSERT_TRUE(Decode(WordBytes({10, 12, 20, 12, 0x1100 | 60, 999}), 300, [&](PatternInput& in) {
        ReadILSoftLineRecords(Pattern, in, box);
        EXPECT_TRUE(in.AtEnd());
    }));
    ASSERT_EQ(Pattern.BackstitchCount, 1);
    const BackstitchLine& a = Pattern.Backstitches[1];
    EXPECT_EQ(std::vector<int>({a.X1, a.Y1, a.X2, a.Y2, a.Colour}), std::vector<int>({10, 12, 20, 12, 4}));
    EXPECT_EQ(Pattern.Palette[4].Usage, UsageLines);
    // The line runs from half cell 10 to 20, which is column 5 to 10 in the cells of the box.
    EXPECT_EQ(box.MinX, 5);
    EXPECT_EQ(box.MaxX, 10);

    // A list may hold nothing but its end mark. Decode starts from a fresh model, so the line read
    // before is gone and the count is 0.
    ASSERT_TRUE(Decode(WordBytes({999}), 300, [&](PatternInput& in) { ReadILSoftLineRecords(Pattern, in, box); }));
    EXPECT_EQ(Pattern.BackstitchCount, 0);
    // The record is complete and the list is closed, so it is the colour word 50 that makes the
    // read fail.
    EXPECT_FALSE(Decode(WordBytes({1, 1, 2, 2, 50, 999}), 300,
                        [&](PatternInput& in) { ReadILSoftLineRecords(Pattern, in, box); }));
}

}  // namespace
