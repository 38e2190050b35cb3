// IQP quilting paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IqpWriter.h"
#include "QuiltTestPoints.h"
#include "ScratchFolderTest.h"
#include "model/PatternModel.h"
#include "readers/quilting/Iqp.h"
#include "viewer/shell/ShellState.h"

using namespace quiltwriter;

// Builds IQP files in memory, reads each through the fixture's one helper and checks what the
// reader leaves in the global Pattern. Accepted files are checked for points, size, version and
// notes; refused ones only for the failed read. Sizes are in tenths of a millimetre and points in
// thousandths, with Y turned so that the lowest point of the file gets the largest Y.
class IqpReader : public ScratchFolderTest {
protected:
    bool ReadIqp(const std::string& bytes) { return static_cast<bool>(Read(ReaderOf("IQP"), "path.iqp", bytes)); }
};

// Pairs whose X is 11000 or 12000 are commands, so neither half may reach the path or its size.
// The two left span one inch: 25400 in points, 254 in size.
TEST_F(IqpReader, CommandPointsAreDroppedWithTheirY) {
    ASSERT_TRUE(ReadIqp(IqpForm1({{0, 0}, {11000, 5}, {1, 1}, {12000, -7}})));
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 25400}, {25400, 0}}));
    EXPECT_EQ(Pattern.QuiltPoints.UBound(), 2);
    EXPECT_EQ(Jumps(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Pattern.OriginVariant, 5);
    EXPECT_EQ(Pattern.FileFormatVersion, 1);
    EXPECT_EQ(Pattern.PatternWidth, 254);
    EXPECT_EQ(Pattern.PatternHeight, 254);
}

TEST_F(IqpReader, DesignsBeyond200MillimetresAreInTenthsOfAMillimetre) {
    struct Case {
        std::vector<IqpPoint> points;
        Integer width, height;
    } cases[] = {
        {{{0, 0}, {10, 1}}, 10, 1},            // 254 mm wide: read as 1000 x 100 tenths of a mm
        {{{0, 0}, {1, 10}}, 1, 10},            // the same for the height
        {{{0, 0}, {7, 1}}, 1778, 254},         // 177.8 mm: inches
        {{{100, 100}, {101, 101}}, 254, 254},  // far from the origin, but small
    };
    // The second point's X differs from case to case, so it tells which one failed.
    for (const Case& c : cases) {
        ASSERT_TRUE(ReadIqp(IqpForm1(c.points))) << c.points[1].X;
        EXPECT_EQ(Pattern.PatternWidth, c.width) << c.points[1].X;
        EXPECT_EQ(Pattern.PatternHeight, c.height) << c.points[1].X;
    }
    // One unit is now 0.1 mm, or 100 in points, so X 10 gives 1000 rather than 254000.
    ASSERT_TRUE(ReadIqp(IqpForm1({{0, 0}, {10, 1}})));
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 100}, {1000, 0}}));
}

// Blocks before the points are passed by their length, an empty one and one of odd length
// included. Line feeds in the notes become CR LF.
TEST_F(IqpReader, TheSecondFormPassesBlocksAndEndsWithNotes) {
    const std::string blocks = IqpBlock(3, "abcdef") + IqpBlock(0, "") + IqpBlock(9, std::string(7, '\x07'));
    ASSERT_TRUE(ReadIqp(IqpForm2({{0, 0}, {11000, 0}, {0.5f, 0.25f}}, "Feathers\nby hand\n", blocks)));
    EXPECT_EQ(Points(), (std::vector<Point>{{0, 6350}, {12700, 0}}));
    EXPECT_EQ(Pattern.Notes, "Feathers\r\nby hand\r\n");
    EXPECT_EQ(Pattern.FileFormatVersion, 2);
}

TEST_F(IqpReader, RefusedFiles) {
    const std::vector<IqpPoint> points = {{0, 0}, {1, 1}};
    // A length of -8 just undoes the block's 8-byte header: added unchecked, it would lead back to
    // the same block for ever. Valid blocks follow, so the length alone is wrong.
    std::string negativeBlock = "StitchV2" + std::string(8, '\0');
    bytes::PutLe32(negativeBlock, 3);
    bytes::PutLe32(negativeBlock, -8);
    negativeBlock += IqpForm2(points, "").substr(16);
    // The block is cut to 30 bytes, fewer than the 40 of its content.
    const std::string blockPastEnd = "StitchV2" + std::string(8, '\0') +
                                     IqpBlock(3, std::string(40, 'x')).substr(0, 30);
    const std::string form2 = IqpForm2(points, "notes");
    const std::string files[] = {
        "StitchV3" + IqpForm1(points).substr(8),
        IqpForm1(points, 3),  // more points than the file holds
        IqpForm1(points, -1),
        IqpForm1({}),                        // no point
        IqpForm1({{11000, 0}, {12000, 1}}),  // only commands
        negativeBlock,
        blockPastEnd,
        "StitchV2" + std::string(8, '\0') + IqpBlock(3, "abcd"),  // no point block
        form2.substr(0, form2.size() - 1),                        // the notes cut short
        "Stitch",
    };
    for (const std::string& f : files) EXPECT_FALSE(ReadIqp(f));
}
