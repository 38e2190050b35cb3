// KSM designs: the blank header, steps and signs, the first point, colour changes and
// the jump mode, the last colour, and records cut short by the end of the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignPoints.h"
#include "ExpWriter.h"
#include "ScratchFolderTest.h"
#include "readers/embroidery/Ksm.h"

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
        EXPECT_EQ(Read(ReadKsmFile, "h.ksm", c.Header + (c.Header.size() == 512 ? records : "")), c.Result) << c.What;
        EXPECT_EQ(Pattern.OriginVariant, 4) << c.What;
    }
}

TEST_F(KsmReader, StepsSignsAndTheFirstPoint) {
    // The first record does not move and still gives a point at 0, 0; flags 0x60 with
    // bytes 3, 4 move by -4, -3; a record onto the last point adds none.
    const std::string file = KsmHeader() + KsmRecord(0, 0, 0) + std::string("\x03\x04\x60", 3) +
                             KsmRecord(0, 0, 0) + KsmRecord(9, 2, 0);
    ASSERT_EQ(Read(ReadKsmFile, "s.ksm", file), True);
    EXPECT_EQ(PointsInDesignUnits(-4, 0), (std::vector<DesignPoint>{{0, 0, 1, 0}, {-4, -3, 1, 0}, {5, -1, 1, 0}}));
    EXPECT_EQ(Pattern.PatternWidth, 9);
    EXPECT_EQ(Pattern.PatternHeight, 3);
}

TEST_F(KsmReader, ColourChangesAndJumpMode) {
    // 0x1B changes colour and turns jump mode on (its code 11), for its own point too;
    // code 8 turns it off; 0x1F changes colour and leaves it; code 7 turns it on again.
    const std::string file = KsmHeader() + KsmRecord(10, 10, 0) + KsmRecord(5, 0, 0x1B) +
                             KsmRecord(5, 0, 0x08) + KsmRecord(0, 5, 0x1F) + KsmRecord(0, 5, 0x07) +
                             KsmRecord(-3, 0, 0x00);
    ASSERT_EQ(Read(ReadKsmFile, "j.ksm", file), True);
    EXPECT_EQ(Pattern.ColourCount, 3);
    EXPECT_EQ(Pattern.StitchJumpCount, 3);
    EXPECT_EQ(PointsInDesignUnits(10, 20), (std::vector<DesignPoint>{{10, 10, 1, 0},
                                                                     {15, 10, 2, 1},
                                                                     {20, 10, 2, 0},
                                                                     {20, 15, 3, 0},
                                                                     {20, 20, 3, 1},
                                                                     {17, 20, 3, 1}}));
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
        ASSERT_EQ(Read(ReadKsmFile, "c.ksm", KsmHeader() + KsmRecord(10, 10, 0) + KsmRecord(5, -5, 0) + c.Tail), True)
            << c.What;
        EXPECT_EQ(Pattern.ColourCount, c.Colours) << c.What;
    }
}

TEST_F(KsmReader, ARecordCutShortByTheEndIsLeftOut) {
    const std::string design = KsmHeader() + KsmRecord(10, 10, 0) + KsmRecord(5, -5, 0);
    for (size_t cut : {1, 2}) {
        ASSERT_EQ(Read(ReadKsmFile, "t.ksm", design + KsmRecord(100, 100, 0).substr(0, cut)), True) << cut;
        EXPECT_EQ(Pattern.StitchPointCount, 2);
        EXPECT_EQ(Pattern.PatternWidth, 5);
    }
    // The header alone: an empty design of 10 by 10.
    ASSERT_EQ(Read(ReadKsmFile, "h.ksm", KsmHeader()), True);
    EXPECT_EQ(Pattern.PatternWidth, 10);
}

}  // namespace
