// SSD and MQR quilting paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MqrWriter.h"
#include "QuiltTestPoints.h"
#include "ScratchFolderTest.h"
#include "model/PatternModel.h"
#include "readers/quilting/Mqr.h"
#include "readers/quilting/Ssd.h"
#include "viewer/shell/ShellState.h"

using namespace quiltwriter;

class SsdReader : public ScratchFolderTest {
protected:
    bool ReadSsd(const std::string& text) { return static_cast<bool>(Read(ReaderOf("SSD"), "path.ssd", text)); }
};

TEST_F(SsdReader, ThePointSectionIsThePath) {
    ASSERT_TRUE(ReadSsd(":NAME\r\nFeathers\r\n:POINTSEQUENCE\r\n0 0\r\n1 1\r\n:END\r\n"));
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 25400}, {25400, 0}}));
    EXPECT_EQ(Jumps(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Pattern.PatternWidth, 254);
    EXPECT_EQ(Pattern.PatternHeight, 254);
    EXPECT_EQ(Pattern.OriginVariant, 7);
    EXPECT_EQ(Pattern.FileFormatVersion, 1);
    EXPECT_EQ(Pattern.Notes, "");
}

TEST_F(SsdReader, CommentSectionsGiveNotesInFileOrder) {
    ASSERT_TRUE(
        ReadSsd(":COMMENT\nFirst\n:POINTSEQUENCE\n0.25 0\n-1 0.125\n:COMMENT\nSecond\n"
                ":END\nnot a note\n"));
    EXPECT_EQ(Pattern.Notes, "\r\nFirst\r\nSecond");
    // 0.25 -> 6350, -1 -> -25400, 0.125 -> -3174 (y upward).
    EXPECT_EQ(Points(), (std::vector<Point>{{31750, 3174}, {0, 0}}));
}

TEST_F(SsdReader, RefusedFiles) {
    const char* files[] = {
        "NAME\n:POINTSEQUENCE\n0 0\n1 1\n",  // the first line does not begin with ":"
        ":POINTSEQUENCE\n0 0\n\n1 1\n",      // an empty line among the points
        ":POINTSEQUENCE\n0 0\n1 1\n:end\n",  // a section line in lower case is a point line
        ":NAME\n0 0\n1 1\n",                 // no point section
        ":POINTSEQUENCE\n:END\n",            // an empty one
    };
    for (const char* f : files) EXPECT_FALSE(ReadSsd(f)) << f;
}

class MqrReader : public ScratchFolderTest {
protected:
    bool ReadMqr(const std::string& bytes) { return static_cast<bool>(Read(ReaderOf("MQR"), "path.mqr", bytes)); }
};

TEST_F(MqrReader, PointsAre24BitUnitsAndFlagsMakeTheNextMoveAJump) {
    // x 256 units with a flag in the top byte; y -1 unit (all 24 low bits set).
    const std::vector<MqrPoint> points = {{0x01000100u, 0x00FFFFFFu},
                                          {MqrWord(0), MqrWord(0, 0xFF)},
                                          {MqrWord(0), MqrWord(-4096)}};
    ASSERT_TRUE(ReadMqr(MqrFile(points)));
    // 256 x 6.201171875 + 0.5 = 1588; 6.201171875 + 0.5 rounds to 7; 4096 units are an inch.
    EXPECT_EQ(Points(), (std::vector<Point>{{1588, 7}, {0, 0}, {0, 25400}}));
    EXPECT_EQ(Jumps(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Pattern.QuiltJumpCount, 0);
    EXPECT_EQ(Pattern.OriginVariant, 9);
    EXPECT_EQ(Pattern.FileFormatVersion, 1);
    EXPECT_EQ(Pattern.PatternWidth, 16);
    EXPECT_EQ(Pattern.PatternHeight, 254);
}

TEST_F(MqrReader, FurtherHeaderBytesAreSkipped) {
    const std::vector<MqrPoint> points = {{MqrWord(0), MqrWord(0)}, {MqrWord(4096), MqrWord(4096)}};
    ASSERT_TRUE(ReadMqr(MqrFile(points, 20)));
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 25400}, {25400, 0}}));
}

TEST_F(MqrReader, RefusedFiles) {
    const std::vector<MqrPoint> points = {{MqrWord(0), MqrWord(0)}, {MqrWord(4096), MqrWord(4096)}};
    std::string wrongTag = MqrFile(points);
    wrongTag[4] = ',';
    std::string headerPastEnd = MqrFile(points);
    headerPastEnd[8] = 100;
    const std::string files[] = {
        wrongTag,
        MqrFile(points, -8),  // a negative header length
        headerPastEnd,
        MqrFile(points, 0, 3),   // more points than the file holds
        MqrFile(points, 0, -2),  // a negative count (written as is)
        MqrFile({}),             // no point
        MqrFile(points).substr(0, 20),
    };
    for (const std::string& f : files) EXPECT_FALSE(ReadMqr(f));
}
