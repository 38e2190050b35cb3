// Quilting paths in TXT files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuiltTestPoints.h"
#include "ScratchFolderTest.h"
#include "model/PatternModel.h"
#include "readers/quilting/Txt.h"
#include "viewer/shell/ShellState.h"

namespace {

std::string ProseLines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "Words on line " + std::to_string(i + 1) + "\r\n";
    return text;
}

}  // namespace

class TxtQuiltReader : public ScratchFolderTest {
protected:
    bool ReadTxt(const std::string& text) { return static_cast<bool>(Read(ReaderOf("TXT"), "path.txt", text)); }
};

TEST_F(TxtQuiltReader, CoordinatePairsMakeThePath) {
    ASSERT_TRUE(ReadTxt("\"Feather  row\n  0 0  \n0.25 -0.125\n-2 3\n"));
    // 0.25 -> 6350, -0.125 -> 3176 downward, -2 -> -50800, 3 -> -76200.
    EXPECT_EQ(Points(), (std::vector<Point>{{50800, 76200}, {57150, 79376}, {0, 0}}));
    EXPECT_EQ(Jumps(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Pattern.Notes, "\r\nFeather  row");
    EXPECT_EQ(Pattern.OriginVariant, 4);
    EXPECT_EQ(Pattern.FileFormatVersion, 1);
    EXPECT_EQ(Pattern.PatternWidth, 572);
    EXPECT_EQ(Pattern.PatternHeight, 794);
}

TEST_F(TxtQuiltReader, LinesThatAreNotPoints) {
    // Each line is ignored between two points that give the path its size.
    const char* lines[] = {
        "1.5 2.5 3.5",  // the second field "2.5 3.5" is not a decimal text
        "\"5 5",        // a note, whatever follows the quote
        "AW 5 5",      "al 5 5", "RR 5 5", "Segment 5 5", "5 5x", "1e2 5", "5",
    };
    for (const char* line : lines) {
        ASSERT_TRUE(ReadTxt(std::string("0 0\n") + line + "\n1 1\n")) << line;
        EXPECT_EQ(Points(), (std::vector<Point>{{0, 25400}, {25400, 0}})) << line;
    }
}

TEST_F(TxtQuiltReader, AFirstPointIsLookedForInTheFirst21LinesOnly) {
    EXPECT_TRUE(ReadTxt(ProseLines(20) + "0 0\n1 1\n"));
    EXPECT_EQ(Pattern.QuiltPointCount, 2);
    EXPECT_FALSE(ReadTxt(ProseLines(21) + "0 0\n1 1\n"));
    EXPECT_EQ(Pattern.QuiltPointCount, 0);
    EXPECT_FALSE(ReadTxt(ProseLines(3)));
}

TEST_F(TxtQuiltReader, RotationTurnsTheFollowingPointsClockwise) {
    // The point to the right turns to below: X is 1 as the single-precision cosine
    // of a quarter turn is about 7.55e-8, and Y 25400. RO 0 ends the rotation.
    ASSERT_TRUE(ReadTxt("RO 90\n1 0\nro 0\n-1 0\n"));
    EXPECT_EQ(Points(), (std::vector<Point>{{1 + 25400, 25400}, {0, 0}}));
}

TEST_F(TxtQuiltReader, CopiesTurnThePathAboutTheOrigin) {
    // A square of five points and three further quarter turns of points 2 to 5.
    ASSERT_TRUE(ReadTxt("CR 4\n0 0\n1 0\n1 1\n0 1\n0 0\n"));
    EXPECT_EQ(Pattern.QuiltPointCount, 17);
    EXPECT_EQ(Pattern.PatternWidth, 508);
    EXPECT_EQ(Pattern.PatternHeight, 508);
    // Point 6 is the point (1, 0) turned a quarter clockwise: straight below the origin.
    const std::vector<Point> p = Points();
    EXPECT_EQ(p[5].x, p[0].x + 1);
    EXPECT_EQ(p[5].y, p[0].y + 25400);

    // One copy or none adds nothing, and copies need three points.
    for (const char* copies : {"CR 1", "cr 0", "CR -3"}) {
        ASSERT_TRUE(ReadTxt(std::string(copies) + "\n0 0\n1 0\n1 1\n")) << copies;
        EXPECT_EQ(Pattern.QuiltPointCount, 3) << copies;
    }
    ASSERT_TRUE(ReadTxt("CR 4\n0 0\n1 1\n"));
    EXPECT_EQ(Pattern.QuiltPointCount, 2);
}

TEST_F(TxtQuiltReader, ALonePointBeforeJumpPositionLeavesThePathButNotItsBounds) {
    ASSERT_TRUE(ReadTxt("5 5\nJUMP POSITION\n0 0\n1 1\n"));
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 127000}, {25400, 101600}}));
    EXPECT_EQ(Pattern.PatternWidth, 1270);
    EXPECT_EQ(Pattern.PatternHeight, 1270);
    // With two points read, the command drops nothing.
    ASSERT_TRUE(ReadTxt("0 0\n1 1\njump position\n"));
    EXPECT_EQ(Pattern.QuiltPointCount, 2);
}

// The file is known as a path from its first point on: a failure before it tells only
// that the file is no path, one after it is the path's.
TEST_F(TxtQuiltReader, AFileIsAPathFromItsFirstPointOn) {
    const struct {
        const char* Text;
        bool Known;
    } cases[] = {
        {"CR 40000\n0 0\n1 1\n", false},  // copies beyond 16 bits, before any point
        {"0 0\nCR 40000\n1 1\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const ReadResult result = Read(ReaderOf("TXT"), "path.txt", c.Text);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Failure.Kind, FailureKind::BadValue);
        EXPECT_EQ(result.Failure.Recognised, c.Known);
    }
}

TEST_F(TxtQuiltReader, RefusedFiles) {
    std::string manyPoints;
    for (int i = 0; i < 200; ++i) manyPoints += std::to_string(i % 2) + " " + std::to_string(i) + "\n";
    const std::string files[] = {
        "0 0\n",                      // a single point: size 0
        "0 0\n5 0\n",                 // a horizontal line
        "CR 40000\n0 0\n1 0\n1 1\n",  // copies beyond 16 bits
        "0 0\n1 1\n99999999 0\n",     // beyond 32-bit micrometres
        "5 5\nJUMP POSITION\n",       // the only point dropped
        manyPoints + "CR 32767\n",    // copies beyond what a quilting path holds
    };
    for (const std::string& f : files) EXPECT_FALSE(ReadTxt(f)) << f;
}
