// I.L.SOFT charts as whole files: the variants and their canvases, the crop to
// the used area, the renumbered colours, notes, symbols and font, the failures;
// and the colour names completed from the brand keys and thread tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ILSoftFixture.h"
#include "readers/FormatTable.h"
#include "readers/ilsoft/ColourCompletion.h"
#include "readers/ilsoft/ILSoftChart.h"
#include "services/TextHelpers.h"
#include "services/Language.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace ilsoftwriter;

using ILSoftCharts = ILSoftTest;

// A full cross of one colour at column x, row y (from 0).
struct Placed {
    int X, Y, Colour;
};

int CanvasOf(int variant) { return variant <= 2 ? 1000 : variant == 3 ? 500 : 300; }

// The stream of a variant holding these cells, given in row order. Neighbours in
// a row share a token of cells.
std::string CellsOf(int variant, const std::vector<Placed>& cells) {
    if (variant <= 2) {
        TokenStream t;
        for (size_t i = 0; i < cells.size();) {
            std::vector<TokenStream::FCell> run;
            size_t k = i;
            do {
                run.push_back({cells[k].Colour, 0, 0x0001});
                ++k;
            } while (k < cells.size() && run.size() < 12 && cells[k].Y == cells[i].Y &&
                     cells[k].X == cells[k - 1].X + 1);
            t.MoveTo(cells[i].X, cells[i].Y).Cells(run);
            i = k;
        }
        return t.Finish();
    }
    RunWords r(CanvasOf(variant), variant == 4);
    for (const Placed& p : cells) r.MoveTo(p.X, p.Y).Run(1, p.Colour);
    return r.Finish();
}

// Every cell of columns x0 to x1 and rows y0 to y1 in one colour.
std::vector<Placed> Block(int x0, int y0, int x1, int y1, int colour) {
    std::vector<Placed> cells;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) cells.push_back({x, y, colour});
    return cells;
}

Chart ChartOf(int variant, const std::vector<Placed>& cells) {
    Chart c;
    c.Variant = variant;
    c.Cells = CellsOf(variant, cells);
    return c;
}

std::string Full(int colour) {
    return std::to_string(colour) + " " + std::to_string(colour) + " " + std::to_string(colour) + " " +
           std::to_string(colour);
}

TEST_F(ILSoftCharts, SignatureAndVersionChooseTheVariantAndItsCanvas) {
    struct Case {
        int Writer, Major, Minor;
        Integer Variant;
        Single Version;
    };
    for (const Case c :
         {Case{1, 5, 0, 1, 5.0f}, Case{2, 1, 2, 2, 1.2f}, Case{3, 3, 0, 3, 3.0f}, Case{4, 2, 0, 4, 2.0f}}) {
        SCOPED_TRACE(c.Writer);
        const int side = CanvasOf(c.Writer);
        // Cells in the first and the last row and column: the chart is the whole
        // canvas. (The stream ends once a token or word reaches the last cell.)
        Chart chart = ChartOf(c.Writer, {{0, 0, 1}, {side - 1, side - 2, 2}, {side - 3, side - 1, 3}});
        chart.Major = c.Major;
        chart.Minor = c.Minor;
        ASSERT_TRUE(Read(ReaderOf("PT7"), "c.pt7", ILSoftFile(chart)));
        EXPECT_EQ(Pattern.OriginVariant, c.Variant);
        EXPECT_FLOAT_EQ(Pattern.FileFormatVersion, c.Version);
        EXPECT_EQ(Pattern.PatternWidth, side);
        EXPECT_EQ(Pattern.PatternHeight, side);
        EXPECT_EQ(Quarters(1, 1), Full(1));
        EXPECT_EQ(Quarters(side, side - 1), Full(2));
        EXPECT_EQ(Quarters(side - 2, side), Full(3));
        EXPECT_EQ(Pattern.FabricCountX, 13);
        EXPECT_EQ(Pattern.Title, "");
    }
}

TEST_F(ILSoftCharts, FilesOfNoKnownSignatureOrVersionAreRefused) {
    struct Case {
        const char* Name;
        int Writer, Major, Minor;
        std::string Signature;
    };
    const Case cases[] = {
        {"R-XP without its trailing blanks", 1, 5, 0, Padded("I.L.SOFT Stitch R-XP", 22)},
        {"a signature in other letters", 2, 5, 0, "I.L.SOFT STITCH2000/PP"},
        {"Designer Gold 2.5", 3, 2, 5, ""},
        {"Designer Gold 3.1", 3, 3, 1, ""},
        {"Designer Gold 1.0", 4, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Chart chart = ChartOf(c.Writer, Block(3, 3, 5, 5, 1));
        chart.Major = c.Major;
        chart.Minor = c.Minor;
        chart.Signature = c.Signature;
        EXPECT_FALSE(Read(ReaderOf("PT7"), "c.pt7", ILSoftFile(chart)));
        EXPECT_EQ(Pattern.OriginVariant, 0);
    }
}

// The stated size is ignored: the cells of columns 10 to 19 and rows 5 to 9 make
// a chart of 10 by 5 that starts at Grid(1, 1).
TEST_F(ILSoftCharts, TheChartIsCroppedToItsCells) {
    for (int variant = 1; variant <= 4; ++variant) {
        SCOPED_TRACE(variant);
        Chart chart = ChartOf(variant, Block(10, 5, 19, 9, 3));
        chart.StatedWidth = 200;
        chart.StatedHeight = 10;
        ASSERT_TRUE(Read(ReaderOf("PT7"), "c.pt7", ILSoftFile(chart)));
        EXPECT_EQ(Pattern.PatternWidth, 10);
        EXPECT_EQ(Pattern.PatternHeight, 5);
        EXPECT_EQ(Quarters(1, 1), Full(1));
        EXPECT_EQ(Quarters(10, 5), Full(1));
        EXPECT_EQ(Pattern.Grid.UBoundX(), 10);
        EXPECT_EQ(Pattern.Grid.UBoundY(), 5);
    }
}

// Only entries 3 and 7 are used: they become 1 and 2, and the cells and objects
// follow; a cell of a colour above the slot limit is dropped.
TEST_F(ILSoftCharts, UsedColoursAreRenumberedAndObjectsShifted) {
    Chart c = ChartOf(1, {{10, 5, 3}, {11, 5, 3}, {12, 5, 210}, {12, 6, 3}});
    c.Colours = {{0, {250, 250, 240}}, {3, {10, 20, 30}}, {5, {1, 1, 1}}, {7, {200, 100, 50}}};
    c.Names = {{3, "DMC:310"}, {5, "DMC:666"}, {7, "Anchor:403"}};
    c.Objects.Line(21, 10, 24, 14, 7).Knot(22, 12, 7).Bead(24, 13, 3).Rectangle(20, 10, 22, 12);
    ASSERT_TRUE(Read(ReaderOf("PT7"), "c.rxt", ILSoftFile(c)));
    const PatternModel& m = Pattern;
    ASSERT_EQ(m.ColourCount, 2);
    EXPECT_EQ(m.Palette[0].Rgb[1], 250 | (250 << 8) | (240 << 16));
    EXPECT_EQ(m.Palette[1].Rgb[1], 10 | (20 << 8) | (30 << 16));
    EXPECT_EQ(m.Palette[1].Number[1], "310");
    EXPECT_EQ(m.Palette[1].Usage, UsageCells | UsageBeads);
    EXPECT_EQ(m.Palette[2].Number[1], "403");
    EXPECT_EQ(m.Palette[2].Usage, UsageLines | UsageKnots);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(m.Palette[2].Strands[k], m.Palette[0].Strands[k]);

    EXPECT_EQ(m.PatternWidth, 3);
    EXPECT_EQ(m.PatternHeight, 3);  // rows 5 to 7: the line reaches half-cell 14
    EXPECT_EQ(Quarters(1, 1), Full(1));
    EXPECT_EQ(Quarters(3, 1), Full(0));
    EXPECT_EQ(Quarters(3, 2), Full(1));
    const BackstitchLine& line = m.Backstitches[1];
    EXPECT_EQ(std::vector<int>({line.X1, line.Y1, line.X2, line.Y2, line.Colour}),
              std::vector<int>({1, 0, 4, 4, 2}));
    EXPECT_EQ(std::vector<int>({m.Knots[1].X, m.Knots[1].Y, m.Knots[1].Colour}), std::vector<int>({2, 2, 2}));
    EXPECT_EQ(std::vector<int>({m.Beads[1].X, m.Beads[1].Y, m.Beads[1].Colour}), std::vector<int>({4, 3, 1}));
    const ShapeArea& s = m.Shapes[1];
    EXPECT_EQ(std::vector<int>({s.X1, s.Y1, s.X2, s.Y2}), std::vector<int>({0, 0, 2, 2}));
}

TEST_F(ILSoftCharts, NotesSymbolsAndTheSymbolFont) {
    Chart c = ChartOf(1, {{0, 0, 3}, {1, 0, 7}});
    c.Notes = {{{1, 1, 1, 1}, "first"}, {{5, 5, 5, 5}, "\xBB"}, {{1000, 2, 3, 4}, "second"}};
    c.NoteEnd = 1001;
    c.NotesText = "Intro\r\n";
    c.Symbols = {{0, -100}, {3, 3}, {7, 32767}};
    c.FontName = "Stitch Symbols";
    ASSERT_TRUE(Read(ReaderOf("PT7"), "c.pt7", ILSoftFile(c)));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.Notes, "Intro\r\n" + CrLf + CrLf + GetLangText(0x6106, "1") + CrLf + "first" + CrLf + CrLf +
                           GetLangText(0x6106, "2") + CrLf + "second");
    EXPECT_EQ(m.Palette[0].Symbol, 32);
    EXPECT_EQ(m.Palette[1].Symbol, 35);
    EXPECT_EQ(m.Palette[2].Symbol, 255);  // 32767 + 32, counted wide
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(m.Palette[i].SymbolFont, "Stitch Symbols") << i;

    c.Notes.clear();
    c.FontName = "";
    c.NotesText = "\r\n\r\nOnly this.\r\n\r\n";
    ASSERT_TRUE(Read(ReaderOf("PT7"), "c.pt7", ILSoftFile(c)));
    EXPECT_EQ(Pattern.Notes, "Only this.");
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(Pattern.Palette[i].SymbolFont, "Arial") << i;
}

TEST_F(ILSoftCharts, DesignerGoldNotesAndColourBlocks) {
    // Designer Gold 3.0: entries 125 to 149 have colours but no names.
    Chart gold3 = ChartOf(3, {{0, 0, 12}, {1, 0, 130}});
    gold3.Colours = {{130, {9, 8, 7}}};
    gold3.NotesText = "\r\nThree\r\n";
    ASSERT_TRUE(Read(ReaderOf("PT7"), "c.pt6", ILSoftFile(gold3)));
    ASSERT_EQ(Pattern.ColourCount, 2);
    EXPECT_EQ(Pattern.Palette[1].Number[1], "#12");
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 9 | (8 << 8) | (7 << 16));
    EXPECT_EQ(Pattern.Palette[2].Number[1], "");
    EXPECT_EQ(Pattern.Palette[2].BrandCode[1], "");
    EXPECT_EQ(Pattern.Notes, "Three");
    EXPECT_EQ(Pattern.Palette[1].SymbolFont, "Arial");

    // Designer Gold 2.0: the block of 8 further entries knows only the colon form,
    // and numbers its unnamed colours by their place in the block.
    Chart gold2 = ChartOf(4, {{0, 0, 12}, {1, 0, 64}, {2, 0, 65}, {3, 0, 66}, {4, 0, 72}});
    gold2.Colours = {{64, {1, 2, 3}}, {65, {4, 5, 6}}};
    gold2.Names = {{64, "DMC:310"}, {65, "DMC|310 Black"}};
    gold2.NotesText = "\r\nTwo";
    ASSERT_TRUE(Read(ReaderOf("PT7"), "c.pt5", ILSoftFile(gold2)));
    ASSERT_EQ(Pattern.ColourCount, 4);  // 72 lies above the slot limit
    EXPECT_EQ(Pattern.Palette[1].Number[1], "#12");
    EXPECT_EQ(Pattern.Palette[2].Number[1], "310");
    EXPECT_EQ(Pattern.Palette[2].Rgb[1], 1 | (2 << 8) | (3 << 16));
    EXPECT_EQ(Pattern.Palette[3].Number[1], "#2");
    EXPECT_EQ(Pattern.Palette[3].Description[1], "Blank");
    EXPECT_EQ(Pattern.Palette[3].Rgb[1], 4 | (5 << 8) | (6 << 16));
    EXPECT_EQ(Pattern.Palette[4].Number[1], "#3");
    EXPECT_EQ(Pattern.PatternWidth, 5);
    EXPECT_EQ(Quarters(5, 1), Full(0));
    EXPECT_EQ(Pattern.Notes, "\r\nTwo");  // taken as it stands
}

// Objects beyond the canvas widen the chart; the cells off the canvas are empty.
TEST_F(ILSoftCharts, ObjectsBeyondTheCanvasWidenTheChart) {
    // A line along the right and bottom border of a full canvas.
    Chart border = ChartOf(1, {{0, 0, 1}, {998, 999, 2}, {999, 999, 2}});
    border.Objects.Line(2000, 0, 2000, 2000, 1).Line(0, 2000, 2000, 2000, 1);
    ASSERT_TRUE(Read(ReaderOf("PT7"), "c.pt7", ILSoftFile(border)));
    EXPECT_EQ(Pattern.PatternWidth, 1001);
    EXPECT_EQ(Pattern.PatternHeight, 1001);
    EXPECT_EQ(Quarters(1000, 1000), Full(2));
    EXPECT_EQ(Quarters(1001, 1001), Full(0));
    EXPECT_EQ(Pattern.Backstitches[1].X1, 2000);

    // A used box that starts at column -1: the cells move one to the right.
    Chart left = ChartOf(3, {{0, 0, 1}, {1, 0, 2}, {4, 4, 1}});
    left.Objects.Line(-2, 0, 4, 0, 2);
    ASSERT_TRUE(Read(ReaderOf("PT7"), "c.pt6", ILSoftFile(left)));
    EXPECT_EQ(Pattern.PatternWidth, 6);
    EXPECT_EQ(Pattern.PatternHeight, 5);
    EXPECT_EQ(Quarters(1, 1), Full(0));
    EXPECT_EQ(Quarters(2, 1), Full(1));
    EXPECT_EQ(Quarters(3, 1), Full(2));
    EXPECT_EQ(Quarters(6, 5), Full(1));
    EXPECT_EQ(Pattern.Backstitches[1].X1, 0);
    EXPECT_EQ(Pattern.Backstitches[1].X2, 6);

    // Objects far off the canvas make a chart the size check refuses.
    Chart far = ChartOf(1, {{0, 0, 1}});
    far.Objects.Line(-32768, -32768, 32767, 32767, 1);
    EXPECT_FALSE(Read(ReaderOf("PT7"), "c.pt7", ILSoftFile(far)));
}

TEST_F(ILSoftCharts, ChartsWithoutCellsAndObjectsOrWithObjectsOnly) {
    EXPECT_FALSE(Read(ReaderOf("PT7"), "c.pt7", ILSoftFile(ChartOf(2, {}))));
    Chart lines = ChartOf(2, {});
    lines.Objects.Line(10, 10, 30, 10, 4);
    ASSERT_TRUE(Read(ReaderOf("PT7"), "c.pt7", ILSoftFile(lines)));
    EXPECT_EQ(Pattern.PatternWidth, 11);
    EXPECT_EQ(Pattern.PatternHeight, 1);
    EXPECT_EQ(Pattern.ColourCount, 1);
    EXPECT_EQ(Pattern.Backstitches[1].Colour, 1);
}

TEST_F(ILSoftCharts, DamagedFilesFail) {
    const std::string whole = ILSoftFile(ChartOf(1, Block(2, 2, 4, 4, 1)));
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    const Case cases[] = {
        {"cut inside the cell stream", whole.substr(0, 2000)},
        {"cut inside the name records", whole.substr(0, whole.size() - 12000)},
        {"cut inside the font block", whole.substr(0, whole.size() - 1)},
        {"a Designer Gold stream one cell short", ILSoftFile([] {
             Chart c;
             c.Variant = 3;
             c.Cells = RunWords(500, false).Run(3, 1).MoveTo(499, 499).Bytes;
             return c;
         }())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(Read(ReaderOf("PT7"), "c.pt7", c.Bytes));
    }
}

// ---- Colour names -------------------------------------------------------------------

struct NameCase {
    const char* Name;
    const char* Brand1;
    const char* Number1;
    const char* Description1;
    const char* Brand2 = "";
    const char* Number2 = "";
    const char* Description2 = "";
};

TEST_F(ILSoftCharts, ColourNamesInTheirThreeForms) {
    const NameCase cases[] = {
        {"DMC:310+550", "DMC", "310", "Black", "DMC", "550", "Violet Very Dark"},
        {"DMC|310 Black", "DMC", "310", "Black"},
        {"DMC|3865 Snow", "DMC", "3865", "Winter White"},
        {"DMC:blanc", "DMC", "Blanc", "White"},
        {"DMC:L0", "DMC", "LEcru", "No Description"},
        {"Anchor : 403", "ANC", "403", "Black"},
        {"Madeira:403", "MAD", "403", "Terracotta - LT"},
        {"Rajmahal:Ecru", "RAJ", "Ecru", "No Description"},
        {"Kreinik:001", "KRE", "001", "No Description"},
        {"Paterna:500", "CUS", "500", "No Description"},
        {"Coats:1", "CUS", "1", "No Description"},
        {"ZZZ|12 Grey Mist", "CUS", "12", "Grey Mist"},
        {"", "CUS", "#12", "Blank"},
        {"just a text", "CUS", "#12", "Blank"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetPatternModel(Pattern);
        Pattern.Palette[12].Rgb[1] = 0x123456;
        NameILSoftColour(Pattern, 12, c.Name, NameForms::ColonOrBar, 12);
        const ColourEntry& e = Pattern.Palette[12];
        EXPECT_EQ(e.BrandCode[1], c.Brand1);
        EXPECT_EQ(e.Number[1], c.Number1);
        EXPECT_EQ(e.Description[1], c.Description1);
        EXPECT_EQ(e.BrandCode[2], c.Brand2);
        EXPECT_EQ(e.Number[2], c.Number2);
        EXPECT_EQ(e.Description[2], c.Description2);
        EXPECT_EQ(e.Rgb[2], *c.Brand2 ? 0x123456 : -1);
        EXPECT_EQ(e.SymbolFont, "Arial");
    }
}

TEST_F(ILSoftCharts, BrandKeysOfTheNamedBrand) {
    ResetPatternModel(Pattern);
    NameILSoftColour(Pattern, 1, "Anchor:403", NameForms::ColonOrBar, 1);
    const ColourEntry& anchor = Pattern.Palette[1];
    EXPECT_EQ(std::vector<int>({anchor.ChartBrand[1], anchor.ThreadKind, anchor.MakerNumber}),
              std::vector<int>({1, 1, 2}));
    EXPECT_EQ(anchor.LineName[1], "Anchor");
    EXPECT_EQ(anchor.Maker[1], "Anchor");

    // A blend shares the line name of its brand.
    NameILSoftColour(Pattern, 2, "DMC:310+550", NameForms::ColonOrBar, 2);
    EXPECT_EQ(Pattern.Palette[2].LineName[2], "DMC Stranded Cotton");

    // The palette keys hold a "CUS" key: its data are used.
    NameILSoftColour(Pattern, 3, "Coats:1", NameForms::ColonOrBar, 3);
    const ColourEntry& custom = Pattern.Palette[3];
    EXPECT_EQ(std::vector<int>({custom.ChartBrand[1], custom.ThreadKind, custom.MakerNumber}),
              std::vector<int>({253, 254, 254}));
    EXPECT_EQ(custom.LineName[1], "Custom Thread");

    // A code that the keys lack becomes a custom thread of an unknown maker.
    NameILSoftColour(Pattern, 4, "QQQ|7", NameForms::ColonOrBar, 4);
    const ColourEntry& unknown = Pattern.Palette[4];
    EXPECT_EQ(unknown.BrandCode[1], "CUS");
    EXPECT_EQ(std::vector<int>({unknown.ChartBrand[1], unknown.ThreadKind, unknown.MakerNumber}),
              std::vector<int>({253, 254, 254}));
    EXPECT_EQ(unknown.LineName[1], GetLangText(0x6110));
    EXPECT_EQ(unknown.Maker[1], "Unknown");
}

// Anchor threads found only among the tapestry wools become "ANW", DMC threads
// found only among the linen threads (by the number less its first letter) "DML",
// with the key data of the new brand.
TEST_F(ILSoftCharts, ThreadsFoundUnderAnotherBrand) {
    const BoundedList<BrandFlossEntry> savedAnchor = BrandTables[1], savedAnw = BrandTables[4],
                                       savedDml = BrandTables[5];
    const Integer countAnchor = BrandTableCounts[1], countAnw = BrandTableCounts[4],
                  countDml = BrandTableCounts[5];
    auto table = [this](const std::string& name, int number, const std::string& description, int t) {
        std::string b;
        bytes::PutLe16(b, 1);
        bytes::PutLe16(b, number);
        bytes::PutShortText(b, description);
        Write(name, b);
        LoadThreadTable(PathOf(name), BrandTables[t], BrandTableCounts[t]);
    };
    table("AncFls1.tbl", 1, "Snow", 1);
    table("AnwFls1.tbl", 403, "Wool Black", 4);
    table("DmlFls1.tbl", 777, "Linen Red", 5);

    ResetPatternModel(Pattern);
    NameILSoftColour(Pattern, 1, "Anchor:403", NameForms::ColonOrBar, 1);
    const ColourEntry& wool = Pattern.Palette[1];
    EXPECT_EQ(wool.BrandCode[1], "ANW");
    EXPECT_EQ(wool.Description[1], "Wool Black");
    EXPECT_EQ(std::vector<int>({wool.ChartBrand[1], wool.ThreadKind, wool.MakerNumber}),
              std::vector<int>({1, 2, 2}));
    EXPECT_EQ(wool.LineName[1], "Anchor Tapestry Wool");

    NameILSoftColour(Pattern, 2, "DMC:L777", NameForms::ColonOrBar, 2);
    const ColourEntry& linen = Pattern.Palette[2];
    EXPECT_EQ(linen.BrandCode[1], "DML");
    EXPECT_EQ(linen.Number[1], "L777");
    EXPECT_EQ(linen.Description[1], "Linen Red");
    EXPECT_EQ(linen.LineName[1], "DMC Linen");
    EXPECT_EQ(linen.ThreadKind, 141);

    // The partner of a blend may move alone.
    NameILSoftColour(Pattern, 3, "Anchor:1+403", NameForms::ColonOrBar, 3);
    EXPECT_EQ(Pattern.Palette[3].BrandCode[1], "ANC");
    EXPECT_EQ(Pattern.Palette[3].Description[1], "Snow");
    EXPECT_EQ(Pattern.Palette[3].BrandCode[2], "ANW");
    EXPECT_EQ(Pattern.Palette[3].Description[2], "Wool Black");

    BrandTables[1] = savedAnchor;
    BrandTables[4] = savedAnw;
    BrandTables[5] = savedDml;
    BrandTableCounts[1] = countAnchor;
    BrandTableCounts[4] = countAnw;
    BrandTableCounts[5] = countDml;
}

// The rows load the DMC floss tables besides the brand tables, so a DMC thread is
// named from them even when no earlier file of the run loaded them.
TEST_F(ILSoftCharts, TheRowsLoadTheFlossTablesForDmcThreads) {
    for (const char* ext : {"PT7", "JGG", "PT6", "PT5", "RXT"}) {
        const FormatRow* row = FindFormatRow(ext);
        ASSERT_NE(row, nullptr) << ext;
        EXPECT_EQ(row->Tables, TablesBrands | TablesFloss) << ext;
        ASSERT_EQ(row->Readers.size(), 1u);
        EXPECT_EQ(row->Readers[0].Family, FamilyILSoft);
    }
    Chart c = ChartOf(2, {{4, 4, 1}});
    c.Names = {{1, "DMC:310"}};
    OpenWithoutFlossTable("c.jgg", ILSoftFile(c));
    EXPECT_TRUE(FlossTableLoaded);
    EXPECT_EQ(Pattern.OriginFamily, FamilyILSoft);
    EXPECT_EQ(Pattern.Palette[1].BrandCode[1], "DMC");
    EXPECT_EQ(Pattern.Palette[1].Description[1], "Black");
}

}  // namespace
