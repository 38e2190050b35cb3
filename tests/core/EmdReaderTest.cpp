// EMD designs: the signature, the jump mode and colour changes, the count of movement
// records and counts that disagree with the file, and files it does not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignPoints.h"
#include "EmdWriter.h"
#include "ScratchFolderTest.h"
#include "readers/embroidery/Emd.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using EmdReader = ScratchFolderTest;

// A stitch; a jump escape, a zero move and a real move (the jump); two jump escapes and
// a move (one jump); 0x80 0x01 (nothing); a colour change, a stitch; a colour change
// followed by a move that adds no point.
CountedPairs Stitches() {
    CountedPairs p;
    p.Move(10, 20);
    p.Escape(EmdJumpCode);
    p.Move(0, 0);
    p.Move(30, 0);
    p.Escape(EmdJumpCode);
    p.Escape(EmdJumpCode);
    p.Move(0, -40);
    p.Escape(0x01);
    p.Move(-5, 0);
    p.Escape(EmdColourCode);
    p.Move(5, 5);
    p.Escape(EmdColourCode);
    p.Move(0, 0);
    return p;
}

// The points of Stitches().
const std::vector<DesignPoint> StitchesPoints = {
    {10, 20, 1, 0}, {40, 20, 1, 1}, {40, -20, 1, 1}, {35, -20, 1, 0}, {40, -15, 2, 0}};

TEST_F(EmdReader, JumpsColoursAndTheCount) {
    ASSERT_TRUE(Read(ReaderOf("EMD"), "d.emd", EmdFile(Stitches())));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 19);
    EXPECT_EQ(m.FileFormatVersion, 1);
    // The last colour has no point and still counts.
    EXPECT_EQ(m.ColourCount, 3);
    EXPECT_EQ(m.StitchJumpCount, 2);
    EXPECT_EQ(PointsInDesignUnits(10, 20), StitchesPoints);
    EXPECT_EQ(m.PatternWidth, 30);
    EXPECT_EQ(m.PatternHeight, 40);
    EXPECT_EQ(m.Palette[3].Rgb[1], 192);  // the third default colour
}

// The count ends the records, unless the file ends first: real files count one record
// more than they hold (their last record is 0x80 0xFD). A count of 0 reads no record: an
// empty design of 10 by 10.
TEST_F(EmdReader, TheCountOrTheEndOfTheFileEndsTheRecords) {
    const CountedPairs p = Stitches();
    CountedPairs closed = p;
    closed.Escape(0xFD);
    struct Case {
        const char* What;
        std::string File;
        Long Points;
        Integer Colours;
    } const cases[] = {
        {"a count of 5", EmdFile(p, 5), 4, 1},
        {"a count of 0", EmdFile(p, 0), 0, 1},
        {"one record more than the file holds", EmdFile(closed, p.Moves + 1), 5, 3},
        {"a negative count", EmdFile(p, -5), 5, 3},
        {"a huge count", EmdFile(p, 0x7FFFFFFF), 5, 3},
        {"a half record at the end", EmdFile(p, p.Moves + 1) + "\x10", 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Read(ReaderOf("EMD"), "count.emd", c.File));
        EXPECT_EQ(Pattern.StitchPointCount, c.Points);
        EXPECT_EQ(Pattern.ColourCount, c.Colours);
        if (c.Points == 5) {
            EXPECT_EQ(PointsInDesignUnits(10, 20), StitchesPoints);
        }
        if (c.Points == 0) {
            EXPECT_EQ(Pattern.PatternWidth, 10);
        }
    }
}

// The last record of the file is read whatever the count says, and here it is a stitch.
TEST_F(EmdReader, ALastRecordThatIsAStitch) {
    CountedPairs p = Stitches();
    p.Move(-10, 5);
    std::vector<DesignPoint> points = StitchesPoints;
    points.push_back({30, -10, 3, 0});
    for (long count : {p.Moves, p.Moves + 1, -1L}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(Read(ReaderOf("EMD"), "last.emd", EmdFile(p, count)));
        EXPECT_EQ(PointsInDesignUnits(10, 20), points);
    }
}

TEST_F(EmdReader, FilesItDoesNotRead) {
    const CountedPairs p = Stitches();
    struct Case {
        const char* What;
        std::string File;
    } const cases[] = {
        {"another signature", EmdFile(p, std::nullopt, "JEMS")},
        {"the header cut short", EmdFile(p).substr(0, 40)},
        {"two movement records", EmdFile(p, 2)},  // one point: no size
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Read(ReaderOf("EMD"), "x.emd", c.File)) << c.What;
        EXPECT_EQ(Pattern.OriginVariant, 19) << c.What;
    }
}

}  // namespace
