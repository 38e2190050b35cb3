// QLI quilting paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "QuiltTestPoints.h"
#include "ScratchFolderTest.h"
#include "model/PatternModel.h"
#include "readers/quilting/Qli.h"
#include "viewer/shell/ShellState.h"

namespace {

constexpr double Pi = 3.14159265358979;

// Point i (from 1) as an offset from point 1, in thousandths of an inch, y upward.
std::pair<double, double> OffsetFromFirst(int i) {
    const std::vector<Point> p = Points();
    return {(p[i - 1].x - p[0].x) / 25.4, -(p[i - 1].y - p[0].y) / 25.4};
}

}  // namespace

class QliReader : public ScratchFolderTest {
protected:
    bool ReadQli(const std::string& commands) {
        return static_cast<bool>(Read(ReaderOf("QLI"), "path.qli", "#CAD2DMC\r\n" + commands));
    }
};

TEST_F(QliReader, VerticesMakeThePath) {
    ASSERT_TRUE(ReadQli("VP 0,0\r\n  vp 1000,500  \r\nVP 250,1000\r\n"));
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 25400}, {25400, 12700}, {6350, 0}}));
    EXPECT_EQ(Pattern.OriginVariant, 6);
    EXPECT_EQ(Pattern.FileFormatVersion, 1);
    EXPECT_EQ(Pattern.QuiltJumpCount, 0);
}

TEST_F(QliReader, AnArcIsChordsFromItsStartToItsEnd) {
    // Radius 1000 (25.4 mm) gives chords of at most 10 degrees: a quarter turn is
    // ten chords of 9 degrees, the start emitted once more, then the end. A
    // negative sweep turns the other way.
    for (int sweep : {90, -90}) {
        ASSERT_TRUE(ReadQli("VP 1000,0\r\nCR 1000,0," + std::to_string(sweep) + "\r\n")) << sweep;
        ASSERT_EQ(Pattern.QuiltPointCount, 12) << sweep;
        EXPECT_EQ(Points()[0], Points()[1]);
        for (int j = 0; j <= 10; ++j) {
            const double angle = j * sweep / 10.0 * Pi / 180;
            const auto [dx, dy] = OffsetFromFirst(j + 2);
            EXPECT_NEAR(dx, 1000 * std::cos(angle) - 1000, 0.1) << sweep << " " << j;
            EXPECT_NEAR(dy, 1000 * std::sin(angle), 0.1) << sweep << " " << j;
        }
    }
    // A sweep below the chord angle is one chord: its end alone.
    ASSERT_TRUE(ReadQli("VP 1000,0\r\nCR 1000,0,5\r\n"));
    ASSERT_EQ(Pattern.QuiltPointCount, 2);
    const auto [dx, dy] = OffsetFromFirst(2);
    EXPECT_NEAR(dx, 1000 * std::cos(5 * Pi / 180) - 1000, 0.1);
    EXPECT_NEAR(dy, 1000 * std::sin(5 * Pi / 180), 0.1);
}

TEST_F(QliReader, TheLargerTheRadiusTheSmallerTheChords) {
    struct Case {
        const char* arc;
        Long points;  // with the vertex before the arc
    } cases[] = {
        {"CR 100,0,90", 7},      // 2.54 mm: 20 degrees, 4 chords + 1
        {"CR 1000,0,90", 12},    // 25.4 mm: 10 degrees
        {"CR 10000,0,90", 21},   // 254 mm: 5 degrees
        {"CR 100000,0,90", 39},  // 2.54 m: 2.5 degrees
        {"CR 1000,0,360", 39},   // a whole turn: 36 chords + 1
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ReadQli(std::string("VP 0,0\r\n") + c.arc + "\r\n")) << c.arc;
        EXPECT_EQ(Pattern.QuiltPointCount, c.points) << c.arc;
    }
}

TEST_F(QliReader, VeMovesTheOriginToTheNeedle) {
    ASSERT_TRUE(ReadQli("VP 1000,0\r\nVE\r\nVP 1000,1000\r\n"));
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 25400}, {0, 25400}, {25400, 0}}));
}

TEST_F(QliReader, NeedleOffMakesJumpsArcsIncluded) {
    ASSERT_TRUE(ReadQli("NO NEEDLE OFF\r\nVP 0,0\r\nCR 1000,180,5\r\nno needle on\r\nVP 0,1000\r\n"));
    EXPECT_EQ(Jumps(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(Pattern.QuiltJumpCount, 2);
}

TEST_F(QliReader, InfoLinesGiveNotes) {
    ASSERT_TRUE(ReadQli("NO INFO   Sample loops\r\nno info2\r\nVP 0,0\r\nVP 1000,1000\r\n"));
    EXPECT_EQ(Pattern.Notes, "\r\nSample loops\r\n2");
}

TEST_F(QliReader, RefusedFiles) {
    EXPECT_FALSE(Read(ReaderOf("QLI"), "path.qli", "#cad2dmc\r\nVP 0,0\r\nVP 1000,1000\r\n"));
    EXPECT_FALSE(Read(ReaderOf("QLI"), "path.qli", "#CAD2DMC \r\nVP 0,0\r\nVP 1000,1000\r\n"));
    const char* lines[] = {
        "VP 1000",    // a vertex without its comma
        "CR 1000,0",  // an arc without its second comma
        "CR 0,0,90",  // no radius
        "CR -5,0,90",
        "CR 0.1,0,90",        // 0.00254 mm: below the smallest radius
        "CR 200000000,0,90",  // 5 km: beyond the largest radius
        "CR 1,0,1e9",         // fifty million chords: beyond what a path holds
    };
    for (const char* line : lines)
        EXPECT_FALSE(ReadQli(std::string("VP 0,0\r\nVP 1000,1000\r\n") + line + "\r\n")) << line;
    EXPECT_FALSE(ReadQli("NO INFO only a note\r\n"));
}
