// CQP and CMD quilting paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuiltTestPoints.h"
#include "ScratchFolderTest.h"
#include "model/PatternModel.h"
#include "readers/quilting/PenPlot.h"
#include "viewer/shell/ShellState.h"

class PenPlotReader : public ScratchFolderTest {
protected:
    bool ReadCqp(const std::string& text) { return static_cast<bool>(Read(ReaderOf("CQP"), "path.cqp", text)); }
};

TEST_F(PenPlotReader, PenUpPointsAreJumps) {
    ASSERT_TRUE(ReadCqp("PU\r\nX0.000 Y0.000\r\nX1.000 Y0.000\r\nPD\r\nX1.000 Y1.000\r\n"));
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 25400}, {25400, 25400}, {25400, 0}}));
    EXPECT_EQ(Jumps(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(Pattern.QuiltJumpCount, 2);
    EXPECT_EQ(Pattern.PatternWidth, 254);
    EXPECT_EQ(Pattern.PatternHeight, 254);
    EXPECT_EQ(Pattern.OriginVariant, 2);
    EXPECT_EQ(Pattern.FileFormatVersion, 1);
    EXPECT_EQ(Pattern.IsQuilting, True);
}

TEST_F(PenPlotReader, CmdFilesAreReadTheSameWay) {
    ASSERT_TRUE(Read(ReaderOf("CMD"), "path.cmd", "X0.000 Y0.000\nX0.500 Y0.250\n"));
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 6350}, {12700, 0}}));
    EXPECT_EQ(Jumps(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Pattern.OriginVariant, 3);
}

TEST_F(PenPlotReader, CommandsAreExactWholeLines) {
    // Lower case or with a blank before it, "PU" is no command: the points stay sewn.
    for (const char* penUp : {"pu", " PU", "PU "}) {
        ASSERT_TRUE(ReadCqp(std::string(penUp) + "\nX0.000 Y0.000\nX1.000 Y1.000\n")) << penUp;
        EXPECT_EQ(Jumps(), (std::vector<int>{0, 0})) << penUp;
        EXPECT_EQ(Pattern.Notes, "") << penUp;
    }
    // Repeated points are all kept.
    ASSERT_TRUE(ReadCqp("X0.000 Y0.000\nX0.000 Y0.000\nX1.000 Y1.000\n"));
    EXPECT_EQ(Pattern.QuiltPointCount, 3);
}

TEST_F(PenPlotReader, NoteBlocksGiveNotesButCommandsAndPointsStayCommands) {
    ASSERT_TRUE(
        ReadCqp("Outside the block\nPNOTE\nFeathers   \nPU\nX0.000 Y0.000\nall over.\nPD\n"
                "Second line\nENOTE\nX1.000 Y1.000\nAfter the block\n"));
    EXPECT_EQ(Pattern.Notes, " Feathers all over.\r\nSecond line");
    EXPECT_EQ(Jumps(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Pattern.QuiltJumpCount, 1);
}

TEST_F(PenPlotReader, FilesWithoutAPathAreRefused) {
    const char* files[] = {
        "Just some text\nwithout points\n",
        "X1.0 Y1.0\nX2.0 Y2.0\n",                 // not three decimals: no point lines
        "X0.000 Y0.000\nX5.000 Y0.000\n",         // a straight horizontal line
        "X0.000 Y0.000\nX99999999.000 Y1.000\n",  // beyond 32-bit micrometres
    };
    for (const char* f : files) EXPECT_FALSE(ReadCqp(f)) << f;
}

// The design's size in cells of 0.1 mm ends at 32,767 each way: a path one cell wider
// is larger than the viewer can show.
TEST_F(PenPlotReader, APathOfUpTo32767CellsOpens) {
    ASSERT_TRUE(ReadCqp("X0.000 Y0.000\nX129.004 Y1.000\n"));  // 3,276,702 micrometres
    EXPECT_EQ(Pattern.PatternWidth, 32767);
    const ReadResult wider = Read(ReaderOf("CQP"), "path.cqp", "X0.000 Y0.000\nX129.006 Y1.000\n");
    EXPECT_FALSE(wider);
    EXPECT_EQ(wider.Failure.Kind, FailureKind::BeyondView);
}
