// Husqvarna SHV designs: the header and its picture, Husqvarna chart colours, moves and
// long moves, threads that start at their change positions, damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignReaderTest.h"
#include "ShvWriter.h"
#include "readers/embroidery/Shv.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using ShvReader = DesignReaderTest;

// Two threads, the second starting at changeX, changeY: two stitches to (20,10), a long
// move to (20,60) and a stitch to (25,65).
ShvDesign TwoThreadDesign(int changeX, int changeY) {
    ShvDesign d;
    d.Threads = {{3, 0, 0}, {5, changeX, changeY}};
    d.Records = ShvStitch(10, 10) + ShvStitch(10, 0) + ShvLongMove(0, 50) + ShvStitch(5, 5);
    return d;
}

TEST_F(ShvReader, ReadsStitchesAndLongMovesInTheFilesDirection) {
    ASSERT_TRUE(Read(ReaderOf("SHV"), "two.shv", ShvFile(TwoThreadDesign(20, 60))));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 20);
    EXPECT_EQ(m.FileFormatVersion, 1);
    EXPECT_EQ(m.ColourCount, 2);
    EXPECT_EQ(m.PatternWidth, 15);
    EXPECT_EQ(m.PatternHeight, 55);
    // The first record is a stitch: its point takes colour 1.
    ExpectPoints({{0, 0, 1, 0}, {20, 0, 1, 0}, {20, 100, 1, 1}, {30, 110, 2, 0}});
    EXPECT_EQ(m.StitchJumpCount, 1);
    EXPECT_EQ(m.Palette[2].Usage, UsagePath);
}

// A change position met at the start of a long move gives the jump the new thread; one
// met at its end gives it to the points after the jump; one never met keeps the thread.
TEST_F(ShvReader, ThreadsStartAtTheirChangePositions) {
    const struct {
        const char* What;
        int X, Y;
        std::vector<int> Colours;
    } cases[] = {{"at the start", 20, 10, {1, 1, 2, 2}},
                 {"at the end", 20, 60, {1, 1, 1, 2}},
                 {"never met", 25, 65, {1, 1, 1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(Read(ReaderOf("SHV"), "change.shv", ShvFile(TwoThreadDesign(c.X, c.Y))));
        EXPECT_EQ(PointColours(), c.Colours);
        EXPECT_EQ(Pattern.ColourCount, 2);
    }
}

// Only the next thread's position counts: a later thread's, met first, changes nothing.
TEST_F(ShvReader, OnlyTheNextThreadsPositionIsTested) {
    ShvDesign d = TwoThreadDesign(100, 100);
    d.Threads.push_back({7, 20, 10});
    ASSERT_TRUE(Read(ReaderOf("SHV"), "third.shv", ShvFile(d)));
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(Pattern.ColourCount, 3);
}

TEST_F(ShvReader, ColoursComeFromTheHusqvarnaChart) {
    const struct {
        int Index;
        const char* Number;
        const char* Name;
        Long Rgb;
    } cases[] = {{35, "16", "Red dk", 0xA00000},
                 {29, "23", "Grey lt", 0xC0C0C0},
                 {13, "0", "Not Defined", 0xDCDCDC},
                 {0, "1", "Black", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        ShvDesign d = TwoThreadDesign(20, 60);
        d.Threads[1].ChartIndex = c.Index;
        ASSERT_TRUE(Read(ReaderOf("SHV"), "chart.shv", ShvFile(d)));
        const ColourEntry& e = Pattern.Palette[2];
        EXPECT_EQ(e.Number[1], c.Number);
        EXPECT_EQ(e.Description[1], c.Name);
        EXPECT_EQ(e.Rgb[1], c.Rgb);
        EXPECT_EQ(e.BrandCode[1], "HUS");
        EXPECT_EQ(e.LineName[1], "Husqvarna");
        EXPECT_EQ(e.Maker[1], "");
        EXPECT_EQ(e.ChartBrand[1], 253);
        EXPECT_EQ(e.ThreadKind, 254);
        EXPECT_EQ(e.MakerNumber, 254);
        EXPECT_EQ(e.Symbol, 34);
        EXPECT_EQ(e.SymbolFont, "Arial");
    }
}

// A picture 10 wide and 5 high takes 10 x 6 / 2 + 4 = 34 bytes: the file is made with an
// empty picture (4 bytes) and given the size and 30 more bytes.
TEST_F(ShvReader, ThePictureIsPassedOverByItsEvenHeight) {
    ShvDesign d = TwoThreadDesign(20, 60);
    d.PictureWidth = 0;
    d.PictureHeight = 0;
    std::string file = ShvFile(d);
    const size_t size = 86 + 1 + d.Name.size();
    file[size] = 10;
    file[size + 1] = 5;
    file.insert(size + 2, 30, '\x22');
    ASSERT_TRUE(Read(ReaderOf("SHV"), "picture.shv", file));
    EXPECT_EQ(Pattern.StitchPointCount, 4);
    EXPECT_EQ(Pattern.Palette[2].Description[1], "Yellow");
}

// The stitch data runs to the end of the file; a record cut short there adds nothing.
TEST_F(ShvReader, ARecordCutShortByTheEndAddsNothing) {
    for (const std::string& cut : {std::string("\x05", 1), ShvLongMove(30, 30).substr(0, 4)}) {
        ShvDesign d = TwoThreadDesign(20, 60);
        d.Records += cut;
        ASSERT_TRUE(Read(ReaderOf("SHV"), "cut.shv", ShvFile(d)));
        EXPECT_EQ(Pattern.StitchPointCount, 4);
    }
}

TEST_F(ShvReader, DamagedFilesFail) {
    auto file = [](void (*change)(ShvDesign&)) {
        ShvDesign d = TwoThreadDesign(20, 60);
        change(d);
        return ShvFile(d);
    };
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"signature", file([](ShvDesign& d) { d.Signature = 10437; })},
        {"colour count 0", file([](ShvDesign& d) { d.ColourCount = 0; })},
        {"more colours than the file holds", file([](ShvDesign& d) {
             d.ColourCount = 200;
             d.Records.clear();
         })},
        {"position beyond 16 bits",
         file([](ShvDesign& d) { d.Records += ShvLongMove(32767, 0) + ShvLongMove(100, 0); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(Read(ReaderOf("SHV"), "bad.shv", c.Bytes));
    }
}

}  // namespace
