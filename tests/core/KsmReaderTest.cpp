// KSM designs: the blank header, steps and signs, the first point, colour changes and
// the jump mode, needle changes, the last colour, and records cut short by the end of
// the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignPoints.h"
#include "ExpWriter.h"
#include "ScratchFolderTest.h"
#include "base/RunError.h"
#include "readers/embroidery/Ksm.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using KsmReader = ScratchFolderTest;

TEST_F(KsmReader, BlankAndOtherHeaders) {
    const std::string records = KsmRecord(10, 10, 0) + KsmRecord(20, -5, 0);
    std::string nulAfterSpaces = KsmHeader();
    nulAfterSpaces.replace(3, 6, std::string("\0junk", 6));
    std::string textHeader = KsmHeader();
    textHeader.replace(100, 4, "KSM1");
    struct Case {
        const char* What;
        std::string Header;
        Integer Result;
    } const cases[] = {
        {"spaces", KsmHeader(), True},
        {"zero bytes", std::string(512, '\0'), True},
        {"a zero byte after leading spaces", nulAfterSpaces, True},
        {"text", textHeader, False},
        {"shorter than 512 bytes", std::string(300, ' '), False},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<bool>(
                      Read(ReaderOf("KSM"), "h.ksm", c.Header + (c.Header.size() == 512 ? records : ""))),
                  c.Result == True)
            << c.What;
        EXPECT_EQ(Pattern.OriginVariant, 4) << c.What;
    }
}

TEST_F(KsmReader, StepsSignsAndTheFirstPoint) {
    // The first record does not move and still gives a point at 0, 0; flags 0x60 with
    // bytes 3, 4 move by -4, -3; a record onto the last point adds none.
    const std::string file = KsmHeader() + KsmRecord(0, 0, 0) + std::string("\x03\x04\x60", 3) +
                             KsmRecord(0, 0, 0) + KsmRecord(9, 2, 0);
    ASSERT_TRUE(Read(ReaderOf("KSM"), "s.ksm", file));
    EXPECT_EQ(PointsInDesignUnits(-4, 0), (std::vector<DesignPoint>{{0, 0, 1, 0}, {-4, -3, 1, 0}, {5, -1, 1, 0}}));
    EXPECT_EQ(Pattern.PatternWidth, 9);
    EXPECT_EQ(Pattern.PatternHeight, 3);
}

TEST_F(KsmReader, ColourChangesAndJumpMode) {
    // 0x1B changes colour and turns jump mode on (its code 11), for its own point too;
    // code 8 turns it off; 0x1F changes colour and leaves it; code 7 turns it on again.
    const std::string file = KsmHeader() + KsmRecord(10, 10, 0) + KsmRecord(5, 0, 0x1B) + KsmRecord(5, 0, 0x08) +
                             KsmRecord(0, 5, 0x1F) + KsmRecord(0, 5, 0x07) + KsmRecord(-3, 0, 0x00);
    ASSERT_TRUE(Read(ReaderOf("KSM"), "j.ksm", file));
    EXPECT_EQ(Pattern.ColourCount, 3);
    EXPECT_EQ(Pattern.StitchJumpCount, 3);
    EXPECT_EQ(PointsInDesignUnits(10, 20), (std::vector<DesignPoint>{{10, 10, 1, 0},
                                                                     {15, 10, 2, 1},
                                                                     {20, 10, 2, 0},
                                                                     {20, 15, 3, 0},
                                                                     {20, 20, 3, 1},
                                                                     {17, 20, 3, 1}}));
}

// A needle change (flags And 0x1F from 0x0B to 0x12, 0x1D, 0x1E) turns jump mode on for
// the travel that follows; the low four bits' codes keep their meaning otherwise. Each
// case: the flags of a record that does not move, between a stitch or a jump and a move.
TEST_F(KsmReader, JumpModeAfterEachFlags) {
    const struct {
        int Flags;
        bool AfterStitch, AfterJump;  // jump mode for the move that follows
    } cases[] = {
        {0x8D, true, true},   {0x8E, true, true},   {0x8F, true, true},   {0x90, true, true},  {0x9D, true, true},
        {0x9E, true, true},   {0x0B, true, true},   {0x0C, true, true},   {0x0D, true, true},  {0x11, true, true},
        {0x12, true, true},   {0x03, true, true},   {0x07, true, true},   {0x13, true, true},  {0x1C, true, true},
        {0x08, false, false}, {0x99, false, false}, {0x18, false, false}, {0x80, false, true}, {0x14, false, true},
        {0x1F, false, true},  {0x9F, false, true},  {0x8A, false, true},  {0x15, false, true},
    };
    for (const auto& c : cases) {
        for (bool fromJump : {false, true}) {
            SCOPED_TRACE(testing::Message() << std::hex << c.Flags << (fromJump ? " after a jump" : ""));
            const std::string file = KsmHeader() + KsmRecord(10, 10, fromJump ? 0x03 : 0x08) +
                                     KsmRecord(0, 0, c.Flags) + KsmRecord(5, 5, 0x80);
            ASSERT_TRUE(Read(ReaderOf("KSM"), "f.ksm", file));
            ASSERT_EQ(Pattern.StitchPointCount, 2);
            EXPECT_EQ(Pattern.StitchPoints[2].Kind, (fromJump ? c.AfterJump : c.AfterStitch) ? 1 : 0);
        }
    }
}

// A run of records (y step, x step, flags) as one producer writes the travel between
// two motifs: after the needle change 0x8D the four 0xC0 moves are jumps, and 0x99 ends
// the travel.
TEST_F(KsmReader, TravelAfterANeedleChange) {
    const std::string run(
        "\x12\x0a\x80"
        "\x00\x00\x8d"
        "\x71\x41\xc0"
        "\x70\x41\xc0"
        "\x71\x41\xc0"
        "\x70\x41\xc0"
        "\x00\x00\x80"
        "\x00\x00\x99"
        "\x11\x0a\x80",
        27);
    ASSERT_TRUE(Read(ReaderOf("KSM"), "t.ksm", KsmHeader() + run));
    EXPECT_EQ(PointsInDesignUnits(-250, 485), (std::vector<DesignPoint>{{10, 18, 1, 0},
                                                                        {-55, 131, 1, 1},
                                                                        {-120, 243, 1, 1},
                                                                        {-185, 356, 1, 1},
                                                                        {-250, 468, 1, 1},
                                                                        {-240, 485, 1, 0}}));
    EXPECT_EQ(Pattern.StitchJumpCount, 4);
    EXPECT_EQ(Pattern.ColourCount, 1);
}

TEST_F(KsmReader, TheLastColour) {
    struct Case {
        const char* What;
        std::string Tail;
        Integer Colours;
    } const cases[] = {
        // Jumps mark their colour as used: a last colour of jumps stays.
        {"only jumps", KsmRecord(0, 0, 0x1F) + KsmRecord(7, 7, 0x03), 2},
        // A change onto the last point adds no point: the colour is dropped.
        {"no point", KsmRecord(0, 0, 0x1B), 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(
            Read(ReaderOf("KSM"), "c.ksm", KsmHeader() + KsmRecord(10, 10, 0) + KsmRecord(5, -5, 0) + c.Tail))
            << c.What;
        EXPECT_EQ(Pattern.ColourCount, c.Colours) << c.What;
    }
}

// A point in a colour past 255, the most a point's colour holds, fails naming where its
// record starts, in a later run of records too: 5000 records that do not move, then
// colour changes, the 255th of which makes colour 256.
TEST_F(KsmReader, APointPastTheLastColourNamesItsRecord) {
    std::string file = KsmHeader() + std::string(5000 * 3, '\0');
    for (int i = 0; i < 300; ++i) file += KsmRecord(1, 0, 0x1F);
    const ReadResult result = Read(ReaderOf("KSM"), "colours.ksm", file);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Failure.Error, ErrOverflow);
    EXPECT_EQ(result.Failure.Offset, 512 + 3 * (5000 + 254));
}

TEST_F(KsmReader, ARecordCutShortByTheEndIsLeftOut) {
    const std::string design = KsmHeader() + KsmRecord(10, 10, 0) + KsmRecord(5, -5, 0);
    for (size_t cut : {1, 2}) {
        ASSERT_TRUE(Read(ReaderOf("KSM"), "t.ksm", design + KsmRecord(100, 100, 0).substr(0, cut))) << cut;
        EXPECT_EQ(Pattern.StitchPointCount, 2);
        EXPECT_EQ(Pattern.PatternWidth, 5);
    }
    // The header alone: an empty design of 10 by 10.
    ASSERT_TRUE(Read(ReaderOf("KSM"), "h.ksm", KsmHeader()));
    EXPECT_EQ(Pattern.PatternWidth, 10);
}

}  // namespace
