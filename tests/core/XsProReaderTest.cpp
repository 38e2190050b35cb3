// XS Pro charts: the version fields and their acceptance, the newer form, slot
// names and colours, shading, cells, lines, knots, beads, notes, damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolderTest.h"
#include "XsProWriter.h"
#include "readers/FormatTable.h"
#include "readers/xspro/XsPro.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace xspro;

// Checks the XS Pro reader by changing a sample chart, writing it to bytes, reading those and
// comparing the pattern or the refusal. ReadChart runs the older-form reader directly, while
// FamilyOf goes through the format table and shows how a file is recognised. Both leave their
// result in the shared Pattern, which the next read replaces. Some tests edit the chart before it
// is written; others cut or overwrite the finished bytes, where the offsets depend on the sample's
// layout. Slots, cells and objects count from 0 in the chart and from 1 in the pattern.
class XsProReader : public ScratchFolderTest {
protected:
    // Choice 1 of the XSM row is the older form, choice 0 the newer one that is recognised but not
    // read.
    ReadResult ReadChart(const XspChart& c) { return Read(ReaderOf("XSM", 1), "chart.xsp", XspFile(c)); }
    // The family the format table's row gives, as the viewer opens the file.
    Integer FamilyOf(const std::string& ext, const std::string& bytes) {
        // Several files pass through the same Pattern within one test, so it is cleared before
        // each of them.
        ResetPatternModel(Pattern);
        return ReadWithRow(Pattern, ReadSource::Memory(PathOf("chart." + ext), bytes), *FindFormatRow(ext)).Family;
    }
};

TEST_F(XsProReader, SampleChart) {
    ASSERT_TRUE(ReadChart(SampleChart()));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.FileFormatVersion, 1.33f);
    // The cast compares the word bit by bit, so words with the top bit set can be written as plain
    // hex.
    EXPECT_EQ(static_cast<uint32_t>(m.ProgramVersion), 0x147AE148u);
    // The text joins the format version, 1.33, and the build padded to three digits, 016.
    EXPECT_EQ(m.VersionText, "1.33.016");
    EXPECT_EQ(m.OriginVariant, 1);
    EXPECT_EQ(m.PatternWidth, 3);
    EXPECT_EQ(m.PatternHeight, 2);
    // Entry 0 holds the fabric colour; the threads start at 1.
    EXPECT_EQ(m.Palette[0].Rgb[1], 0xFFFFFF);
    ASSERT_EQ(m.ColourCount, 2);

    const ColourEntry& red = m.Palette[1];
    EXPECT_EQ(red.Number[1], "321");
    EXPECT_EQ(red.Description[1], "Red");
    // The low byte is red: 0x3C14DC is red DC, green 14, blue 3C.
    EXPECT_EQ(red.Rgb[1], 0x3C14DC);
    EXPECT_EQ(red.BrandCode[1], "DMC");
    EXPECT_EQ(red.Maker[1], "DMC");
    EXPECT_EQ(red.LineName[1], "DMC");
    EXPECT_EQ(red.ThreadKind, 1);
    EXPECT_EQ(red.SymbolFont, "Cross Stitch 2");
    EXPECT_EQ(red.Symbol, 33);
    EXPECT_EQ(red.Strands[1], 2);
    EXPECT_EQ(red.Usage, UsageCells | UsageLines | UsageKnots);
    EXPECT_EQ(m.Palette[2].Description[1], "Kelly Green");
    EXPECT_EQ(m.Palette[2].Usage, UsageCells | UsageLines | UsageBeads);
    // A free slot.
    EXPECT_EQ(m.Palette[3].Number[1], "#3");
    EXPECT_EQ(m.Palette[3].Description[1], "Unknown floss number");
    // Symbols are set for free slots too: slot 219 has 251, as slot 1 has 33.
    EXPECT_EQ(m.Palette[219].Symbol, 251);

    // Writes the four quarters as digits in the order top left, top right, bottom left, bottom
    // right. It works for colours 0 to 9.
    auto quarters = [&](int x, int y) {
        std::string q;
        for (int i = 0; i <= 3; ++i) q += static_cast<char>('0' + m.Grid(x, y).Quarter[i]);
        return q;
    };
    EXPECT_EQ(quarters(1, 1), "1111");
    EXPECT_EQ(quarters(2, 1), "0000");
    EXPECT_EQ(quarters(3, 1), "1221");
    EXPECT_EQ(quarters(1, 2), "2222");
    EXPECT_EQ(quarters(2, 2), "1212");  // kind 4: top 1, 2; bottom-right 5 - 3; bottom-left 1
    EXPECT_EQ(m.Grid(2, 2).QuarterFlags, 0);

    ASSERT_EQ(m.BackstitchCount, 2);
    const BackstitchLine& inCells = m.Backstitches[1];
    EXPECT_EQ(inCells.Colour, 1);
    // This line is stored in whole cells and doubled on reading, so its end at 6, 4 is the far
    // corner of the 3 by 2 chart.
    EXPECT_EQ(inCells.X2, 6);
    EXPECT_EQ(inCells.Y2, 4);
    const BackstitchLine& inHalves = m.Backstitches[2];
    EXPECT_EQ(inHalves.Colour, 2);
    // Already stored in half cells and taken as it is; the odd values could not come from doubling
    // whole cells.
    EXPECT_EQ(inHalves.X1, 1);
    EXPECT_EQ(inHalves.X2, 5);
    EXPECT_EQ(inHalves.Y2, 3);

    ASSERT_EQ(m.KnotCount, 1);
    EXPECT_EQ(m.Knots[1].X, 3);
    EXPECT_EQ(m.Knots[1].Y, 3);
    ASSERT_EQ(m.BeadCount, 1);
    EXPECT_EQ(m.Beads[1].X, 5);
    EXPECT_EQ(m.Beads[1].Y, 0);
    EXPECT_EQ(m.Beads[1].Colour, 2);
    EXPECT_EQ(m.Notes, "Stitch with two strands.\r\n");
}

// The later records are checked because they follow the part that differs in length: if the reader
// took the wrong form, the knot, the second line and the notes would be read from the wrong place.
TEST_F(XsProReader, TheShorterFormOfFormatVersionsOtherThan133) {
    ASSERT_TRUE(ReadChart(SampleChart(132)));
    EXPECT_EQ(Pattern.VersionText, "1.32.115");
    EXPECT_EQ(Pattern.KnotCount, 1);
    EXPECT_EQ(Pattern.Backstitches[2].Colour, 2);
    EXPECT_EQ(Pattern.Notes, "Stitch with two strands.\r\n");
}

// Reading and the version gate are two separate answers. With word 0x147AE148, build 16 passes
// both, builds 14 and 27 are read but not passed by the gate, and build 25 is not read at all. The
// text comes from the version byte as a number, so 120 gives 1.2, 200 gives 2 and 5 gives .05,
// each followed by a dot and the three-digit build.
TEST_F(XsProReader, VersionAcceptance) {
    struct Case {
        int versionByte;
        uint32_t word;
        int build;
        const char* text;
        Integer read;
        bool gate;  // the version gate's answer for a file read
    };
    const Case cases[] = {
        {133, 0x147AE148, 27, "1.33.027", True, false},
        {133, 0x147AE148, 25, "1.33.025", False, false},
        {133, 0x147AE148, 16, "1.33.016", True, true},
        {133, 0x147AE148, 14, "1.33.014", True, false},
        {133, 0x3D70A3D7, 8, "1.33.008", True, true},
        {133, 0x66666666, 3, "1.33.003", True, false},
        {132, 0x33333333, 115, "1.32.115", True, true},
        {133, 0x12345678, 16, "1.33.016", False, false},
        // Word 0 is read whatever the text; the gate does not know it.
        {120, 0, 5, "1.2.005", True, false},
        {130, 0, 1, "1.3.001", True, false},
        {200, 0, 0, "2.000", True, false},
        {5, 0, 100, ".05.100", True, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XspChart chart = SampleChart(c.versionByte);
        chart.Word = c.word;
        chart.Build = c.build;
        EXPECT_EQ(static_cast<bool>(ReadChart(chart)), c.read == True);
        // The version fields stay set when the file is refused.
        EXPECT_EQ(Pattern.VersionText, c.text);
        EXPECT_EQ(Pattern.FileFormatVersion, static_cast<Single>(c.versionByte * 0.01));
        EXPECT_EQ(static_cast<uint32_t>(Pattern.ProgramVersion), c.word);
        if (c.read == True) {
            // IsVersionSupported takes no argument and judges what stands in Pattern, so the
            // family has to be set before the call.
            Pattern.OriginFamily = FamilyXsProXsp;
            EXPECT_EQ(IsVersionSupported(), c.gate);
        }
    }
}

TEST_F(XsProReader, TheNewerFormIsRecognisedAndNotRead) {
    const std::string chart = XspFile(SampleChart());
    struct Case {
        const char* name;
        std::string bytes;
        Integer xsm, xsp;
    };
    // The two letters PK are enough for the newer form, while the platform mark must be complete:
    // XSPPLA is one letter short and gives no family. A negated family means recognised but not
    // read, and each extension answers with its own family.
    const Case cases[] = {
        {"zip archive", std::string("PK\x03\x04", 4), -FamilyXsProXsm, -FamilyXsProXsp},
        {"PK alone", "PK", -FamilyXsProXsm, -FamilyXsProXsp},
        {"platform form", "XSPPLAT and more", -FamilyXsProXsm, -FamilyXsProXsp},
        {"cut platform form", "XSPPLA", FamilyNone, FamilyNone},
        {"one byte", "P", FamilyNone, FamilyNone},
        {"empty", "", FamilyNone, FamilyNone},
        {"older form", chart, FamilyXsProXsm, FamilyXsProXsp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FamilyOf("XSM", c.bytes), c.xsm);
        EXPECT_EQ(FamilyOf("XSP", c.bytes), c.xsp);
        Write("chart.xsp", c.bytes);
        // From a file on disk, the newer-form choice must succeed exactly where the table gave a
        // negative family, so it refuses the older chart as well.
        EXPECT_EQ(static_cast<bool>(
                      ReadWithChoice(Pattern, ReadSource::File(PathOf("chart.xsp")), ReaderOf("XSM", 0))),
                  c.xsp < 0);
    }
    Pattern.OriginFamily = -FamilyXsProXsp;
    EXPECT_FALSE(IsVersionSupported());
}

TEST_F(XsProReader, SlotNames) {
    struct Case {
        std::string name, number, description;
    };
    // The first blank parts the number from the description, and later blanks stay in the
    // description. Ecru is found in either letter case, and 000 is turned into Blanc. The words
    // for an unused slot in several languages, like an empty name, give # and the slot number. In
    // the German one, FC is the u with two dots in the one-byte Western code page.
    const Case cases[] = {
        {"310 Black", "310", "Black"},
        {"3865 Winter White Snow", "3865", "Winter White Snow"},
        {":ECRUT", "Ecru", "Ecru"},
        {":ecrut", "Ecru", "Ecru"},
        {"000", "Blanc", "White"},
        {"blanc", "Blanc", ""},
        {"b5200", "B5200", ""},
        {"Unused", "#1", "Unknown floss number"},
        {"Unben\xFCtzt", "#1", "Unknown floss number"},
        {"Ikke i brug", "#1", "Unknown floss number"},
        {"Ubrukt", "#1", "Unknown floss number"},
        {"", "#1", "Unknown floss number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XspChart chart = SampleChart();
        chart.SlotNames[0] = c.name;
        ASSERT_TRUE(ReadChart(chart));
        EXPECT_EQ(Pattern.Palette[1].Number[1], c.number);
        EXPECT_EQ(Pattern.Palette[1].Description[1], c.description);
    }
}

TEST_F(XsProReader, ColourCountIsTheLastUsedSlotOrAHigherCellColour) {
    XspChart chart = SampleChart();
    // Index 9 is slot 10, and the free slots before it are counted too.
    chart.SlotNames[9] = "550 Violet";
    ASSERT_TRUE(ReadChart(chart));
    EXPECT_EQ(Pattern.ColourCount, 10);
    // The third colour is stored with 3 added, so 43 means colour 40. That is above the last named
    // slot, 10, and raises the count to 40; colour 30 lies below it and changes nothing.
    chart.Cells[0] = {3, 1, 2, 3 + 40, 30};
    ASSERT_TRUE(ReadChart(chart));
    EXPECT_EQ(Pattern.ColourCount, 40);
    EXPECT_EQ(Pattern.Palette[40].Usage, UsageCells);
    EXPECT_EQ(Pattern.Palette[30].Usage, UsageCells);
}

TEST_F(XsProReader, CellKinds) {
    struct Case {
        XspCell cell;
        const char* quarters;
    };
    // Kind 1 colours top left and bottom right, kind 0 top right and bottom left; 1 with 3 and 4
    // gives 3004. Kind 2 uses the first colour on one diagonal and the second on the other. Kinds
    // 3 and 254 give the quarters singly, with the bottom right stored 3 too high: 9 becomes 6,
    // and 3 becomes 0, an empty quarter. Kind 255 is an empty cell.
    const Case cases[] = {
        {{1, 7, 7}, "7777"}, {{1, 3, 4}, "3004"},       {{0, 5, 5}, "5555"},         {{0, 5, 6}, "0560"},
        {{2, 5, 6}, "5665"}, {{3, 1, 2, 3, 4}, "1240"}, {{254, 1, 2, 9, 4}, "1246"}, {{255}, "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quarters);
        XspChart chart = SampleChart();
        chart.Cells = {c.cell};
        ASSERT_TRUE(ReadChart(chart));
        std::string q;
        for (int i = 0; i <= 3; ++i) q += static_cast<char>('0' + Pattern.Grid(1, 1).Quarter[i]);
        EXPECT_EQ(q, c.quarters);
    }
}

TEST_F(XsProReader, KnotsAndBeadsOnTheNinePointsOfACell) {
    struct Case {
        int type;
        bool knot;
        Integer x, y;
    };
    // Cell 3, 4 doubles to 6, 8 in half cells, and the type adds a half cell across, down or both:
    // 24 gives 7, 8 and 26 gives 7, 9.
    const Case cases[] = {{3, true, 6, 8},  {24, true, 7, 8}, {25, true, 6, 9}, {26, true, 7, 9},
                          {4, false, 6, 8}, {5, false, 7, 8}, {6, false, 6, 9}, {7, false, 7, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        XspChart chart = SampleChart();
        // The unknown type comes first, so the mark after it is found in place only if the whole
        // unknown record was stepped over.
        chart.Objects = {{9, 3, 4, 1}, {c.type, 3, 4, 2}};  // type 9 is passed over
        ASSERT_TRUE(ReadChart(chart));
        ASSERT_EQ(Pattern.KnotCount, c.knot ? 1 : 0);
        ASSERT_EQ(Pattern.BeadCount, c.knot ? 0 : 1);
        const Integer x = c.knot ? Pattern.Knots[1].X : Pattern.Beads[1].X;
        const Integer y = c.knot ? Pattern.Knots[1].Y : Pattern.Beads[1].Y;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        // The mask leaves out the cell and line flags that colour 2 has from the sample.
        EXPECT_EQ(Pattern.Palette[2].Usage & (UsageKnots | UsageBeads), c.knot ? UsageKnots : UsageBeads);
    }
}

TEST_F(XsProReader, Shading) {
    struct Case {
        const char* name;
        int64_t stored;
        Long shown;
    };
    // The top byte is a signed percentage of black. 0x14 is 20, which leaves 80 % of 255, that is
    // 204 or CC in each channel. 0x78 is 120 and is held at full black; 0xF6 is -10 and is held at
    // white.
    const Case cases[] = {
        {"white", 0xFFFFFF, 0x000000},
        {"black at 20 %", 0x14000000, 0xCCCCCC},
        {"black above 100 %", 0x78000000, 0x000000},
        {"black at -10 %", 0xF6000000, 0xFFFFFF},
        {"a saturated red", 0x0000FF, 0x00FF00},
        {"a muted colour", 0x102030, 0xEFBFAF},
    };
    for (uint32_t word : {0xB851EB85u, 0xE147AE14u, 0x33333333u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            XspChart chart = SampleChart();
            chart.Word = word;
            chart.FabricRgb = c.stored;
            // Index 1 is slot 2, so the same value is checked both as fabric and as thread.
            chart.SlotColours[1] = c.stored;
            ASSERT_TRUE(ReadChart(chart));
            EXPECT_EQ(Pattern.Palette[0].Rgb[1], c.shown);
            EXPECT_EQ(Pattern.Palette[2].Rgb[1], c.shown);
        }
    }
    // Other versions store their colours as they are shown.
    for (auto [versionByte, word] : {std::pair{133, 0x147AE148u}, std::pair{132, 0x33333333u}}) {
        XspChart chart = SampleChart(versionByte);
        chart.Word = word;
        chart.SlotColours[1] = 0x102030;
        ASSERT_TRUE(ReadChart(chart));
        EXPECT_EQ(Pattern.Palette[2].Rgb[1], 0x102030);
    }
}

TEST_F(XsProReader, DamagedChartsFail) {
    struct Case {
        const char* name;
        void (*damage)(XspChart&);
    };
    const Case cases[] = {
        // Never a step backwards over the block of A x B.
        {"negative block", [](XspChart& c) { c.A = -1; }},
        {"block beyond 32 bits",
         [](XspChart& c) {
             // The product is 2 to the power of 30, so the block's size must not be worked out in
             // a way that can wrap to a small or negative number.
             c.A = 1 << 16;
             c.B = 1 << 14;
             c.WrittenBlock = 0;
         }},
        {"block beyond the file",
         [](XspChart& c) {
             // A million entries cause no overflow; this one has to fail against the length of the
             // file.
             c.A = 1000;
             c.B = 1000;
             c.WrittenBlock = 0;
         }},
        {"width beyond 16 bits", [](XspChart& c) { c.Width = 70000; }},
        {"width 0", [](XspChart& c) { c.Width = 0; }},
        {"negative height", [](XspChart& c) { c.Height = -2; }},
        {"height 4001", [](XspChart& c) { c.Height = 4001; }},
        {"a part stitch colour below 0", [](XspChart& c) { c.Cells[4].C = 2; }},
        {"a doubled line end beyond 16 bits", [](XspChart& c) { c.Lines[0].X2 = 20000; }},
        {"a knot beyond 16 bits", [](XspChart& c) { c.Objects[0].X = 20000; }},
        {"a bead far out", [](XspChart& c) { c.Objects[1].Y = -2000000000; }},
    };
    for (const Case& c : cases) {
        XspChart chart = SampleChart();
        c.damage(chart);
        EXPECT_FALSE(ReadChart(chart)) << c.name;
    }
}

TEST_F(XsProReader, DamagedCountsFail) {
    const std::string good = XspFile(SampleChart());
    // The object count, the line count and the note count, from the end of the file.
    const size_t notes = good.size() - 25 - 4;
    // Goes back over the bytes between objects and notes, two objects of 18 bytes and the object
    // count itself.
    const size_t objects = notes - 438 - 4 - 2 * 18 - 4;
    // Goes back over the two line records, 10 and 11 bytes long, and the line count. A change to
    // the sample's lines, objects or notes moves these offsets.
    const size_t lines = objects - (9 + 1) - (9 + 2) - 4;
    auto withCount = [&](size_t at, int64_t count) {
        std::string s = good;
        // Stores the count low byte first; -1 becomes four bytes of FF.
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
        return s;
    };
    // Writing the true counts back must change nothing. This proves that the offsets hit the
    // counts; otherwise the failures below could come from damage elsewhere.
    ASSERT_TRUE(Read(ReaderOf("XSM", 1), "chart.xsp", withCount(lines, 2)));
    ASSERT_TRUE(Read(ReaderOf("XSM", 1), "chart.xsp", withCount(objects, 2)));
    ASSERT_TRUE(Read(ReaderOf("XSM", 1), "chart.xsp", withCount(notes, 1)));
    // A negative line count fails, unlike a negative note count. Two notes are one more than the
    // file holds.
    for (auto [at, count] :
         {std::pair{lines, int64_t{-1}}, std::pair{lines, int64_t{40000}}, std::pair{objects, int64_t{40000}},
          std::pair{notes, int64_t{40000}}, std::pair{notes, int64_t{2}}})
        EXPECT_FALSE(Read(ReaderOf("XSM", 1), "chart.xsp", withCount(at, count))) << at << " " << count;
    // A negative object or note count reads nothing.
    EXPECT_TRUE(Read(ReaderOf("XSM", 1), "chart.xsp", withCount(notes, -5)));
    EXPECT_EQ(Pattern.Notes, "");
}

// A chart that ends where its note count would begin has no notes; cut one byte
// earlier, in the bytes before the count, it fails.
TEST_F(XsProReader, AChartEndingBeforeItsNoteCountHasNoNotes) {
    const XspChart c = SampleChart();
    const std::string file = XspFile(c);
    // The offset below allows for exactly one note.
    ASSERT_EQ(c.Notes.size(), 1u);
    // Takes off the note's text, its length byte and the four bytes of the count.
    const size_t countAt = file.size() - 4 - (1 + c.Notes[0].size());
    ASSERT_TRUE(Read(ReaderOf("XSM", 1), "chart.xsp", file.substr(0, countAt)));
    EXPECT_EQ(Pattern.Notes, "");
    // The empty notes must come from a chart that was really read, not from a cleared pattern.
    EXPECT_GT(Pattern.PatternWidth, 0);
    EXPECT_GT(Pattern.BackstitchCount, 0);
    EXPECT_FALSE(Read(ReaderOf("XSM", 1), "chart.xsp", file.substr(0, countAt - 1)));
}

TEST_F(XsProReader, ACutChartNeverReadsAsAnEmptySuccess) {
    const std::string bytes = XspFile(SampleChart());
    // The last cut takes one byte from the note itself. Once a count is there, its note has to be
    // complete.
    for (size_t cut : {size_t{100}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(Read(ReaderOf("XSM", 1), "chart.xsp", bytes.substr(0, cut))) << cut;
}

}  // namespace
