// Designs of the PCS family: absolute scaled positions, jumps and colour changes, the
// record count, the four kinds, PCM colours from the side files, damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DesignReaderTest.h"
#include "PcsWriter.h"
#include "readers/embroidery/Pcs.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

using PcsReader = DesignReaderTest;

const ReaderChoice& ReadPcs = ReaderOf("PCS");
const ReaderChoice& ReadPcd = ReaderOf("PCD");
const ReaderChoice& ReadPcq = ReaderOf("PCQ");
const ReaderChoice& ReadPcm = ReaderOf("PCM");

// Raw 100, 50, 200 and 150 are 167, 83, 333 and 250 in 0.1 mm. Each thread starts with a
// colour change at the raw origin (no point): a jump and two stitches in colour 1, then a
// jump and a stitch in colour 2.
PcsDesign TwoThreadDesign() {
    PcsDesign d;
    d.Colours = {0x0000FF, 0x00FF00};
    d.Records = {PcsAt(0, 0, PcsColourChange, 0), PcsAt(100, 50, PcsJump), PcsAt(200, 50), PcsAt(200, 150),
                 PcsAt(0, 0, PcsColourChange, 1), PcsAt(100, 150),         PcsAt(100, 50)};
    return d;
}

TEST_F(PcsReader, ReadsScaledPositionsJumpsAndColourChangesWithYTurned) {
    ASSERT_TRUE(Read(ReadPcs, "two.pcs", PcsFile(TwoThreadDesign())));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.OriginVariant, 5);
    EXPECT_EQ(m.FileFormatVersion, 1);
    EXPECT_EQ(m.ColourCount, 2);
    EXPECT_EQ(m.PatternWidth, 166);
    EXPECT_EQ(m.PatternHeight, 167);
    ExpectPoints({{0, 334, 1, 1}, {332, 334, 1, 0}, {332, 0, 1, 0}, {0, 0, 2, 1}, {0, 334, 2, 0}});
    EXPECT_EQ(m.StitchJumpCount, 2);
}

TEST_F(PcsReader, ColoursComeFromTheHeaderAsCustomThreads) {
    ASSERT_TRUE(Read(ReadPcs, "two.pcs", PcsFile(TwoThreadDesign())));
    const ColourEntry& e = Pattern.Palette[2];
    EXPECT_EQ(e.Rgb[1], 0x00FF00);
    EXPECT_EQ(e.Description[1], GetLangText(0x20FF));
    EXPECT_EQ(e.BrandCode[1], "CUS");
    EXPECT_EQ(e.Number[1], "2");
    EXPECT_EQ(e.Maker[1], GetLangText(0x6110));
    EXPECT_EQ(e.ChartBrand[1], 253);
    EXPECT_EQ(e.Symbol, 34);
    EXPECT_EQ(e.Usage, UsagePath);
}

TEST_F(PcsReader, PcsPcdAndPcqGiveTheSameDesign) {
    const struct {
        ReaderChoice Reader;
        const char* Name;
        Integer Variant;
    } cases[] = {{ReadPcs, "a.pcs", 5}, {ReadPcd, "a.pcd", 13}, {ReadPcq, "a.pcq", 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Read(c.Reader, c.Name, PcsFile(TwoThreadDesign())));
        EXPECT_EQ(Pattern.OriginVariant, c.Variant);
        EXPECT_EQ(Pattern.PatternWidth, 166);
        EXPECT_EQ(Pattern.StitchPointCount, 5);
    }
}

// Raw -100 is -167 (floor of -166.6 + 0.5) and raw -40 is -67 (floor of -66.6 + 0.5).
TEST_F(PcsReader, NegativePositionsAreScaledDownward) {
    PcsDesign d;
    d.Records = {PcsAt(-100, 100, PcsJump), PcsAt(-40, 0)};
    ASSERT_TRUE(Read(ReadPcs, "neg.pcs", PcsFile(d)));
    EXPECT_EQ(Pattern.PatternWidth, 100);
    EXPECT_EQ(Pattern.PatternHeight, 167);
    ExpectPoints({{0, 0, 1, 1}, {200, 334, 1, 0}});
}

// Colour bytes 0, 2 and 1 give three colours; each change makes the next point a jump.
TEST_F(PcsReader, ColourBytesNameTheColours) {
    PcsDesign d;
    d.Records = {PcsAt(0, 0, PcsColourChange, 0), PcsAt(10, 10), PcsAt(0, 0, PcsColourChange, 2), PcsAt(20, 20),
                 PcsAt(0, 0, PcsColourChange, 1), PcsAt(30, 10)};
    ASSERT_TRUE(Read(ReadPcs, "bytes.pcs", PcsFile(d)));
    EXPECT_EQ(Pattern.ColourCount, 3);
    EXPECT_EQ(PointColours(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(Pattern.StitchJumpCount, 3);
}

// The header's record count is larger than the records in some producers' files and
// smaller in others': every whole record to the end of the file is read, whatever it says.
TEST_F(PcsReader, TheRecordCountDecidesNothing) {
    PcsDesign d;
    d.Records = {PcsAt(10, 10), PcsAt(20, 10),  PcsAt(0, 0, PcsColourChange, 1), PcsAt(20, 20), PcsAt(30, 20),
                 PcsAt(30, 30), PcsAt(500, 500)};
    struct Case {
        const char* What;
        long Count;
        std::string After;  // bytes after the last record
    } const cases[] = {
        {"the records other than colour changes", 6, ""},
        {"a count below the records", 5, ""},
        {"a count above the records", 156, ""},
        {"a count of 0", 0, ""},
        {"a half record at the end", 6, std::string(5, '\x7F')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        d.RecordCount = c.Count;
        ASSERT_TRUE(Read(ReadPcs, "count.pcs", PcsFile(d) + c.After));
        EXPECT_EQ(Pattern.StitchPointCount, 6);
        EXPECT_EQ(PointColours(), (std::vector<int>{1, 1, 2, 2, 2, 2}));
        EXPECT_EQ(Pattern.PatternWidth, 816);  // raw 10 to 500: 17 to 833
    }
}

TEST_F(PcsReader, PointsAtTheRawOriginAndColoursWithoutPoints) {
    struct Case {
        const char* What;
        std::vector<PcsRecord> Records;
        Integer Colours;
        Integer Width;
        std::vector<int> PointColours;
    };
    const Case cases[] = {
        // The origin neither adds a point nor widens the box (else the width would be 200).
        {"origin", {PcsAt(0, 0), PcsAt(60, 60), PcsAt(120, 120)}, 1, 100, {1, 1}},
        {"closing change dropped",
         {PcsAt(60, 60), PcsAt(120, 120), PcsAt(0, 0, PcsColourChange, 1)},
         1,
         100,
         {1, 1}},
        {"lower colour kept", {PcsAt(0, 0, PcsColourChange, 1), PcsAt(60, 60), PcsAt(120, 120)}, 2, 100, {2, 2}},
        // A colour change away from the origin adds its point, as a jump.
        {"change with a point",
         {PcsAt(60, 60), PcsAt(120, 120, PcsColourChange, 1), PcsAt(60, 120)},
         2,
         100,
         {1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        PcsDesign d;
        d.Records = c.Records;
        ASSERT_TRUE(Read(ReadPcs, "case.pcs", PcsFile(d)));
        EXPECT_EQ(Pattern.ColourCount, c.Colours);
        EXPECT_EQ(Pattern.PatternWidth, c.Width);
        EXPECT_EQ(PointColours(), c.PointColours);
    }
    EXPECT_EQ(Pattern.StitchPoints[2].Kind, 1);
}

TEST_F(PcsReader, DamagedFilesFail) {
    auto file = [](void (*change)(PcsDesign&)) {
        PcsDesign d = TwoThreadDesign();
        change(d);
        return PcsFile(d);
    };
    std::string notPcs = PcsFile(TwoThreadDesign());
    notPcs[0] = '3';
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"first byte", notPcs},
        {"flags byte of 128", file([](PcsDesign& d) { d.Records[2].Flags = 0x80; })},
        {"negative colour count", file([](PcsDesign& d) { d.ColourCount = -1; })},
        {"more colours than the file holds", file([](PcsDesign& d) { d.ColourCount = 100; })},
        {"colour byte 255", file([](PcsDesign& d) { d.Records[4].Colour = 255; })},
        {"raw 0x80000 overflows", file([](PcsDesign& d) { d.Records[2].X = 0x80000; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(Read(ReadPcs, "bad.pcs", c.Bytes));
        EXPECT_GE(Pattern.ColourCount, 0);
    }
}

TEST_F(PcsReader, PcmIsBigEndianWithColoursFromTheSideFile) {
    PcsDesign d = TwoThreadDesign();
    d.BigEndian = true;
    d.Colours = {7, -2};  // 16-bit values, replaced by the side file's colours
    std::string edr;
    bytes::PutLe32(edr, 0x112233);
    bytes::PutLe32(edr, 0x445566);
    Write("two.edr", edr);
    ASSERT_TRUE(Read(ReadPcm, "two.pcm", PcsFile(d)));
    EXPECT_EQ(Pattern.OriginVariant, 15);
    ExpectPoints({{0, 334, 1, 1}, {332, 334, 1, 0}, {332, 0, 1, 0}, {0, 0, 2, 1}, {0, 334, 2, 0}});
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 0x112233);
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 0x445566);
}

// The kinds of the points in list order.
std::vector<int> PointKinds() {
    std::vector<int> kinds;
    for (Long i = 1; i <= Pattern.StitchPointCount; ++i) kinds.push_back(Pattern.StitchPoints[i].Kind);
    return kinds;
}

Long JumpsOf(const std::vector<int>& kinds) {
    return static_cast<Long>(std::count(kinds.begin(), kinds.end(), 1));
}

// One producer writes each stitch of its PCM designs as a jump to the point and a plain
// record on it: in a run of such pairs the jump is sewn and the plain record adds no
// point; the first pair of the run stays a jump. Here two pairs, a real jump and a plain
// stitch. Other kinds keep their jumps.
TEST_F(PcsReader, PcmJumpAndPlainRecordOnOnePlaceIsAStitch) {
    PcsDesign d;
    d.Records = {PcsAt(0, 0, PcsColourChange),
                 PcsAt(100, 50, PcsJump),
                 PcsAt(100, 50),
                 PcsAt(200, 50, PcsJump),
                 PcsAt(200, 50),
                 PcsAt(200, 150, PcsJump),
                 PcsAt(100, 150)};
    const struct {
        ReaderChoice Reader;
        const char* Name;
        std::vector<int> Kinds;
    } cases[] = {{ReadPcm, "a.pcm", {1, 0, 1, 0}}, {ReadPcs, "a.pcs", {1, 1, 1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        d.BigEndian = std::string(c.Name) == "a.pcm";
        d.Colours = {1};
        ASSERT_TRUE(Read(c.Reader, c.Name, PcsFile(d)));
        EXPECT_EQ(PointKinds(), c.Kinds);
        EXPECT_EQ(Pattern.StitchJumpCount, JumpsOf(c.Kinds));
        EXPECT_EQ(Pattern.PatternWidth, 166);
        EXPECT_EQ(Pattern.PatternHeight, 167);
    }
    // The records as the producer writes them: the second pair is sewn, the first stays
    // the jump into the colour.
    const std::string stitchAt = std::string("\x00\x00\x7a\x76\x00\x01\x97\xd0", 8);
    const std::string nextAt = std::string("\x00\x00\xfa\x00\x00\x01\xa0\x00", 8);
    PcsDesign pcm;
    pcm.BigEndian = true;
    pcm.Colours = {1};
    pcm.Records = {PcsAt(0, 0, PcsColourChange)};
    const std::string file = PcsFile(pcm) + stitchAt + '\x04' + stitchAt + '\x00' + nextAt + '\x04' + nextAt +
                             '\x00';
    ASSERT_TRUE(Read(ReadPcm, "real.pcm", file));
    EXPECT_EQ(PointKinds(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Pattern.StitchJumpCount, 1);
    // Raw 122, 407 and 250, 416: 203, 678 and 417, 693 in 0.1 mm.
    EXPECT_EQ(Pattern.PatternWidth, 214);
    EXPECT_EQ(Pattern.PatternHeight, 15);
    EXPECT_EQ(DrawnSegments().size(), 1u);
    // The sample design written so reads as written plainly.
    ASSERT_TRUE(Read(ReadPcm, "plain.pcm", PcsFile(SamplePcsDesign(true))));
    const std::vector<DrawnSegment> plain = DrawnSegments();
    const std::vector<int> kinds = PointKinds();
    ASSERT_TRUE(Read(ReadPcm, "sewn.pcm", PcsFile(StitchesAsJumpAndPlain(SamplePcsDesign(true)))));
    EXPECT_EQ(DrawnSegments(), plain);
    EXPECT_EQ(PointKinds(), kinds);
}

// A pair (a jump record, then a plain record on its place) sews its jump only when the
// point that jump left was itself reached by a pair in the same colour: the first pair of
// a run stays a jump, after a colour change, an ordinary stitch, a real jump or at the
// start. A record at the raw origin is no position and leaves a pair a pair. A pair whose
// jump added no point sews nothing, yet a run may go on from it.
TEST_F(PcsReader, PcmWhichJumpsAreSewn) {
    auto pair = [](long x, long y) { return std::vector<PcsRecord>{PcsAt(x, y, PcsJump), PcsAt(x, y)}; };
    auto join = [](std::initializer_list<std::vector<PcsRecord>> parts) {
        std::vector<PcsRecord> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const std::vector<PcsRecord> colourChange = {PcsAt(0, 0, PcsColourChange)};
    const std::vector<PcsRecord> originJump = {PcsAt(0, 0, PcsJump)};
    struct Case {
        const char* What;
        std::vector<PcsRecord> Records;
        std::vector<int> Kinds;
    } const cases[] = {
        {"a run at the start", join({pair(100, 50), pair(200, 50), pair(300, 150)}), {1, 0, 0}},
        {"a run after a colour change",
         join({pair(100, 50), pair(200, 50), colourChange, pair(300, 150), pair(400, 150)}),
         {1, 0, 1, 0}},
        {"a run after an ordinary stitch",
         join({{PcsAt(100, 50, PcsJump), PcsAt(200, 50)}, pair(300, 150), pair(400, 150)}),
         {1, 0, 1, 0}},
        {"pairs, then a plain stitch, then a pair",
         join({pair(100, 50), pair(200, 50), {PcsAt(300, 150)}, pair(400, 150)}),
         {1, 0, 0, 1}},
        {"a real jump landing on its next plain record",
         join({{PcsAt(100, 50, PcsJump), PcsAt(200, 50)}, pair(300, 150), {PcsAt(400, 150)}}),
         {1, 0, 1, 0}},
        {"a jump in a run: the jump, then a pair on its point",
         join({pair(100, 50), pair(200, 50), {PcsAt(300, 150, PcsJump)}, pair(300, 150), pair(400, 150)}),
         {1, 0, 1, 0}},
        {"an origin jump between a jump and its plain record",
         join({pair(100, 50), {PcsAt(200, 50, PcsJump)}, originJump, {PcsAt(200, 50)}, pair(300, 150)}),
         {1, 0, 0}},
        {"an origin jump in the first pair",
         join({{PcsAt(100, 50, PcsJump)}, originJump, {PcsAt(100, 50)}, pair(200, 150)}),
         {1, 0}},
        {"an origin plain record between",
         {PcsAt(100, 50, PcsJump), PcsAt(0, 0), PcsAt(100, 50), PcsAt(200, 150)},
         {1, 0}},
        {"a pair whose jump added no point, in a run",
         join({pair(100, 50), pair(200, 50), pair(200, 50), pair(300, 150)}),
         {1, 0, 0}},
        {"a pair whose jump added no point, on a stitch",
         {PcsAt(100, 50, PcsJump), PcsAt(200, 50), PcsAt(200, 50, PcsJump), PcsAt(200, 50), PcsAt(300, 150)},
         {1, 0, 0}},
        {"a second jump record on the point",
         {PcsAt(100, 50, PcsJump), PcsAt(100, 50, PcsJump), PcsAt(100, 50), PcsAt(200, 150)},
         {1, 0}},
        {"a colour change on the point",
         {PcsAt(200, 50), PcsAt(100, 50, PcsColourChange), PcsAt(100, 50), PcsAt(200, 150)},
         {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        PcsDesign d;
        d.BigEndian = true;
        d.Records = c.Records;
        ASSERT_TRUE(Read(ReadPcm, "stays.pcm", PcsFile(d)));
        EXPECT_EQ(PointKinds(), c.Kinds);
        EXPECT_EQ(Pattern.StitchJumpCount, JumpsOf(c.Kinds));
    }
}

TEST_F(PcsReader, PcmWithoutASideFileTakesTheDefaultColours) {
    PcsDesign d = TwoThreadDesign();
    d.BigEndian = true;
    d.Colours = {7, -2};
    ASSERT_TRUE(Read(ReadPcm, "two.pcm", PcsFile(d)));
    EXPECT_EQ(Pattern.ColourCount, 2);
    EXPECT_EQ(Pattern.Palette[1].Rgb[1], 8388608);
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 32768);
}

}  // namespace
