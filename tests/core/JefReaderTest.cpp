// Janome JEF, JEF+ and SEW designs: moves, jumps and colour changes, the record count,
// the two headers, Janome chart colours, colours beyond the listed ones, damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignReaderTest.h"
#include "JefWriter.h"
#include "base/RunError.h"
#include "readers/embroidery/Jef.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using JefReader = DesignReaderTest;

// Two threads: a first move (a jump), a stitch, a jump escape and its jump, a colour
// change and a stitch of the second thread.
JanomeDesign TwoThreadDesign() {
    return JanomeDesign{{10, 37},
                        JanomeMove(10, 20) + JanomeMove(30, 0) + JanomeEscape(2) + JanomeMove(0, -40) +
                            JanomeEscape(1) + JanomeMove(-10, 10)};
}

TEST_F(JefReader, ReadsMovesJumpsAndColourChangesWithYTurned) {
    ASSERT_TRUE(Read(ReaderOf("JEF"), "two.jef", JefFile(TwoThreadDesign())));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 7);
    EXPECT_EQ(m.IsEmbroidery, True);
    EXPECT_EQ(m.FileFormatVersion, 1);
    EXPECT_EQ(m.ColourCount, 2);
    // Needle at (10,20) J, (40,20), (40,-20) J, (30,-10) in colour 2; box 10..40 by -20..20.
    EXPECT_EQ(m.PatternWidth, 30);
    EXPECT_EQ(m.PatternHeight, 40);
    ExpectPoints({{0, 0, 1, 1}, {60, 0, 1, 0}, {60, 80, 1, 1}, {40, 60, 2, 0}});
    EXPECT_EQ(m.StitchJumpCount, 2);
    EXPECT_EQ(m.Palette[1].Usage, UsagePath);
    EXPECT_EQ(m.Palette[2].Usage, UsagePath);
}

TEST_F(JefReader, ColoursComeFromTheJanomeChartWithTheJanomeKey) {
    ASSERT_TRUE(Read(ReaderOf("JEF"), "two.jef", JefFile(TwoThreadDesign())));
    const ColourEntry& red = Pattern.Palette[1];
    EXPECT_EQ(red.Number[1], "225");
    EXPECT_EQ(red.Description[1], "Red");
    EXPECT_EQ(red.Rgb[1], 0x0000FF);
    EXPECT_EQ(red.BrandCode[1], "JAN");
    EXPECT_EQ(red.Maker[1], "Janome");
    EXPECT_EQ(red.LineName[1], "Janome");
    EXPECT_EQ(red.ChartBrand[1], 10);
    EXPECT_EQ(red.ThreadKind, 254);
    EXPECT_EQ(red.MakerNumber, 254);
    EXPECT_EQ(red.SymbolFont, "Arial");
    EXPECT_EQ(red.Symbol, 33);
    const ColourEntry& sunflower = Pattern.Palette[2];
    EXPECT_EQ(sunflower.Number[1], "239");
    EXPECT_EQ(sunflower.Description[1], "Sunflower");
    EXPECT_EQ(sunflower.Rgb[1], 0x00CCFF);
    EXPECT_EQ(sunflower.Symbol, 34);
}

TEST_F(JefReader, TheThreeHeadersGiveTheSameDesign) {
    struct Case {
        ReaderChoice Reader;
        const char* Name;
        std::string Bytes;
        Integer Variant;
    };
    const Case cases[] = {{ReaderOf("JEF"), "a.jef", JefFile(TwoThreadDesign()), 7},
                          {ReaderOf("JEF+"), "a.jef+", JefFile(TwoThreadDesign()), 9},
                          {ReaderOf("SEW"), "a.sew", SewFile(TwoThreadDesign()), 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Read(c.Reader, c.Name, c.Bytes));
        EXPECT_EQ(Pattern.OriginVariant, c.Variant);
        EXPECT_EQ(Pattern.Palette[2].Description[1], "Sunflower");
        ExpectPoints({{0, 0, 1, 1}, {60, 0, 1, 0}, {60, 80, 1, 1}, {40, 60, 2, 0}});
    }
}

// Escapes count as records: three moves and a colour change need a count of 4.
TEST_F(JefReader, TheRecordCountCountsEscapes) {
    JanomeDesign d{{1, 2}, JanomeMove(10, 10) + JanomeMove(10, 5) + JanomeEscape(1) + JanomeMove(0, 10)};
    d.RecordCount = 4;
    ASSERT_TRUE(Read(ReaderOf("JEF"), "four.jef", JefFile(d)));
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 1, 2}));
    d.RecordCount = 3;
    ASSERT_TRUE(Read(ReaderOf("JEF"), "three.jef", JefFile(d)));
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 1}));
    d.RecordCount = 5;  // more records than the file holds
    EXPECT_FALSE(Read(ReaderOf("JEF"), "five.jef", JefFile(d)));
}

// Some producers count fewer records in a JEF header than they write: when whole records
// go on past the count to an end code 0x80 0x10, they are read too. A right count, or a
// short one with no end code after it, reads as counted; SEW keeps its counts.
TEST_F(JefReader, AShortCountReadsOnToAnEndCodeThatFollows) {
    const std::string records = TwoThreadDesign().Records;  // six records, four points
    const std::string ended = records + JanomeEscape(0x10);
    struct Case {
        const char* What;
        ReaderChoice Reader;
        std::string Records;
        long Count;
        Long Points;
    } const cases[] = {
        {"the count right", ReaderOf("JEF"), ended, 7, 4},
        {"a short count, then an end code", ReaderOf("JEF"), ended, 3, 4},
        {"a short count, then an end code and more", ReaderOf("JEF"), ended + JanomeMove(50, 50), 1, 4},
        {"a short count in JEF+", ReaderOf("JEF+"), ended, 3, 4},
        {"a short count, no end code after it", ReaderOf("JEF"), records, 4, 3},
        {"a short count, the end code cut in half", ReaderOf("JEF"), records + "\x80", 4, 3},
        {"a count up to the end code, a stray one after it", ReaderOf("JEF"),
         ended + JanomeMove(50, 50) + JanomeEscape(0x10), 7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        JanomeDesign d{{10, 37}, c.Records};
        d.RecordCount = c.Count;
        ASSERT_TRUE(Read(c.Reader, "short.jef", JefFile(d)));
        EXPECT_EQ(Pattern.StitchPointCount, c.Points);
        if (c.Points == 4) ExpectPoints({{0, 0, 1, 1}, {60, 0, 1, 0}, {60, 80, 1, 1}, {40, 60, 2, 0}});
    }
    JanomeDesign sew{{10, 37}, ended};
    sew.SewCounts = {4, 0};
    ASSERT_TRUE(Read(ReaderOf("SEW"), "short.sew", SewFile(sew)));
    EXPECT_EQ(Pattern.StitchPointCount, 3);
}

// A jump escape before a move that stays on the last point: nothing is added, and the
// move still ends the pending jump, so the next move is a stitch.
TEST_F(JefReader, AMoveOntoTheLastPointEndsAPendingJump) {
    const JanomeDesign d{{1},
                         JanomeMove(10, 10) + JanomeMove(10, 0) + JanomeEscape(2) + JanomeMove(0, 0) +
                             JanomeMove(10, 0) + JanomeMove(0, 10)};
    ASSERT_TRUE(Read(ReaderOf("JEF"), "pending.jef", JefFile(d)));
    ExpectPoints({{0, 20, 1, 1}, {20, 20, 1, 0}, {40, 20, 1, 0}, {40, 0, 1, 0}});
    EXPECT_EQ(Pattern.StitchJumpCount, 1);
}

TEST_F(JefReader, ChartIndexesOutsideTheChartGiveTheDefaultThread) {
    struct Case {
        long Index;
        Integer Result;
        const char* Number;
        const char* Name;
        Long Rgb;
    };
    const Case cases[] = {{78, True, "224", "Bamboo", 0x81BEE3},
                          {0, True, "0", "Not Defined", 0xDCDCDC},
                          {79, True, "0", "Not Defined", 0xDCDCDC},
                          {255, True, "0", "Not Defined", 0xDCDCDC},
                          {256, False, "", "", 0},
                          {-1, False, "", "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        const JanomeDesign d{{c.Index}, JanomeMove(10, 10) + JanomeMove(10, 20)};
        ASSERT_EQ(static_cast<bool>(Read(ReaderOf("JEF"), "index.jef", JefFile(d))), c.Result == True);
        if (c.Result != True) continue;
        EXPECT_EQ(Pattern.Palette[1].Number[1], c.Number);
        EXPECT_EQ(Pattern.Palette[1].Description[1], c.Name);
        EXPECT_EQ(Pattern.Palette[1].Rgb[1], c.Rgb);
    }
}

// A failure names where its value starts: a colour change past the last colour a
// design holds where its record starts, in a later run of records too (5000 moves before
// it); a chart index outside the chart where the index starts.
TEST_F(JefReader, AFailureNamesWhereItsValueStarts) {
    std::string records;
    for (int i = 0; i < 5000; ++i) records += JanomeMove(1, 0);
    for (int i = 0; i < 32767; ++i) records += JanomeEscape(1);
    const std::string colours = JefFile(JanomeDesign{{10}, records});
    const JanomeDesign badIndex{{10, 300}, JanomeMove(10, 10)};
    struct Case {
        const char* What;
        ReaderChoice Reader;
        std::string Bytes;
        Integer Error;
        int64_t Offset;
    } const cases[] = {
        {"colour 32768", ReaderOf("JEF"), colours, ErrOverflow, 120 + 2 * (5000 + 32766)},
        {"JEF index 300", ReaderOf("JEF"), JefFile(badIndex), ErrSubscript, 116 + 4},
        {"SEW index 300", ReaderOf("SEW"), SewFile(badIndex), ErrSubscript, 2 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const ReadResult result = Read(c.Reader, "bad.jef", c.Bytes);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.Failure.Error, c.Error);
        EXPECT_EQ(result.Failure.Offset, c.Offset);
    }
}

// The points of colour changes the header does not list are counted as colours and
// completed as custom threads; a closing colour change adds no colour.
TEST_F(JefReader, ColourChangesBeyondTheListedColoursGiveCustomThreads) {
    const JanomeDesign d{{10},
                         JanomeMove(10, 10) + JanomeEscape(1) + JanomeMove(10, 0) + JanomeEscape(1) +
                             JanomeMove(0, 10) + JanomeEscape(1)};
    ASSERT_TRUE(Read(ReaderOf("JEF"), "extra.jef", JefFile(d)));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.ColourCount, 3);
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m.Palette[1].BrandCode[1], "JAN");
    for (Integer i = 2; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const ColourEntry& e = m.Palette[i];
        EXPECT_EQ(e.BrandCode[1], "CUS");
        EXPECT_EQ(e.Number[1], std::to_string(i));
        EXPECT_EQ(e.Maker[1], GetLangText(0x6110));
        EXPECT_EQ(e.ChartBrand[1], 253);
        EXPECT_EQ(e.ThreadKind, 254);
        EXPECT_EQ(e.Symbol, 32 + i);
    }
}

TEST_F(JefReader, WithoutTheJanomeKeyOnlyADesignWithoutListedColoursReads) {
    UseBuiltInBrandKeyOnly();
    EXPECT_FALSE(Read(ReaderOf("JEF"), "keyless.jef", JefFile(TwoThreadDesign())));
    const JanomeDesign unlisted{{}, JanomeMove(10, 10) + JanomeMove(10, 20)};
    ASSERT_TRUE(Read(ReaderOf("JEF"), "unlisted.jef", JefFile(unlisted)));
    EXPECT_EQ(Pattern.ColourCount, 1);
    EXPECT_EQ(Pattern.Palette[1].BrandCode[1], "CUS");
}

TEST_F(JefReader, DamagedHeadersFail) {
    using Change = void (*)(JanomeDesign&);
    auto jef = [](Change change) {
        JanomeDesign d = TwoThreadDesign();
        change(d);
        return JefFile(d);
    };
    auto sew = [](Change change) {
        JanomeDesign d = TwoThreadDesign();
        change(d);
        return SewFile(d);
    };
    struct Case {
        const char* What;
        ReaderChoice Reader;
        std::string Bytes;
    };
    const Case cases[] = {
        {"negative colour count", ReaderOf("JEF"), jef([](JanomeDesign& d) { d.ColourCount = -1; })},
        {"colour count beyond the palette", ReaderOf("JEF"), jef([](JanomeDesign& d) { d.ColourCount = 300; })},
        {"more colours than the file holds", ReaderOf("JEF"), jef([](JanomeDesign& d) { d.ColourCount = 60; })},
        {"record count 0", ReaderOf("JEF"), jef([](JanomeDesign& d) { d.RecordCount = 0; })},
        {"negative record count", ReaderOf("JEF"), jef([](JanomeDesign& d) { d.RecordCount = -2; })},
        {"negative stitch offset", ReaderOf("JEF"), jef([](JanomeDesign& d) { d.StitchOffset = -5; })},
        {"stitch offset past the end", ReaderOf("JEF"), jef([](JanomeDesign& d) { d.StitchOffset = 5000; })},
        {"SEW negative colour count", ReaderOf("SEW"), sew([](JanomeDesign& d) { d.ColourCount = -3; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(Read(c.Reader, "bad.jef", c.Bytes));
        EXPECT_GE(Pattern.ColourCount, 0);
    }
}

// Some producers write every per-colour count of a SEW file as 0 or as -10000: the
// records then run to their end code 0x80 0x10 or to the end of the file. So they do
// when the counts add up to more records than the file holds.
TEST_F(JefReader, SewWithoutUsableCountsReadsItsRecordsToTheirEnd) {
    const std::string records = TwoThreadDesign().Records;
    struct Case {
        const char* What;
        std::vector<int> Counts;
        std::string After;  // records after the design's
        Long Points;
    } const cases[] = {
        {"counts of 0", {0, 0}, "", 4},
        {"counts of -10000", {-10000, -10000}, "", 4},
        {"one negative count", {20, -10000}, "", 4},
        // Without the rule on negative counts, a believable sum of 4 would end the records.
        {"a negative count in a believable sum", {6, -2}, JanomeEscape(0x10) + JanomeMove(100, 100), 4},
        {"counts above the records", {100, 100}, "", 4},
        {"the end code ends the records", {0, 0}, JanomeEscape(0x10) + JanomeMove(100, 100), 4},
        {"a half record is left out", {-10000, -10000}, "\x05", 4},
        // Usable counts: an end code among the counted records does nothing.
        {"usable counts", {4, 4}, JanomeEscape(0x10) + JanomeMove(100, 100), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        JanomeDesign d = TwoThreadDesign();
        d.Records = records + c.After;
        d.SewCounts = c.Counts;
        ASSERT_TRUE(Read(ReaderOf("SEW"), "counts.sew", SewFile(d)));
        EXPECT_EQ(Pattern.StitchPointCount, c.Points);
        if (c.Points == 4) ExpectPoints({{0, 0, 1, 1}, {60, 0, 1, 0}, {60, 80, 1, 1}, {40, 60, 2, 0}});
        EXPECT_EQ(Pattern.Palette[2].Description[1], "Sunflower");
    }
}

// A SEW file of 3 colours: chart indexes at 2, 4 and 6, record counts at 50, 52 and 54.
TEST_F(JefReader, SewListsItsIndexesAndCountsAtFixedOffsets) {
    JanomeDesign d{{1, 2, 3},
                   JanomeMove(10, 10) + JanomeEscape(1) + JanomeMove(10, 0) + JanomeEscape(1) + JanomeMove(0, 10)};
    d.SewCounts = {2, 2, 1};
    const std::string file = SewFile(d);
    EXPECT_EQ(file.substr(2, 6), std::string("\1\0\2\0\3\0", 6));
    EXPECT_EQ(file.substr(50, 6), std::string("\2\0\2\0\1\0", 6));
    ASSERT_TRUE(Read(ReaderOf("SEW"), "three.sew", file));
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Pattern.Palette[1].Description[1], "Black");
    EXPECT_EQ(Pattern.Palette[2].Description[1], "White");
    EXPECT_EQ(Pattern.Palette[3].Description[1], "Yellow");
}

// Past 24 colours the count table at 50 overlaps the chart indexes: the 25th index is
// also the first colour's record count.
TEST_F(JefReader, SewCountsStayAtOffset50PastTwentyFourColours) {
    JanomeDesign d{std::vector<long>(25, 1), JanomeMove(10, 10) + JanomeMove(10, 0) + JanomeMove(0, 10)};
    d.SewCounts = std::vector<int>(25, 0);
    d.SewCounts[0] = 3;
    ASSERT_TRUE(Read(ReaderOf("SEW"), "many.sew", SewFile(d)));
    EXPECT_EQ(Pattern.StitchPointCount, 3);
    EXPECT_EQ(Pattern.Palette[25].Description[1], "Yellow");  // index 3, the count
}

}  // namespace
