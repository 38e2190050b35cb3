/*
 * Checks the quilting path helpers on their own and then through whole HQF texts. The frame tests
 * append points to a path over the shared Pattern, normalise it by its bounds and look at the
 * points, size and palette left in the model. The HQF tests go through the reader instead, and see
 * inches turned into micrometres with y downward from the top. Pattern outlives each test, so
 * tests that build a path by hand reset it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/PatternModel.h"
#include "QuiltTestPoints.h"
#include "ScratchFolderTest.h"
#include "readers/quilting/Hqf.h"
#include "readers/quilting/QuiltFrame.h"
#include "base/RunError.h"
#include "viewer/shell/ShellState.h"

namespace {

// Bound to the shared Pattern, so what is appended here is what Points() returns. The frame tests
// assign a fresh path before appending, since Bounds would otherwise still cover earlier points.
QuiltPath Path(Pattern);

}  // namespace

// One fixture under two names: HqfReader is an alias, so the helper tests and the file tests form
// separate suites with the same set-up.
class QuiltFrame : public ScratchFolderTest {
protected:
    bool ReadHqf(const std::string& text) { return static_cast<bool>(Read(ReaderOf("HQF"), "path.hqf", text)); }
};
using HqfReader = QuiltFrame;

TEST_F(QuiltFrame, CoordinatesRoundAfterAddingAHalf) {
    struct Case {
        double v, f;
        Long expected;
    } cases[] = {
        {0.25, 25400, 6350},                         // 6350.5 goes to the even 6350
        {0.125, 25400, 3176},                        // 3175.5 goes to the even 3176
        {0.125, -25400, -3174},                      // -3174.5 goes to the even -3174
        {1, 25400, 25400},      {0.001, 25400, 26},  // 25.4 + 0.5
        {2, 6.201171875, 13},                        // 12.40234375 + 0.5
    };
    for (const Case& c : cases) EXPECT_EQ(QuiltCoordinate(c.v, c.f), c.expected) << c.v << " * " << c.f;
    // 100000 * 25400 is 2,540,000,000, above the 32-bit limit of 2,147,483,647, so it must raise
    // an error instead of wrapping.
    EXPECT_THROW(QuiltCoordinate(100000, 25400), RunError);
}

TEST_F(QuiltFrame, NormalisingMovesThePathToTheOriginAndGivesOneBlackThread) {
    ResetPatternModel(Pattern);
    Path = QuiltPath(Pattern);
    Path.Append(-5000, 12000);
    Path.Append(20000, -3000, 1);
    Path.Append(7000, 4049);
    // The bounds are x -5000 to 20000 and y -3000 to 12000. Subtracting the lower ends puts the
    // path at the origin: (7000, 4049) becomes (12000, 7049).
    NormalizeQuiltPath(Pattern, Path.Bounds);
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 15000}, {25000, 0}, {12000, 7049}}));
    // Points count from 1, and the jump flag given to Append survives the move.
    EXPECT_EQ(Pattern.QuiltPoints[2].Jump, 1);
    EXPECT_EQ(Pattern.PatternWidth, 250);   // 25000 um
    EXPECT_EQ(Pattern.PatternHeight, 150);  // 15000 um
    // A cell is 100 um, so an inch of 25400 um holds 254 of them.
    EXPECT_EQ(Pattern.FabricCountX, 254);
    EXPECT_EQ(Pattern.FabricCountY, 254);
    EXPECT_TRUE(Pattern.Grid.IsVirtual());
    EXPECT_EQ(Pattern.Grid.UBoundX(), 250);
    EXPECT_EQ(Pattern.Grid.UBoundY(), 150);
    EXPECT_EQ(Pattern.ColourCount, 1);
    const ColourEntry& t = Pattern.Palette[1];
    EXPECT_EQ(t.BrandCode[1], "DMC");
    EXPECT_EQ(t.Maker[1], "DMC");
    EXPECT_EQ(t.LineName[1], "DMC Stranded Cotton");
    EXPECT_EQ(t.Number[1], "310");
    EXPECT_EQ(t.Description[1], "Black");
    EXPECT_EQ(t.Rgb[1], 0);
    EXPECT_EQ(t.Rgb[2], -1);
    EXPECT_EQ(t.ThreadKind, 1);
    EXPECT_EQ(t.MakerNumber, 1);
    EXPECT_EQ(t.Symbol, 33);
    EXPECT_EQ(t.SymbolFont, "Arial");
    EXPECT_EQ(t.Usage, UsagePath);
}

TEST_F(QuiltFrame, ExtentRoundsHalfUpAndFailsBeyond32767Cells) {
    struct Case {
        Long span;
        // Cells are (span + 50) / 100 rounded down: 149 gives 1, 150 gives 2. 3276749 is the last
        // span that fits; one more gives 32768, beyond a 16-bit Integer.
        Integer cells;
    } cases[] = {{49, 0}, {50, 1}, {149, 1}, {150, 2}, {3276749, 32767}};
    for (const Case& c : cases) {
        ResetPatternModel(Pattern);
        Path = QuiltPath(Pattern);
        Path.Append(0, 0);
        Path.Append(c.span, c.span);
        NormalizeQuiltPath(Pattern, Path.Bounds);
        EXPECT_EQ(Pattern.PatternWidth, c.cells) << c.span;
        EXPECT_EQ(Pattern.PatternHeight, c.cells) << c.span;
    }
    Path = QuiltPath(Pattern);
    Path.Append(0, 0);
    Path.Append(3276750, 10);
    EXPECT_THROW(NormalizeQuiltPath(Pattern, Path.Bounds), RunError);
    Path = QuiltPath(Pattern);  // no point at all
    EXPECT_THROW(NormalizeQuiltPath(Pattern, Path.Bounds), RunError);
}

TEST_F(QuiltFrame, APathHoldsAtMostMostQuiltPoints) {
    ResetPatternModel(Pattern);
    // Only the count is set, without appending that many points: NeedRoom goes by the model's
    // count, so one more point fits and two do not.
    Pattern.QuiltPointCount = MostQuiltPoints - 1;
    EXPECT_NO_THROW(Path.NeedRoom(1));
    EXPECT_THROW(Path.NeedRoom(2), RunError);
    EXPECT_THROW(Path.NeedRoom(1e300), RunError);
    Pattern.QuiltPointCount = MostQuiltPoints;
    Path = QuiltPath(Pattern);
    EXPECT_THROW(Path.Append(0, 0), RunError);
    // Clears the made-up count so that no later test finds a full path.
    ResetPatternModel(Pattern);
}

TEST_F(HqfReader, JoinedSegmentsGiveAContinuousPath) {
    ASSERT_TRUE(ReadHqf("1.000 1.000 2.000 1.000\r\n2.000 1.000 2.000 2.000\r\n"));
    // The second segment starts where the first ended, so only its end is added: three points from
    // two segments.
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 25400}, {25400, 25400}, {25400, 0}}));
    EXPECT_EQ(Pattern.PatternWidth, 254);
    EXPECT_EQ(Pattern.PatternHeight, 254);
    EXPECT_EQ(Pattern.OriginVariant, 1);
    EXPECT_EQ(Pattern.IsQuilting, True);
    EXPECT_EQ(Pattern.FileFormatVersion, 1);
    EXPECT_EQ(Pattern.QuiltJumpCount, 0);
    EXPECT_EQ(Pattern.ColourCount, 1);
}

TEST_F(HqfReader, ASegmentAwayFromTheLastEndAddsItsStart) {
    ASSERT_TRUE(ReadHqf("0.000 0.000 1.000 0.000\n0.000 1.000 1.000 1.000\n"));
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 25400}, {25400, 25400}, {0, 0}, {25400, 0}}));
    // The added start is an ordinary point: the gap between segments is not marked as a jump.
    for (Long i = 1; i <= 4; ++i) EXPECT_EQ(Pattern.QuiltPoints[i].Jump, 0);
}

TEST_F(HqfReader, FieldsAreCutAtSingleBlanks) {
    // Two blanks after x1: y1 is empty (0), x2 is 2 and y2 is "3.000 4.000" run together.
    ASSERT_TRUE(ReadHqf("1.000  2.000 3.000 4.000\n"));
    // The blank inside "3.000 4.000" is skipped and the number stops at the second full stop,
    // which gives 3.0004. The factor is negative because y is turned downward.
    Long y2 = QuiltCoordinate(3.0004, -25400);
    Long y1 = QuiltCoordinate(0, -25400);
    EXPECT_EQ(Points(), (std::vector<Point>{{0, y1 - y2}, {25400, 0}}));

    // An asterisk before a valid segment still makes a segment line; its x1 is 0.
    ASSERT_TRUE(ReadHqf("*1.000 1.000 2.000 2.000\n"));
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 25400}, {50800, 0}}));
    EXPECT_EQ(Pattern.Notes, "");
}

TEST_F(HqfReader, NoteLinesJoinIntoNotes) {
    // The first piece loses its leading blanks; a piece after a full stop starts a line.
    ASSERT_TRUE(
        ReadHqf("*   Feathers.  \n*by hand\n0.000 0.000 1.000 1.000\n*twice  \n"
                "note without asterisk\n"));
    // "by hand" follows a full stop and starts a new line, while "twice" is joined with a blank.
    // Text without an asterisk is ignored once the first line has been accepted.
    EXPECT_EQ(Pattern.Notes, "Feathers.\r\nby hand twice");
}

TEST_F(HqfReader, RefusedFiles) {
    const char* files[] = {
        "Straight lines\n1.000 1.000 2.000 1.000\n",  // first line neither note nor segment
        "* only a note\n* and another\n",             // no point
        "1.000 1.000 1.000 1.000\n",                  // one repeated point: size 0
        "0.000 0.000 5.000 0.000\n",                  // a horizontal line: height 0
        "0.000 0.000 130.000 1.000\n",                // 3.3 m wide: beyond 32767 cells
        "1.0 1.0 2.0 2.0\n",                          // not three decimals
        "1.000 1.000 2.000 2.000 x\n",                // text after the fourth number
        "99999999.000 0.000 1.000 1.000\n",           // beyond 32-bit micrometres
    };
    // Errors raised while reading, such as the overflow in the last case, must come back as a
    // failed read and not escape as exceptions.
    for (const char* f : files) EXPECT_FALSE(ReadHqf(f)) << f;
    EXPECT_FALSE(ReadHqf(""));  // empty file
}
