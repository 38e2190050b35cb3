/*
 * Writes pattern models to UXS bytes, reads those bytes back through the registered reader and
 * compares the result with what was written. The global Pattern serves as both source and
 * destination: a test fills it, copies it into a Snapshot where it needs the old content later,
 * and then the read replaces it. Round trips cover charts, embroidery designs and quilting paths
 * in several format versions, with the expected values adjusted where an older layout stores less.
 * The remaining tests alter the version, the counts, the lengths or single bytes, and check that
 * the reader refuses the file or still accepts it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolderTest.h"
#include "UxsWriter.h"
#include "model/PatternModel.h"
#include "readers/exchange/Uxs.h"
#include "viewer/shell/ShellState.h"

using namespace uxs_test;

namespace {

// A copy of the model's content, to compare after a read.
struct Snapshot {
    // A full copy rather than a reference, because the read under test overwrites Pattern; a
    // reference would compare the result with itself.
    PatternModel m;
    // Copies Pattern as it stands at this moment, so construct it after the last change to the
    // model and before the read.
    Snapshot() : m(Pattern) {}
};

// Here a is the entry read back, e the one written and i its palette index for the failure trace.
// With wide false the layout has no room for some fields, and those must come back as 0 whatever e
// holds.
void ExpectSameColour(const ColourEntry& a, const ColourEntry& e, bool wide, int i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.SourceFlag, e.SourceFlag);
    for (int s = 1; s <= 2; ++s) {
        EXPECT_EQ(a.BrandCode[s], e.BrandCode[s]);
        EXPECT_EQ(a.Maker[s], e.Maker[s]);
        EXPECT_EQ(a.LineName[s], e.LineName[s]);
        EXPECT_EQ(a.Rgb[s], e.Rgb[s]);
        EXPECT_EQ(a.Number[s], e.Number[s]);
        EXPECT_EQ(a.Description[s], e.Description[s]);
        EXPECT_EQ(a.BlendBytes[s], wide ? e.BlendBytes[s] : 0);
    }
    EXPECT_EQ(a.ChartBrand[1], e.ChartBrand[1]);
    // The first chart brand is expected back in every layout tested, the second only in the wide
    // ones; at 10300, for example, it must read as 0.
    EXPECT_EQ(a.ChartBrand[2], wide ? e.ChartBrand[2] : 0);
    EXPECT_EQ(a.ThreadKind, e.ThreadKind);
    EXPECT_EQ(a.MakerNumber, e.MakerNumber);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(a.Strands[k], e.Strands[k]);
    EXPECT_EQ(a.Symbol, e.Symbol);
    EXPECT_EQ(a.AltSymbol, e.AltSymbol);
    EXPECT_EQ(a.SymbolFont, e.SymbolFont);
    EXPECT_EQ(a.LineStyle, e.LineStyle);
    EXPECT_EQ(a.LineStyle2, e.LineStyle2);
    EXPECT_EQ(a.Usage, e.Usage);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(a.DisplayColours[k], e.DisplayColours[k]);
}

// Takes only the expected model, since the actual one is always the global Pattern; call it after
// the read and before anything else changes Pattern.
void ExpectSameHeader(const PatternModel& e) {
    const PatternModel& a = Pattern;
    EXPECT_EQ(a.OriginFamily, e.OriginFamily);
    EXPECT_EQ(a.OriginVariant, e.OriginVariant);
    EXPECT_EQ(a.PatternKind, e.PatternKind);
    EXPECT_EQ(a.UxsHeaderText, e.UxsHeaderText);
    EXPECT_EQ(a.FileFormatVersion, e.FileFormatVersion);
    EXPECT_EQ(a.ProgramVersion, e.ProgramVersion);
    EXPECT_EQ(a.VersionText, e.VersionText);
    EXPECT_EQ(a.PatternWidth, e.PatternWidth);
    EXPECT_EQ(a.PatternHeight, e.PatternHeight);
    EXPECT_EQ(a.FabricCountX, e.FabricCountX);
    EXPECT_EQ(a.FabricCountY, e.FabricCountY);
    EXPECT_EQ(a.ColourCount, e.ColourCount);
    EXPECT_EQ(a.Title, e.Title);
    EXPECT_EQ(a.Author, e.Author);
    EXPECT_EQ(a.Notes, e.Notes);
    EXPECT_EQ(a.WebAddress, e.WebAddress);
    EXPECT_EQ(a.ExtraText, e.ExtraText);
    EXPECT_EQ(a.Palette.UBound(), 255);  // whatever the colour count
}

}  // namespace

class UxsReader : public ScratchFolderTest {
protected:
    // Returns only success or failure. The content read is left in Pattern, and after a refusal
    // the tests look there for what was kept.
    bool ReadUxsBytes(const std::string& bytes) {
        return static_cast<bool>(Read(ReaderOf("UXS"), "pattern.uxs", bytes));
    }
};

TEST_F(UxsReader, ChartRoundTripInEveryLayout) {
    // Each version text that changes the layout, and the one just below it.
    for (int32_t version : {10000, 10100, 10200, 10300, 10400, 10500, 10600, 10700, 9999}) {
        SCOPED_TRACE(version);
        // Filled again for each version, because the read of the previous pass has replaced
        // Pattern, without beads or blend bytes in the oldest layouts.
        FillSampleChart();
        Pattern.UxsHeaderText = "written by a test";
        Snapshot expected;
        const PatternModel& e = expected.m;
        std::string bytes = UxsWriter(version).Bytes(e);
        ASSERT_TRUE(ReadUxsBytes(bytes));
        const PatternModel& a = Pattern;
        // 9999 has to be named separately: it is numerically below 10000, yet its layout carries
        // the wide fields and the beads. By contrast 10000 has neither, and 10100 has beads but
        // not the wide fields.
        const bool wide = version >= 10400 || version == 9999;
        const bool beads = version >= 10100 || version == 9999;
        ExpectSameHeader(e);
        EXPECT_EQ(a.IsEmbroidery, 0);
        EXPECT_EQ(a.IsQuilting, 0);
        for (int i = 0; i <= e.ColourCount; ++i) ExpectSameColour(a.Palette[i], e.Palette[i], wide, i);
        // Starts at row 0 and column 0, so the margin elements must match as well as the cells of
        // the chart. The assertions inside end the whole test at the first wrong cell, instead of
        // reporting thousands of them.
        for (int y = 0; y <= e.PatternHeight; ++y)
            for (int x = 0; x <= e.PatternWidth; ++x) {
                const GridCell& ca = a.Grid.Get(x, y);
                const GridCell& ce = e.Grid.Get(x, y);
                for (int q = 0; q <= 3; ++q) ASSERT_EQ(ca.Quarter[q], ce.Quarter[q]) << x << "," << y;
                ASSERT_EQ(ca.QuarterFlags, ce.QuarterFlags) << x << "," << y;
            }
        // Asserted before the loop, since the loop indexes the list just read by the expected
        // count and would run past the end of a shorter one. The other lists below are handled the
        // same way.
        ASSERT_EQ(a.BackstitchCount, e.BackstitchCount);
        for (Long i = 1; i <= e.BackstitchCount; ++i) {
            const BackstitchLine &la = a.Backstitches[i], &le = e.Backstitches[i];
            EXPECT_EQ(std::tie(la.X1, la.X2, la.Y1, la.Y2, la.Colour, la.Style),
                      std::tie(le.X1, le.X2, le.Y1, le.Y2, le.Colour, le.Style));
        }
        ASSERT_EQ(a.KnotCount, e.KnotCount);
        for (Long i = 1; i <= e.KnotCount; ++i)
            EXPECT_EQ(std::tie(a.Knots[i].X, a.Knots[i].Y, a.Knots[i].Colour, a.Knots[i].Kind),
                      std::tie(e.Knots[i].X, e.Knots[i].Y, e.Knots[i].Colour, e.Knots[i].Kind));
        // Without stored beads the count stays and the list holds empty records.
        ASSERT_EQ(a.BeadCount, e.BeadCount);
        ASSERT_EQ(a.Beads.UBound(), e.BeadCount);
        for (Long i = 1; i <= e.BeadCount; ++i) {
            // At 10000 the comparison is with a default BeadMark, from 10100 on with the bead that
            // was written.
            BeadMark want = beads ? e.Beads[i] : BeadMark{};
            EXPECT_EQ(std::tie(a.Beads[i].X, a.Beads[i].Y, a.Beads[i].Colour, a.Beads[i].Kind),
                      std::tie(want.X, want.Y, want.Colour, want.Kind));
        }
        ASSERT_EQ(a.ShapeCount, e.ShapeCount);
        for (Integer i = 1; i <= e.ShapeCount; ++i) {
            const ShapeArea &sa = a.Shapes[i], &se = e.Shapes[i];
            EXPECT_EQ(std::tie(sa.X1, sa.X2, sa.Y1, sa.Y2, sa.FileByte, sa.Shape),
                      std::tie(se.X1, se.X2, se.Y1, se.Y2, se.FileByte, se.Shape));
        }
        ASSERT_EQ(a.BoxCount, e.BoxCount);
        for (Integer i = 1; i <= e.BoxCount; ++i) {
            const ColourBox &ba = a.ColourBoxes[i], &be = e.ColourBoxes[i];
            EXPECT_EQ(std::tie(ba.Text, ba.FileValue, ba.Rgb, ba.X1, ba.X2, ba.Y1, ba.Y2, ba.Text2,
                               ba.DisplayColour),
                      std::tie(be.Text, be.FileValue, be.Rgb, be.X1, be.X2, be.Y1, be.Y2, be.Text2,
                               be.DisplayColour));
        }
        ASSERT_EQ(a.StitchNameTally.UBound(), 2);
        // Element 0 is left out because whether it is stored depends on the version; the next test
        // covers it.
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(a.StitchNameTally[i].Count, e.StitchNameTally[i].Count);
            EXPECT_EQ(a.StitchNameTally[i].Name, e.StitchNameTally[i].Name);
        }
    }
}

TEST_F(UxsReader, TallyElementZeroIsStoredFromTheThirdLayout) {
    for (int32_t version : {10200, 10300}) {
        FillSampleChart();
        Pattern.StitchNameTally[0] = {7, "Zero"};
        std::string bytes = UxsWriter(version).Bytes(Pattern);
        ASSERT_TRUE(ReadUxsBytes(bytes));
        // At 10200 the name must be empty although Pattern still held "Zero" just before the read,
        // so old content may not survive a read.
        EXPECT_EQ(Pattern.StitchNameTally[0].Name, version >= 10300 ? "Zero" : "") << version;
    }
}

TEST_F(UxsReader, DesignAndPathRoundTrip) {
    for (int32_t version : {10400, 10500, 10700}) {
        SCOPED_TRACE(version);
        // Starts from an empty model, so that nothing from the design of the previous version is
        // written along with this one.
        ResetPatternModel(Pattern);
        PatternModel& m = Pattern;
        m.OriginFamily = FamilyEmbroidery;
        m.OriginVariant = 3;
        m.IsEmbroidery = True;
        m.PatternWidth = 120;
        m.PatternHeight = 80;
        m.FabricCountX = m.FabricCountY = 254;
        m.ColourCount = 2;
        m.Palette[1].Rgb[1] = 0x0000FF;
        m.Palette[2].Rgb[1] = 0x00FF00;
        // Fields are X, Y, colour and kind. The last point has a negative X, which must come back
        // unchanged rather than be clipped or shifted into the design.
        const StitchPoint points[] = {{0, 0, 1, 0}, {240, 0, 1, 0}, {240, 160, 2, 1}, {-3, 7, 2, 0}};
        for (const StitchPoint& p : points) m.StitchPoints.Append(m.StitchPointCount, p);
        m.StitchJumpCount = 1;
        Snapshot e;
        ASSERT_TRUE(ReadUxsBytes(UxsWriter(version).Bytes(e.m)));
        ExpectSameHeader(e.m);
        EXPECT_EQ(Pattern.IsEmbroidery, True);
        EXPECT_TRUE(Pattern.Grid.IsVirtual());
        // The jump count is a stored value, not a recount: at 10400 the third point still comes
        // back with kind 1, yet the count is 0.
        EXPECT_EQ(Pattern.StitchJumpCount, version >= 10500 ? 1 : 0);
        ASSERT_EQ(Pattern.StitchPointCount, 4);
        for (Long i = 1; i <= 4; ++i) {
            const StitchPoint &a = Pattern.StitchPoints[i], &w = e.m.StitchPoints[i];
            EXPECT_EQ(std::tie(a.X, a.Y, a.Colour, a.Kind), std::tie(w.X, w.Y, w.Colour, w.Kind));
        }
    }

    // Clears the embroidery flag and its points before the model becomes a quilting path; the
    // check that IsEmbroidery is 0 relies on this.
    ResetPatternModel(Pattern);
    PatternModel& m = Pattern;
    m.OriginFamily = FamilyQuilting;
    m.OriginVariant = 5;
    m.IsQuilting = True;
    m.PatternWidth = 300;
    m.PatternHeight = 200;
    m.ColourCount = 1;
    // Here -70000 and 2000000 do not fit in 16 bits, so the path's coordinates must be stored and
    // read at a greater width.
    const QuiltPoint points[] = {{0, 0, 0}, {30000, 0, 1}, {30000, 20000, 0}, {-70000, 2000000, 0}};
    for (const QuiltPoint& p : points) m.QuiltPoints.Append(m.QuiltPointCount, p);
    m.QuiltJumpCount = 1;
    Snapshot e;
    ASSERT_TRUE(ReadUxsBytes(UxsWriter().Bytes(e.m)));
    ExpectSameHeader(e.m);
    EXPECT_EQ(Pattern.IsEmbroidery, 0);
    EXPECT_EQ(Pattern.IsQuilting, True);
    EXPECT_TRUE(Pattern.Grid.IsVirtual());
    EXPECT_EQ(Pattern.QuiltJumpCount, 1);
    ASSERT_EQ(Pattern.QuiltPointCount, 4);
    for (Long i = 1; i <= 4; ++i) {
        const QuiltPoint &a = Pattern.QuiltPoints[i], &w = e.m.QuiltPoints[i];
        EXPECT_EQ(std::tie(a.X, a.Y, a.Jump), std::tie(w.X, w.Y, w.Jump));
    }
}

TEST_F(UxsReader, VersionAndMagicOfTheHeader) {
    FillSampleChart();
    // The later files are written from this copy, because a refused read also changes Pattern.
    Snapshot e;
    EXPECT_TRUE(ReadUxsBytes(UxsWriter(10700).Bytes(e.m)));
    EXPECT_EQ(Pattern.OriginFamily, FamilyKorvalenta);

    // Refused after the version word: its text is kept, nothing else is read.
    std::string newer = UxsWriter(10701).Bytes(e.m);
    // 10701 is one step above 10700, the highest version accepted here. The successful read before
    // it left a family and a size in Pattern, so the zeros below also show that old content is
    // cleared.
    EXPECT_FALSE(ReadUxsBytes(newer));
    EXPECT_EQ(Pattern.VersionText, "1.07.01");
    EXPECT_EQ(Pattern.OriginFamily, 0);
    EXPECT_EQ(Pattern.PatternWidth, 0);

    std::string otherCase = UxsWriter().Bytes(e.m);
    // The replacement has the same 14 characters in length, so the rest of the file stays in place
    // and only the letter case differs. The version text is still kept after this refusal.
    otherCase.replace(0, 14, "KORVALENTA UXS");
    EXPECT_FALSE(ReadUxsBytes(otherCase));
    EXPECT_EQ(Pattern.VersionText, "1.07.00");
    EXPECT_EQ(Pattern.OriginFamily, 0);

    EXPECT_FALSE(ReadUxsBytes(UxsHeader(10700).substr(0, 10)));
    EXPECT_FALSE(ReadUxsBytes(""));
}

TEST_F(UxsReader, ChartSizeOutsideOneTo4000IsRefused) {
    // 0 and 4001 lie just outside the two ends of the range, and -1 checks that a negative width
    // is not taken for a large one.
    for (Integer size : {0, 4001, -1}) {
        FillSampleChart();
        Pattern.PatternWidth = size;
        EXPECT_FALSE(ReadUxsBytes(UxsWriter().Bytes(Pattern))) << size;
        EXPECT_EQ(Pattern.Grid.UBoundX(), 0) << size;  // no grid was made
    }
}

TEST_F(UxsReader, DamagedFilesFail) {
    FillSampleChart();
    const std::string good = UxsWriter().Bytes(Pattern);
    // The unchanged bytes must be readable first; otherwise the failures below would prove nothing
    // about the damage.
    ASSERT_TRUE(ReadUxsBytes(good));
    // Every truncation fails.
    for (size_t n = 1; n < good.size(); ++n) ASSERT_FALSE(ReadUxsBytes(good.substr(0, n))) << n;

    // Counts beyond what the file holds.
    struct Change {
        const char* what;
        void (*apply)(PatternModel&);
    } changes[] = {
        {"backstitches", [](PatternModel& m) { m.BackstitchCount = 0x7FFFFFFF; }},
        {"knots", [](PatternModel& m) { m.KnotCount = 100000000; }},
        {"beads", [](PatternModel& m) { m.BeadCount = 0x40000000; }},
        {"shapes", [](PatternModel& m) { m.ShapeCount = 32767; }},
        {"boxes", [](PatternModel& m) { m.BoxCount = -2; }},
        {"colours", [](PatternModel& m) { m.ColourCount = 256; }},
        {"negative colours", [](PatternModel& m) { m.ColourCount = -1; }},
        {"quilt points",
         [](PatternModel& m) {
             // The sample is a chart, so the flag must turn it into a quilting path before the
             // number of quilt points matters.
             m.IsQuilting = True;
             m.QuiltPointCount = 0x7FFFFFFF;
         }},
        {"stitch points",
         [](PatternModel& m) {
             m.IsEmbroidery = True;
             m.StitchPointCount = -1;
         }},
    };
    for (const Change& c : changes) {
        // Each change is applied to a fresh sample, since the previous one damaged the model and
        // its read then replaced it.
        FillSampleChart();
        c.apply(Pattern);
        EXPECT_FALSE(ReadUxsBytes(UxsWriter().Bytes(Pattern))) << c.what;
        // Refused before any list was sized to the count.
        const PatternModel& m = Pattern;
        // A limit of 4 instead of 0 leaves room for short lists read before the bad count is
        // reached, while a list sized to one of the huge counts would far exceed it.
        for (int64_t bound : {m.Backstitches.UBound(), m.Knots.UBound(), m.Beads.UBound(), m.Shapes.UBound(),
                              m.ColourBoxes.UBound(), m.QuiltPoints.UBound(), m.StitchPoints.UBound()})
            EXPECT_LE(bound, 4) << c.what;
    }
    FillSampleChart();
    // Leaves only element 0, where the sample normally goes up to 2. This is the valid counterpart
    // to the cases above: a tally without names must still be read.
    Pattern.StitchNameTally.Redim(0);
    std::string noTally = UxsWriter().Bytes(Pattern);
    ASSERT_TRUE(ReadUxsBytes(noTally));
}

TEST_F(UxsReader, NegativeOrHugeLengthsAndBadGridRunsFail) {
    // A Long-length header text of -5, then of 2 GB, built byte by byte.
    for (int32_t length : {-5, 0x7FFFFFFF}) {
        std::string f = UxsHeader(10700);
        PutInteger(f, 99);
        PutInteger(f, 1);
        PutInteger(f, 0);
        PutLong(f, length);
        // Some text does follow the length, so the file does not simply end there; a length of
        // 0x7FFFFFFF still asks for far more than these 64 bytes.
        f += std::string(64, 'x');
        EXPECT_FALSE(ReadUxsBytes(f)) << length;
    }

    // A 2 by 1 chart without objects, its grid replaced by the given bytes (the
    // writer's empty grid takes 6 bytes from 1.07.00, 7 before).
    auto chart = [](int32_t version, const std::string& grid) {
        ResetPatternModel(Pattern);
        Pattern.OriginFamily = FamilyKorvalenta;
        Pattern.PatternWidth = 2;
        Pattern.PatternHeight = 1;
        Pattern.Grid.Redim(2, 1);
        std::string f = UxsWriter(version).Bytes(Pattern);
        // Cutting from the end works because the grid is the last thing in the file. The 6 bytes
        // are a dictionary size and one run of two words, the 7 a run length and one whole cell of
        // 5 bytes.
        return f.substr(0, f.size() - (version >= 10700 ? 6 : 7)) + grid;
    };
    auto cell = [](uint8_t c) { return std::string(4, static_cast<char>(c)) + '\0'; };
    // A run is its length followed by a dictionary index, 16 bits each. The older layout has the
    // cell itself in place of the index, so its case keeps only the first 2 bytes.
    auto run = [](int16_t n, int16_t k) {
        std::string s;
        PutInteger(s, n);
        PutInteger(s, k);
        return s;
    };
    // One entry, so index 1 is the highest valid one and 2 is refused; index 0 is accepted too, as
    // the first case shows.
    std::string dictionary;
    PutInteger(dictionary, 1);
    dictionary += cell(1);
    // The chart has two cells, so valid runs add up to 2. Runs of -1 and 3 also add up to 2, which
    // is why each length must be checked and not just the total; runs of length 0 make no progress
    // and must end in failure, not in a loop.
    struct Case {
        const char* what;
        int32_t version;
        std::string grid;
        bool ok;
    } cases[] = {
        {"dictionary runs", 10700, dictionary + run(1, 1) + run(1, 0), true},
        {"runs of whole cells", 10600, run(1, 0).substr(0, 2) + cell(1) + run(1, 0).substr(0, 2) + cell(2), true},
        {"index above the dictionary", 10700, dictionary + run(2, 2), false},
        {"negative index", 10700, dictionary + run(2, -1), false},
        {"run past the last cell", 10700, dictionary + run(3, 1), false},
        {"negative run", 10700, dictionary + run(-1, 1) + run(3, 1), false},
        {"runs of length 0 to the end", 10700, dictionary + run(0, 1) + run(0, 1), false},
        {"negative dictionary size", 10700, run(-1, 0), false},
        {"dictionary larger than the file", 10700, run(1000, 0), false},
    };
    for (const Case& c : cases) {
        std::string f = chart(c.version, c.grid);
        EXPECT_EQ(ReadUxsBytes(f), c.ok) << c.what;
    }
}

TEST_F(UxsReader, AnyOtherNonzeroModeWordIsADesignThatAlsoCarriesANamedCount) {
    ResetPatternModel(Pattern);
    PatternModel& m = Pattern;
    // The fixed offsets below hold only while the texts are empty, and the header text lies ahead
    // of the mode word.
    m.UxsHeaderText.clear();
    m.IsEmbroidery = True;
    m.PatternWidth = m.PatternHeight = 10;
    m.StitchPoints.Append(m.StitchPointCount, StitchPoint{20, 20, 1, 0});
    std::string f = UxsWriter().Bytes(m);
    // Empty texts: the mode word follows 56 bytes of header, then two counts and ten texts.
    const size_t mode = 56, afterTexts = mode + 2 + 8 + 40;
    ASSERT_EQ(f.substr(mode, 2), std::string("\xFF\xFF"));
    // The low byte comes first, so the word changes from -1, which the writer stores for True, to
    // 5.
    f[mode] = 5;
    f[mode + 1] = 0;
    // Inserts a count of 0 as four zero bytes at offset 106, so no named items follow and the
    // stitch records come next.
    std::string withCount = f.substr(0, afterTexts) + std::string(4, '\0') + f.substr(afterTexts);
    ASSERT_TRUE(ReadUxsBytes(withCount));
    // The mode word is kept as read and not turned into True, so code that tests for a design
    // should compare with 0.
    EXPECT_EQ(Pattern.IsEmbroidery, 5);
    ASSERT_EQ(Pattern.StitchPointCount, 1);
    EXPECT_EQ(Pattern.StitchPoints[1].X, 20);
    EXPECT_FALSE(ReadUxsBytes(f));  // without the count the records are misread
}
