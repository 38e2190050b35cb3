// X-Stitch Studio motifs: the identification, whole and split cells, knots and beads,
// lines, colours and their symbols, and damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UrsaReaderTest.h"
#include "XStitchStudioWriter.h"
#include "readers/xstitchstudio/Motif.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace xstitchwriter;

// Checks the motif reader by building a motif in memory, changing one part of it, reading it and
// comparing the pattern that comes out. The tests start from SampleMotif or Plain and hand the
// result to ReadMotif, which turns it into bytes and runs the reader on them. What was read lands
// in the shared Pattern, so a test must look there before its next read replaces it. Cell records
// count columns and rows from 0, while the pattern's cells, marks and palette entries are looked
// up from 1.
class XStitchStudioMotif : public UrsaReaderTest {
protected:
    ReadResult ReadMotif(const MotifFile& f) { return Read(ReaderOf("MOTIF"), "test.motif", MotifBytes(f)); }

    // The entries are alike because the tests using them look at cells, marks and usage, not at
    // thread names. Nine are enough to give the colour numbers 3 to 6 used in the good records
    // below a palette entry of their own.
    static MotifFile Plain(int colours = 9) {
        MotifFile f;
        for (int k = 1; k <= colours; ++k) f.Colours.push_back({"Black", "DMC 310", 0});
        return f;
    }
};

TEST_F(XStitchStudioMotif, ReadsTheSampleMotifOfEitherVersion) {
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(ReadMotif(SampleMotif(version)));
        const PatternModel& m = Pattern;
        EXPECT_EQ(m.FileFormatVersion, version);
        EXPECT_EQ(m.OriginVariant, version);
        EXPECT_EQ(m.VersionText, "");
        EXPECT_EQ(m.PatternWidth, 4);
        EXPECT_EQ(m.PatternHeight, 3);
        EXPECT_EQ(m.FabricCountX, 13);
        EXPECT_EQ(Quarters(1, 1), (Cells{1, 1, 1, 1}));
        EXPECT_EQ(Quarters(2, 1), (Cells{1, 2, 1, 1}));
        EXPECT_EQ(Quarters(3, 2), (Cells{0, 2, 2, 2}));
        EXPECT_EQ(Quarters(4, 3), (Cells{2, 2, 2, 2}));
        ASSERT_EQ(m.KnotCount, 1);
        // Knots and beads are placed in half cells: X 3 is 1.5 cells from the left, the middle of
        // the second column.
        EXPECT_EQ((Cells{m.Knots[1].X, m.Knots[1].Y, m.Knots[1].Colour}), (Cells{3, 2, 2}));
        ASSERT_EQ(m.BeadCount, 1);
        EXPECT_EQ((Cells{m.Beads[1].X, m.Beads[1].Y, m.Beads[1].Colour}), (Cells{4, 5, 1}));
        ASSERT_EQ(m.BackstitchCount, 1);
        EXPECT_EQ(m.Backstitches[1].X2, 8);
        EXPECT_EQ(m.ColourCount, 2);
        EXPECT_EQ(m.Palette[1].Description[1], "Red");
        // Red sits in the low byte, so pure red is 0x0000FF and not 0xFF0000.
        EXPECT_EQ(m.Palette[1].Rgb[1], 0x0000FF);
        EXPECT_EQ(m.Palette[2].Maker[1], "Anchor");
        EXPECT_EQ(m.Palette[2].Number[1], "228");
        EXPECT_EQ(m.Palette[2].Strands[1], 2);
        EXPECT_EQ(m.Palette[2].Strands[7], 1);
        // Usage is a set of flags gathered from the records: colour 1 is met in cells, in the bead
        // and in the line, colour 2 in cells and in the knot.
        EXPECT_EQ(m.Palette[1].Usage, UsageCells | UsageBeads | UsageLines);
        EXPECT_EQ(m.Palette[2].Usage, UsageCells | UsageKnots);
        // A motif has no symbol codes: version 1 keeps 0, version 2 takes the map's
        // character for code 0, a blank without a map.
        EXPECT_EQ(m.Palette[1].Symbol, version == 1 ? 0 : 32);
    }
}

TEST_F(XStitchStudioMotif, OnlyTheQuotedIdentificationsAreRecognised) {
    // Three near misses: the quotes left out, the letter case changed, one word changed.
    for (const char* line : {"Stitch Motif V2", "\"stitch motif v2\"", "\"Studio Motif V2\""}) {
        SCOPED_TRACE(line);
        MotifFile f = SampleMotif(2);
        f.Identification = line;
        EXPECT_FALSE(ReadMotif(f));
        EXPECT_EQ(Pattern.FileFormatVersion, 0);  // nothing is written
        EXPECT_EQ(Pattern.OriginVariant, 0);
    }
}

// Column and row from 0, two colours and a type, compared exactly.
TEST_F(XStitchStudioMotif, CellRecordsFillOrSplitTheirCell) {
    // Type 0 fills the cell with the first colour. Type 1 puts the second colour in quarter 1 and
    // the first in the rest, so 4 and 6 give 4, 6, 4, 4; with a first colour of 0 the second takes
    // three quarters and quarter 2 stays empty. Type 2 works on the other diagonal: a first colour
    // of 0 leaves quarter 0 empty, a second colour of 0 leaves quarter 3 empty.
    const struct {
        MotifCell Cell;
        int X, Y;
        Cells Want;
    } cases[] = {{{0, 0, 4, 0, 0}, 1, 1, {4, 4, 4, 4}},    {{2, 1, 4, 6, 1}, 3, 2, {4, 6, 4, 4}},
                 {{2, 1, 0, 6, 2}, 3, 2, {0, 6, 6, 6}},    {{2, 1, 4, 0, 2}, 3, 2, {4, 4, 4, 0}},
                 {{2, 1, 0, 6, 1}, 3, 2, {6, 6, 0, 6}},    {{2, 1, 4, 6, 1.5}, 3, 2, {0, 0, 0, 0}},
                 {{2, 1, 4, 6, 3}, 3, 2, {0, 0, 0, 0}},    {{2, 1, 4, -6, 1}, 3, 2, {0, 0, 0, 0}},
                 {{1.5, 0.4, 5, 0, 0}, 2, 1, {5, 5, 5, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Cell.Column << " " << c.Cell.Row << " " << c.Cell.First << " "
                                        << c.Cell.Second << " " << c.Cell.Type);
        MotifFile f = Plain();
        f.Cells = {c.Cell};
        // Types 1.5 and 3 and the negative second colour must still read: they leave their cell
        // empty and do not fail the motif.
        ASSERT_TRUE(ReadMotif(f));
        // A fraction does not push a record into the next cell: column 1.5 lands in X 2 and row
        // 0.4 in Y 1.
        EXPECT_EQ(Quarters(c.X, c.Y), c.Want);
    }
}

TEST_F(XStitchStudioMotif, KnotRecordsAreBeadsWhenFlaggedTrue) {
    // Lower case without the marks is not the flag, so "true" has to give a knot.
    for (const char* flag : {"#TRUE#", "#FALSE#", "true"}) {
        SCOPED_TRACE(flag);
        MotifFile f = Plain();
        f.Knots = {{1.5, 2, 3, flag}};
        ASSERT_TRUE(ReadMotif(f));
        const bool bead = std::string(flag) == "#TRUE#";
        EXPECT_EQ(Pattern.BeadCount, bead ? 1 : 0);
        EXPECT_EQ(Pattern.KnotCount, bead ? 0 : 1);
        // Copies a bead into a KnotMark so that one comparison serves both kinds. Position 1.5, 2
        // doubles to 3, 4 in half cells.
        const KnotMark k = bead ? KnotMark{Pattern.Beads[1].X, Pattern.Beads[1].Y, Pattern.Beads[1].Colour, 0}
                                : Pattern.Knots[1];
        EXPECT_EQ((Cells{k.X, k.Y, k.Colour}), (Cells{3, 4, 3}));
        EXPECT_EQ(Pattern.Palette[3].Usage, bead ? UsageBeads : UsageKnots);
    }
}

TEST_F(XStitchStudioMotif, LineRecordsGiveBothEndsInHalfCells) {
    MotifFile f = Plain();
    f.Lines = {{1, 2, 3, 4, 5}};
    ASSERT_TRUE(ReadMotif(f));
    const BackstitchLine& b = Pattern.Backstitches[1];
    // Cells 1, 2 to 3, 4 double to 2, 4 to 6, 8; the colour is kept and the style stays 0.
    EXPECT_EQ((Cells{b.X1, b.Y1, b.X2, b.Y2, b.Colour, b.Style}), (Cells{2, 4, 6, 8, 5, 0}));
    EXPECT_EQ(Pattern.Palette[5].Usage, UsageLines);
}

// The thread code splits at its first blank; without one it is all number, and the
// empty brand makes a custom thread.
TEST_F(XStitchStudioMotif, ThreadCodesSplitAtTheirFirstBlank) {
    // Further blanks before the number are dropped, and DMC 0 becomes 310. A later blank belongs
    // to the number, as in 228 A. Quotes are removed before the split, and the number's letter
    // case is put right.
    const struct {
        const char* Code;
        const char* Brand;
        const char* Number;
    } cases[] = {{"DMC 310", "DMC", "310"},
                 {"DMC   0", "DMC", "310"},
                 {"ANC 228 a", "ANC", "228 A"},
                 {"310", "CUS", "310"},
                 {"\"DMC\" \"ecru\"", "DMC", "Ecru"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        MotifFile f = Plain(1);
        f.Colours[0].Code = c.Code;
        ASSERT_TRUE(ReadMotif(f));
        EXPECT_EQ(Pattern.Palette[1].BrandCode[1], c.Brand);
        EXPECT_EQ(Pattern.Palette[1].Number[1], c.Number);
    }
}

TEST_F(XStitchStudioMotif, OnlyVersion2TakesTheSymbolMap) {
    WriteSymbolMap({{70, 0}});
    ASSERT_TRUE(ReadMotif(SampleMotif(2)));
    EXPECT_EQ(Pattern.Palette[2].Symbol, 70);
    // Version 1 is read second on purpose: 0 shows both that the map is ignored and that the 70 of
    // the read before has not stayed in the palette.
    ASSERT_TRUE(ReadMotif(SampleMotif(1)));
    EXPECT_EQ(Pattern.Palette[2].Symbol, 0);
}

TEST_F(XStitchStudioMotif, DamagedMotifsFail) {
    // Each lambda is called on the spot, so the table holds finished motifs that differ from Plain
    // in one respect.
    const struct {
        const char* What;
        MotifFile File;
    } cases[] = {
        {"no width",
         [] {
             MotifFile f = Plain();
             f.Width = 0;
             return f;
         }()},
        {"no height",
         [] {
             MotifFile f = Plain();
             f.Height = 0;
             return f;
         }()},
        {"wider than a chart",
         [] {
             MotifFile f = Plain();
             // 4001 still fits 16 bits, so the size limit has to refuse it, not the number range.
             f.Width = 4001;
             return f;
         }()},
        {"a width beyond 16 bits",
         [] {
             MotifFile f = Plain();
             f.Width = 70000;
             return f;
         }()},
        {"a negative cell count",
         [] {
             MotifFile f = Plain();
             // The count is set apart from the records, so it can disagree with what is written.
             f.CellCount = -1;
             return f;
         }()},
        {"more cells than the file holds",
         [] {
             MotifFile f = Plain();
             f.CellCount = 1e9;
             return f;
         }()},
        {"more lines than the file holds",
         [] {
             MotifFile f = Plain();
             // 30000 is a valid 16-bit count; the read has to fail because the lines run out.
             f.LineCount = 30000;
             return f;
         }()},
        {"more colours than the file holds",
         [] {
             MotifFile f = Plain();
             f.ColourCount = 200;
             return f;
         }()},
        {"256 colours", [] { return Plain(256); }()},
        {"a cell outside the grid",
         [] {
             MotifFile f = Plain();
             // Columns count from 0, so column 4 would be X 5.
             f.Cells = {{4, 0, 1, 0, 0}};
             return f;
         }()},
        {"a negative whole-cell colour",
         [] {
             MotifFile f = Plain();
             // Unlike a negative second colour in a split cell, which leaves the cell empty, this
             // fails the whole motif.
             f.Cells = {{0, 0, -1, 0, 0}};
             return f;
         }()},
        {"a cell colour beyond 255",
         [] {
             MotifFile f = Plain();
             f.Cells = {{0, 0, 256, 0, 1}};
             return f;
         }()},
        {"a knot colour beyond 255",
         [] {
             MotifFile f = Plain();
             f.Knots = {{1, 1, 300, ""}};
             return f;
         }()},
        {"a line end beyond 16 bits",
         [] {
             MotifFile f = Plain();
             // 17000 fits 16 bits by itself, but in half cells it is 34000, above 32767.
             f.Lines = {{1, 1, 17000, 1, 1}};
             return f;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(ReadMotif(c.File));
    }
    // A cut file fails as soon as a line is missing, whatever the reading clock says.
    const std::string file = MotifBytes(SampleMotif(2));
    for (size_t cut : {size_t{20}, file.size() / 2, file.size() - 3}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(Read(ReaderOf("MOTIF"), "cut.motif", file.substr(0, cut)));
    }
}

}  // namespace
