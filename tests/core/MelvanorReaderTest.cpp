// Melvanor charts, motifs, alphabets and motif libraries: their headers, colours,
// fabric, notes and failures, and the library opened and stepped through the
// open-file dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndsWithin.h"
#include "MelvanorFixture.h"
#include "readers/melvanor/MelvanorFiles.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace melvanorwriter;

using MelvanorFiles = MelvanorTest;

// Every cell of a w-by-h chart in one run.
CellStream Filled(int cells, int code = 0x0001) { return Codes16(1, {0x8000 | cells, code}); }

// Six cells match the writer's default chart of 3 by 2. The run has to fit the chart, since one
// past the last cell fails the read, so a test that changes the size has to think of the cells
// too.
Chart SmallChart() {
    Chart c;
    c.Cells = Filled(6);
    return c;
}

// The expected count is the stitches per centimetre * 2.54, rounded: 5 gives 12.7, so 13, and 14
// gives 35.56, so 36. For 9 and 11 it is half of that: 22.86 / 2 = 11.43, so 11, and 27.94 / 2 =
// 13.97, so 14.
TEST_F(MelvanorFiles, ChartSizeAndFabricCountFromItsStitchesPerCentimetre) {
    struct Case {
        int PerCm;
        Integer FabricCount;
    };
    for (const Case c : {Case{11, 14}, Case{9, 11}, Case{5, 13}, Case{6, 15}, Case{8, 20}, Case{14, 36}}) {
        SCOPED_TRACE(c.PerCm);
        Chart chart;
        chart.WidthCm = 10;
        chart.HeightCm = 8;
        chart.PerCm = c.PerCm;
        // 10 cm by 8 cm hold 80 * PerCm * PerCm cells. The largest case, 80 * 14 * 14 = 15680,
        // still fits the 15 bits that a run code leaves for its length.
        chart.Cells = Filled(80 * c.PerCm * c.PerCm);
        ASSERT_TRUE(Read(ReaderOf("CRX"), "c.crx", CrxFile(chart)));
        EXPECT_EQ(Pattern.PatternWidth, 10 * c.PerCm);
        EXPECT_EQ(Pattern.PatternHeight, 8 * c.PerCm);
        EXPECT_EQ(Pattern.FabricCountX, c.FabricCount);
        EXPECT_EQ(Pattern.FabricCountY, c.FabricCount);
    }
}

TEST_F(MelvanorFiles, ChartHeaderColoursAndFabric) {
    Chart c = SmallChart();
    c.Version = "1.10";
    c.Fabric = 7;  // black
    c.ColourSet = 8;
    // The explicit length of 19 keeps the NUL and the xx after it in the string. The reader has to
    // stop at the NUL, and to capitalise after a space, a hyphen and an apostrophe as well as at
    // the start.
    c.Author = std::string("jean-marc o'neil\0xx", 19);
    c.Colours = {{666, 0x2100, 1}, {1, 0x1F00, 0}, {8322, 0x0000, 240}};
    ASSERT_TRUE(Read(ReaderOf("CRX"), "c.crx", CrxFile(c)));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.VersionText, "1.10");
    EXPECT_FLOAT_EQ(m.FileFormatVersion, 1.1f);
    EXPECT_EQ(m.OriginVariant, 1);
    EXPECT_EQ(m.Author, "Jean-Marc O'Neil");
    EXPECT_EQ(m.FabricName, "Aida");
    EXPECT_EQ(m.FabricColourName, "Black");
    EXPECT_EQ(m.Palette[0].Rgb[1], Rgb(90, 90, 90));
    ASSERT_EQ(m.ColourCount, 3);

    const ColourEntry& red = m.Palette[1];
    EXPECT_EQ(red.Number[1], "666");
    EXPECT_EQ(red.Description[1], "Bright Red");
    EXPECT_EQ(red.Rgb[1], Rgb(227, 29, 66));
    EXPECT_EQ(red.BrandCode[1], "DMC");
    EXPECT_EQ(red.Symbol, 33);
    // The high digit plus one is the first count and the low digit plus one the others: 2 + 1 = 3
    // and 1 + 1 = 2. The 0x1F of the next colour gives 1 + 1 = 2 and 15 + 1 = 16.
    const Byte strands[7] = {3, 2, 2, 2, 2, 2, 2};  // strands byte 0x21
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(red.Strands[k], strands[k - 1]) << k;

    const ColourEntry& fallback = m.Palette[2];
    EXPECT_EQ(fallback.Number[1], "Default");
    // This is 40 % of the black fabric's 90, so the fabric has to be set before the colours are
    // filled in.
    EXPECT_EQ(fallback.Rgb[1], Rgb(36, 36, 36));
    EXPECT_EQ(fallback.BrandCode[1], "CUS");
    EXPECT_EQ(fallback.Strands[1], 2);
    EXPECT_EQ(fallback.Strands[6], 16);
    EXPECT_EQ(fallback.Symbol, 0);
    EXPECT_EQ(m.Palette[3].Number[1], "E130");
    EXPECT_EQ(m.Palette[3].BrandCode[1], "DLE");
    EXPECT_EQ(m.Palette[3].Symbol, 255);
    EXPECT_EQ(Quarters(1, 1), "1 1 1 1");
}

TEST_F(MelvanorFiles, VersionTexts) {
    struct Case {
        const char* Written;
        const char* Shown;
    };
    for (const Case c : {Case{"1.09", "1.09"}, Case{"1.10", "1.10"}, Case{"1.1 ", "1.10"}, Case{"1.11", "1.11"}}) {
        Chart chart = SmallChart();
        chart.Version = c.Written;
        ASSERT_TRUE(Read(ReaderOf("CRX"), "c.crx", CrxFile(chart))) << c.Written;
        EXPECT_EQ(Pattern.VersionText, c.Shown) << c.Written;
    }
}

// Keyed lines of the notes go to their fields and out of the notes; an empty
// author or fabric keeps what the header gave.
TEST_F(MelvanorFiles, ChartNotesGiveTheirKeyedValues) {
    Chart c = SmallChart();
    c.Author = "marie";
    c.Notes = "Titre: Roses\r\nAuteur: \r\nbonjour";
    ASSERT_TRUE(Read(ReaderOf("CRX"), "c.crx", CrxFile(c)));
    EXPECT_EQ(Pattern.Title, "Roses");
    EXPECT_EQ(Pattern.Author, "Marie");
    EXPECT_EQ(Pattern.Notes, "bonjour");

    // \xE9 is an accented e in one byte. A hex escape takes in every hex digit after it, so a
    // letter from a to f must not follow it directly. The spaces around Fils & Co and the blank
    // lines left at the front of the notes are expected to go.
    c.Notes =
        "Soci\xE9t\xE9:  Fils & Co \r\nCopyright: 2001\r\nToile: \r\nMots-cl\xE9s: rose\r\n\r\n\r\nAuteur: "
        "Anne\r\n"
        "Internet: www.example.org";
    ASSERT_TRUE(Read(ReaderOf("CRX"), "c.crx", CrxFile(c)));
    EXPECT_EQ(Pattern.Title, "");
    EXPECT_EQ(Pattern.Author, "Anne");
    EXPECT_EQ(Pattern.Company, "Fils & Co");
    EXPECT_EQ(Pattern.CopyrightText, "2001");
    EXPECT_EQ(Pattern.FabricName, "Aida");
    EXPECT_EQ(Pattern.Keywords, "rose");
    // A key without a CR LF after it gives nothing and stays in the notes.
    EXPECT_EQ(Pattern.WebAddress, "");
    EXPECT_EQ(Pattern.Notes, "Internet: www.example.org");
}

// A chart that ends where its notes would begin has none; cut one byte earlier, in
// its line records, it fails.
TEST_F(MelvanorFiles, AChartEndingBeforeItsNotesHasNone) {
    Chart c = SmallChart();
    c.Lines.Full(1, 1, 2, 2, 1);
    // Had these notes been read, the title would be Roses and the fabric Lin, so the empty title
    // and Aida below show that they were not.
    c.Notes = "Titre: Roses\r\nToile: Lin\r\nbonjour";
    const std::string file = CrxFile(c);
    // The notes are the last bytes of the file, so this cut removes them whole. Notes that are
    // there in part fail instead, as 3 bytes for a length of 4 do in DamagedChartsFail.
    const size_t notesAt = file.size() - c.Notes.size();
    ASSERT_TRUE(Read(ReaderOf("CRX"), "c.crx", file.substr(0, notesAt)));
    EXPECT_EQ(Pattern.PatternWidth, 3);
    EXPECT_EQ(Pattern.BackstitchCount, 1);
    EXPECT_EQ(Pattern.Notes, "");
    EXPECT_EQ(Pattern.Title, "");
    EXPECT_EQ(Pattern.FabricName, "Aida");
    EXPECT_FALSE(Read(ReaderOf("CRX"), "c.crx", file.substr(0, notesAt - 1)));
}

TEST_F(MelvanorFiles, OldVersionReadsNothingMoreAndOtherMagicIsNotAChart) {
    Chart c = SmallChart();
    c.Version = "1.08";
    c.WidthCm = 0;  // a size that would fail
    ASSERT_TRUE(Read(ReaderOf("CRX"), "c.crx", CrxFile(c)));
    EXPECT_EQ(Pattern.VersionText, "1.08");
    EXPECT_EQ(Pattern.PatternWidth, 0);
    // Not even the fabric is filled in, since reading stops after the version.
    EXPECT_EQ(Pattern.FabricName, "");

    std::string other = CrxFile(SmallChart());
    other[26 + 9] = 'Y';
    EXPECT_FALSE(Read(ReaderOf("CRX"), "c.crx", other));
    EXPECT_FALSE(Read(ReaderOf("CRX"), "c.crx", McxFile(Motif{})));
}

TEST_F(MelvanorFiles, DamagedChartsFail) {
    struct Case {
        const char* What;
        Chart C;
    };
    std::vector<Case> cases;
    // Every case starts from a fresh SmallChart, so its own change is what makes the read fail.
    auto add = [&cases](const char* what, auto change) {
        Chart c = SmallChart();
        change(c);
        cases.push_back({what, c});
    };
    add("colour set 9", [](Chart& c) { c.ColourSet = 9; });
    add("fabric 16", [](Chart& c) { c.Fabric = 16; });
    add("256 colours", [](Chart& c) { c.Colours.assign(256, ChartColour{}); });
    add("negative colour count", [](Chart& c) { c.ColourCount = -1; });
    add("more colours than records", [](Chart& c) { c.ColourCount = 200; });
    add("negative notes length", [](Chart& c) {
        c.Notes = "xx";
        c.NotesLength = -1;
    });
    add("notes longer than the file", [](Chart& c) {
        c.Notes = "abc";
        c.NotesLength = 4;
    });
    add("width 0", [](Chart& c) { c.WidthCm = 0; });
    // 401 * 10 = 4010 lies just above the limit; 200 * 200 = 40000 in the next case exceeds 32767,
    // the largest signed 16-bit number.
    add("width above 4000", [](Chart& c) {
        c.WidthCm = 401;
        c.PerCm = 10;
    });
    add("width beyond 16 bits", [](Chart& c) {
        c.WidthCm = 200;
        c.PerCm = 200;
    });
    add("strands below 0", [](Chart& c) { c.Colours = {{310, 0x8000, 0}}; });
    add("colour code below -17", [](Chart& c) { c.Colours = {{-18, 0, 0}}; });
    // The count is taken before the byte is dropped, so it states one byte more than the stream
    // has.
    add("cells cut short", [](Chart& c) {
        c.Cells.ByteCount = static_cast<int64_t>(c.Cells.Bytes.size());
        c.Cells.Bytes.pop_back();
    });
    for (const Case& c : cases) EXPECT_FALSE(Read(ReaderOf("CRX"), "c.crx", CrxFile(c.C))) << c.What;
}

TEST_F(MelvanorFiles, MotifHeaderColoursAndText) {
    Motif m;
    m.Width = 4;
    m.Height = 3;
    m.Colours = {699, 1};
    m.Text = std::string("(c) Anne\0\0", 10);
    m.Cells = Filled(12, 0x0002);
    ASSERT_TRUE(Read(ReaderOf("MCX"), "m.mcx", McxFile(m)));
    const PatternModel& p = Pattern;
    EXPECT_EQ(p.PatternWidth, 4);
    EXPECT_EQ(p.PatternHeight, 3);
    EXPECT_EQ(p.FabricColourName, "White");
    EXPECT_EQ(p.FabricName, "Aida");
    EXPECT_EQ(p.Palette[0].Rgb[1], 0xFFFFFF);
    EXPECT_EQ(p.CopyrightText, "(c) Anne");
    EXPECT_EQ(p.FabricCountX, 13);
    ASSERT_EQ(p.ColourCount, 2);
    EXPECT_EQ(p.Palette[1].Description[1], "Green");
    EXPECT_EQ(p.Palette[1].Rgb[1], Rgb(5, 101, 23));
    EXPECT_EQ(p.Palette[2].Rgb[1], Rgb(102, 102, 102));  // the default colour over white
    for (int i = 1; i <= 2; ++i) {
        // A motif lists bare colour codes without strands, so both entries get the same fixed
        // counts.
        const Byte strands[7] = {2, 2, 2, 2, 2, 1, 1};
        for (int k = 1; k <= 7; ++k) EXPECT_EQ(p.Palette[i].Strands[k], strands[k - 1]);
        EXPECT_EQ(p.Palette[i].Symbol, 0);
        EXPECT_EQ(p.Palette[i].SymbolFont, "Arial");
    }
    EXPECT_EQ(Quarters(4, 3), "2 2 2 2");

    m.Width = 0;
    EXPECT_FALSE(Read(ReaderOf("MCX"), "m.mcx", McxFile(m)));
    m.Width = 4001;
    EXPECT_FALSE(Read(ReaderOf("MCX"), "m.mcx", McxFile(m)));
}

TEST_F(MelvanorFiles, AlphabetSizeFromItsLetters) {
    struct Case {
        int LetterHeight;
        Integer Height;
    };
    // The expected sizes fit 8 cells across for each of W + 1, 26 * 8 = 208, and 12 or 8 cells
    // down for each of H + 1, here 1.
    for (const Case c : {Case{1, 12}, Case{2, 8}}) {
        SCOPED_TRACE(c.LetterHeight);
        Alphabet a;
        a.W = 25;
        a.H = 0;
        a.LetterHeight = c.LetterHeight;
        a.Fabric = 2;
        a.Colours = {310};
        // One run covers the whole pattern, 208 * 12 = 2496 or 208 * 8 = 1664 cells, so a smaller
        // size would make the run fail and a larger one would leave the last cell empty.
        a.Cells = Codes16(2, {0x8000 | (208 * c.Height), 0x0001});
        a.Lines.Full(1, 1, 1, 0, 1);
        ASSERT_TRUE(Read(ReaderOf("ACX"), "a.acx", AcxFile(a)));
        EXPECT_EQ(Pattern.PatternWidth, 208);
        EXPECT_EQ(Pattern.PatternHeight, c.Height);
        EXPECT_EQ(Pattern.FabricColourName, "Jean Blue");
        EXPECT_EQ(Pattern.Palette[0].Rgb[1], Rgb(39, 83, 139));
        EXPECT_EQ(Pattern.Palette[1].Number[1], "310");
        EXPECT_EQ(Pattern.BackstitchCount, 1);
        EXPECT_EQ(Quarters(208, c.Height), "1 1 1 1");
    }
}

// Sizes and colours all differ, so the pattern read tells which motif it came from. The line
// record shows that reading got past the cells to the right place.
std::vector<LibraryEntry> ThreeMotifs() {
    std::vector<LibraryEntry> items;
    const int sizes[3][2] = {{3, 2}, {5, 4}, {2, 7}};
    const int colours[3] = {666, 699, 798};
    const char* names[3] = {"Leaf", "Rose", "Wave"};
    for (int k = 0; k < 3; ++k) {
        Motif m;
        m.Width = sizes[k][0];
        m.Height = sizes[k][1];
        m.Colours = {colours[k]};
        m.Cells = Filled(m.Width * m.Height);
        m.Lines.Full(1, 1, 1, 1, 1);
        items.push_back({names[k], McxFile(m)});
    }
    return items;
}

TEST_F(MelvanorFiles, LibraryListsItsMotifsAndEachItemReadsFromItsStart) {
    const std::vector<LibraryEntry> items = ThreeMotifs();
    const std::string lib = MlxFile(std::string("Borders\0junk", 12), items);
    ASSERT_TRUE(ReadWritten(ReaderOf("MLX"), "l.mlx", lib));  // its items are read again
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.Title, "Borders");
    ASSERT_EQ(m.LibraryItemCount, 3);
    // Offsets count from 1: 128 bytes of header and 3 records of 32 bytes put the first motif at
    // 224 + 1 = 225.
    Long offset = 128 + 3 * 32 + 1;
    for (int k = 1; k <= 3; ++k) {
        const LibraryItem& item = m.LibraryItems[k];
        const Long size = static_cast<Long>(items[static_cast<size_t>(k - 1)].Motif.size());
        EXPECT_EQ(item.Name, items[static_cast<size_t>(k - 1)].Name);
        EXPECT_EQ(item.Offset, offset);
        // Each item up to the next; the last up to the file's length.
        EXPECT_EQ(item.Length, k < 3 ? size : static_cast<Long>(lib.size()) - offset);
        offset += size;
    }

    // The second item: its header from its start, its colours from its start + 128.
    ASSERT_TRUE(ReadWithChoice(Pattern, ReadSource::File(PathOf("l.mlx"), 3), ReaderOf("MCX")));
    // m refers to the global Pattern, which now holds the motif instead of the library. The choice
    // 3 above is the second motif, as choices start at 2.
    EXPECT_EQ(m.PatternWidth, 5);
    EXPECT_EQ(m.PatternHeight, 4);
    EXPECT_EQ(m.Palette[1].Number[1], "699");
    EXPECT_EQ(m.BackstitchCount, 1);
}

TEST_F(MelvanorFiles, LibraryOfAnOldVersionOrDamagedList) {
    ASSERT_TRUE(Read(ReaderOf("MLX"), "l.mlx", MlxFile("Old", ThreeMotifs(), "1.08")));
    EXPECT_EQ(Pattern.LibraryItemCount, 0);
    std::string lib = MlxFile("x", ThreeMotifs());
    // Bytes 14 and 15 hold the item count, low byte first and signed, so 0x40 gives 64 and two
    // bytes of 0xFF give -1.
    lib[14] = '\x40';  // 64 items: more records than the file holds
    EXPECT_FALSE(Read(ReaderOf("MLX"), "l.mlx", lib));
    lib[14] = '\xFF';
    lib[15] = '\xFF';  // -1 items
    EXPECT_FALSE(Read(ReaderOf("MLX"), "l.mlx", lib));
    // An item that starts outside the file fails when it is read.
    lib = MlxFile("x", ThreeMotifs());
    // Byte 3 of the second record is part of that item's start, which 0x7F moves far past the end.
    // The list itself still reads, so the failure comes with choice 3, the second motif.
    lib[128 + 32 + 3] = '\x7F';
    ASSERT_TRUE(Read(ReaderOf("MLX"), "l.mlx", lib));
    EXPECT_FALSE(ReadWithChoice(Pattern, ReadSource::Memory(PathOf("l.mlx"), lib, 3), ReaderOf("MCX")));
}

// The most items a 16-bit count holds: the list and the items' lengths end at the last.
TEST_F(MelvanorFiles, LibraryOfTheMostItemsListsThemAll) {
    const std::vector<LibraryEntry> items(32767, LibraryEntry{"Motif", "M"});
    const std::string lib = MlxFile("Many", items);
    // A signed 16-bit counter cannot step past 32767, so a loop that tests it against this count
    // after each step might never end. The time limit is there for that case.
    ASSERT_TRUE(EndsWithin(10, [&] { return Read(ReaderOf("MLX"), "l.mlx", lib); }));
    ASSERT_EQ(Pattern.LibraryItemCount, 32767);
    const LibraryItem& last = Pattern.LibraryItems[32767];
    EXPECT_EQ(last.Name, "Motif");
    // 32766 motifs of one byte lie before the last, and the final 1 is there because offsets count
    // from 1. The sum, 1081439, is also the length of the file, so the last length is 0 although
    // the motif has one byte.
    EXPECT_EQ(last.Offset, 128 + 32 * 32767 + 32766 + 1);
    EXPECT_EQ(last.Length, 0);  // the file's length less its offset
    EXPECT_EQ(Pattern.LibraryItems[32766].Length, 1);
}

// Through the dispatcher, as the window opens and steps a library: the floss table
// is loaded before the first motif, and each item is read with it.
TEST_F(MelvanorFiles, LibraryOpensItsFirstMotifAndStepsThroughTheOthers) {
    FlossTableLoaded = false;
    Write("three.mlx", MlxFile("Borders", ThreeMotifs()));
    CurrentFile = PathOf("three.mlx");
    Pattern.LibraryFamily = 0;
    ResetPatternModel(Pattern);
    OpenCurrentFile();
    EXPECT_TRUE(FlossTableLoaded);
    EXPECT_EQ(Pattern.OriginFamily, FamilyMelvanorMotif);
    EXPECT_EQ(Pattern.LibraryFamily, FamilyMelvanorLibrary);
    // ItemCount is kept apart from the pattern, whose own LibraryItemCount is 0 once an item has
    // been stepped to.
    EXPECT_EQ(ItemCount, 3);
    EXPECT_EQ(Pattern.PatternWidth, 3);
    EXPECT_EQ(Pattern.Palette[1].Description[1], "Bright Red");

    struct Step {
        Integer Selector, Width;
        const char* Description;
    };
    // A selector is the item's number plus one: 4 is Wave, 3 Rose and 2 Leaf. No step repeats the
    // motif shown before it, so a pattern left unchanged would be noticed.
    for (const Step s : {Step{4, 2, "Delft Blue Dark"}, Step{3, 5, "Green"}, Step{2, 3, "Bright Red"}}) {
        ReadLibraryItem(s.Selector);
        EXPECT_EQ(Pattern.OriginFamily, FamilyMelvanorMotif) << s.Selector;
        EXPECT_EQ(Pattern.PatternWidth, s.Width) << s.Selector;
        EXPECT_EQ(Pattern.Palette[1].Description[1], s.Description) << s.Selector;
        EXPECT_EQ(Pattern.LibraryItemCount, 0);  // the item's read does not touch the list
    }
    // The family is global state and would otherwise carry over into later tests.
    Pattern.LibraryFamily = 0;
}

TEST_F(MelvanorFiles, EachKindOpensWithItsFamily) {
    Alphabet a;
    a.Colours = {310};
    a.Cells = Filled(64);
    struct Case {
        const char* Name;
        std::string Bytes;
        Integer Family;
    };
    const Case cases[] = {{"c.crx", CrxFile(SmallChart()), FamilyMelvanorChart},
                          {"m.MCX", McxFile([] {
                               Motif m;
                               m.Cells = Filled(6);
                               return m;
                           }()),
                           FamilyMelvanorMotif},
                          {"a.acx", AcxFile(a), FamilyMelvanorAlphabet},
                          {"bad.crx", "1.11 not a chart", FamilyNone}};
    for (const Case& c : cases) {
        FlossTableLoaded = false;
        Write(c.Name, c.Bytes);
        CurrentFile = PathOf(c.Name);
        Pattern.LibraryFamily = 0;
        ResetPatternModel(Pattern);
        OpenCurrentFile();
        EXPECT_EQ(Pattern.OriginFamily, c.Family) << c.Name;
        // This holds for bad.crx too: the table is loaded even when the file turns out to be no
        // chart.
        EXPECT_TRUE(FlossTableLoaded) << c.Name;
    }
}

}  // namespace
