// PSF designs: the thread table, the colour list taken at colour changes, the stitch
// record codes, and damaged tables and counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DesignReaderTest.h"
#include "PsfWriter.h"
#include "readers/embroidery/Psf.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using PsfReader = DesignReaderTest;

std::string Raw(int flags, int y, int x) {
    return {static_cast<char>(flags), static_cast<char>(y), static_cast<char>(x)};
}

// Three threads; the colour list takes thread 2, keeps it (0), then takes thread 1.
PsfDesign SmallDesign() {
    PsfDesign d;
    d.Threads = {{"Gold", 230, 180, 40}, {"Unknown", 1, 2, 3}, {std::string("  Red\0xx", 8), 200, 0, 0}};
    d.ColourList = {2, 0, 1};
    d.Records = PsfRecord(PsfStitch, 0, 0)       // on the start point: the first point
                + PsfRecord(PsfStitch, 30, 40)   // (30, 40)
                + Raw(0xE0, 10, 20)              // a stitch with both steps negated: (10, 30)
                + PsfRecord(PsfJump, 50, 0)      // (60, 30)
                + PsfRecord(PsfColourChange)     // thread 2
                + PsfRecord(PsfStitch, 0, -30)   // (60, 0)
                + Raw(0x90, 50, 50)              // another code: nothing
                + PsfRecord(PsfColourChange)     // entry 0: thread 2 stays
                + PsfRecord(PsfStitch, -60, 0)   // (0, 0)
                + PsfRecord(PsfColourChange)     // thread 1
                + PsfRecord(PsfStitch, 10, 10);  // (10, 10)
    return d;
}

TEST_F(PsfReader, ReadsStitchesThreadsAndColourChanges) {
    ASSERT_TRUE(Read(ReaderOf("PSF"), "small.psf", PsfFile(SmallDesign())));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 21);
    EXPECT_EQ(m.FileFormatVersion, 1);
    EXPECT_EQ(m.IsEmbroidery, True);
    EXPECT_EQ(m.ColourCount, 3);
    EXPECT_EQ(m.PatternWidth, 60);
    EXPECT_EQ(m.PatternHeight, 40);
    EXPECT_EQ(m.StitchJumpCount, 1);
    // Half-cell units, y turned downward from the top at y = 40.
    ExpectPoints({{0, 80, 1, 0},
                  {60, 0, 1, 0},
                  {20, 20, 1, 0},
                  {120, 20, 1, 1},
                  {120, 80, 2, 0},
                  {0, 80, 2, 0},
                  {20, 60, 1, 0}});
    EXPECT_EQ(m.Palette[1].Usage, UsagePath);
    EXPECT_EQ(m.Palette[2].Usage, UsagePath);
    EXPECT_EQ(m.Palette[3].Usage, 0);

    const ColourEntry& gold = m.Palette[1];
    EXPECT_EQ(gold.Description[1], "Gold");
    EXPECT_EQ(gold.Rgb[1], 230 + 256 * 180 + 65536 * 40);
    EXPECT_EQ(gold.Maker[1], GetLangText(0x20FF));
    EXPECT_EQ(gold.LineName[1], gold.Maker[1]);
    EXPECT_EQ(gold.ChartBrand[1], 253);
    EXPECT_EQ(gold.ThreadKind, 254);
    EXPECT_EQ(gold.MakerNumber, 254);
    EXPECT_EQ(gold.SymbolFont, "Arial");
    EXPECT_EQ(gold.Symbol, 33);
    EXPECT_EQ(m.Palette[2].Description[1], "");  // "Unknown"
    EXPECT_EQ(m.Palette[3].Description[1], "Red");
    for (Integer i = 1; i <= 3; ++i) {
        EXPECT_EQ(m.Palette[i].BrandCode[1], "CUS");
        EXPECT_EQ(m.Palette[i].Number[1], std::to_string(i));
    }
}

TEST_F(PsfReader, TheSampleDesignOpens) {
    ASSERT_TRUE(Read(ReaderOf("PSF"), "sample.psf", PsfFile(SamplePsfDesign())));
    EXPECT_EQ(Pattern.ColourCount, 3);
    EXPECT_GT(Pattern.StitchPointCount, 200);
    EXPECT_EQ(PointColours().back(), 3);
    EXPECT_EQ(Pattern.Palette[3].Description[1], "");
}

TEST_F(PsfReader, DamagedTablesAndCountsFail) {
    struct Case {
        const char* What;
        PsfDesign Design;
    };
    auto with = [](auto change) {
        PsfDesign d = SmallDesign();
        change(d);
        return d;
    };
    const Case cases[] = {
        {"other signature", with([](PsfDesign& d) { d.Signature = "V9.98"; })},
        {"more threads than the palette holds", with([](PsfDesign& d) { d.ThreadCount = 256; })},
        {"a negative thread count", with([](PsfDesign& d) { d.ThreadCount = 0xFFFF; })},
        {"more threads than the file holds", with([](PsfDesign& d) { d.ThreadCount = 4; })},
        {"a colour list without entries", with([](PsfDesign& d) { d.ColourListCount = 0; })},
        {"a negative colour-list count", with([](PsfDesign& d) { d.ColourListCount = 0x80000000L; })},
        {"a colour list beyond the file", with([](PsfDesign& d) { d.ColourListCount = 100000; })},
        {"more colour changes than list entries", with([](PsfDesign& d) {
             d.ColourList = {2, 0};
         })},
        {"more stitch records than the file holds", with([](PsfDesign& d) { d.StitchCount = 1000000; })},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Read(ReaderOf("PSF"), "bad.psf", PsfFile(c.Design))) << c.What;
    }
    // A list entry beyond the table that no colour change takes does no harm.
    EXPECT_TRUE(
        Read(ReaderOf("PSF"), "spare.psf", PsfFile(with([](PsfDesign& d) { d.ColourList.push_back(9); }))));
}

// A colour-list thread beyond the thread table is taken all the same: its points keep
// their own colour, whose entry stays an unknown custom thread, and the colours count it.
TEST_F(PsfReader, ThreadsBeyondTheTableStayUnknown) {
    struct Case {
        std::vector<int> ColourList;
        std::vector<int> PointColours;
        Integer Beyond;  // the thread beyond the table
    } const cases[] = {
        {{2, 5, 1}, {1, 1, 1, 1, 2, 5, 1}, 5},
        {{2, 4, 0}, {1, 1, 1, 1, 2, 4, 4}, 4},
        {{2, 255, 1}, {1, 1, 1, 1, 2, 255, 1}, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Beyond);
        PsfDesign d = SmallDesign();
        d.ColourList = c.ColourList;
        ASSERT_TRUE(Read(ReaderOf("PSF"), "beyond.psf", PsfFile(d)));
        EXPECT_EQ(PointColours(), c.PointColours);
        EXPECT_EQ(Pattern.ColourCount, c.Beyond);
        EXPECT_EQ(Pattern.PatternWidth, 60);
        const ColourEntry& e = Pattern.Palette[c.Beyond];
        EXPECT_EQ(e.BrandCode[1], "CUS");
        EXPECT_EQ(e.Number[1], std::to_string(c.Beyond));
        EXPECT_EQ(e.Maker[1], GetLangText(0x6110));
        EXPECT_EQ(e.Rgb[1], 0);
        EXPECT_EQ(e.Usage, UsagePath);
        EXPECT_EQ(e.Symbol, std::min(c.Beyond + 32, 255));
        // The table's own threads keep their names.
        EXPECT_EQ(Pattern.Palette[1].Description[1], "Gold");
        EXPECT_EQ(Pattern.Palette[1].Maker[1], GetLangText(0x20FF));
    }
}

TEST_F(PsfReader, ANegativeStitchCountReadsNoRecords) {
    PsfDesign d = SmallDesign();
    d.StitchCount = 0xFFFFFFFFL;
    ASSERT_TRUE(Read(ReaderOf("PSF"), "none.psf", PsfFile(d)));
    EXPECT_EQ(Pattern.StitchPointCount, 0);
    EXPECT_EQ(Pattern.PatternWidth, 10);  // the box never moved
}

}  // namespace
