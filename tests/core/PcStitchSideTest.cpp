// The services around the PCStitch pattern reader: border files and their library
// step through the dispatcher, fabric colour names, plain-text notes with note
// records, and the completion of colour threads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PcStitchFixture.h"
#include "PcStitchSampleCharts.h"
#include "readers/pcstitch/BorderFile.h"
#include "readers/pcstitch/ThreadCompletion.h"
#include "services/Language.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace pcswriter;

using PcStitchSide = PcStitchOpenTest;

// The border reader is called on its own here, without the dispatcher, so the pattern inside the
// file is not read. The test looks at what the reader leaves for the library step: the version and
// its text, the variant, and one item giving the place of the embedded pattern.
TEST_F(PcStitchSide, BorderVersionsAndTheirItem) {
    struct Case {
        int Version;
        Integer Variant;  // 0: not a version this viewer reads
    };
    // One version-10 pattern serves for every border version, because the border's version is
    // independent of that of the pattern it carries.
    const std::string pattern = PatternFile(SampleChart(10, 100002));
    // Both ends of 70000 to 79999 give variant 1. Above that, neighbours differ: 80202 is read as
    // variant 2, while 80203 is not read.
    for (const Case c : {Case{70000, 1}, Case{79999, 1}, Case{80202, 2}, Case{95000, 3}, Case{80203, 0},
                         Case{80000, 0}, Case{60000, 0}}) {
        SCOPED_TRACE(c.Version);
        const std::string header = BorderHeader(c.Version, "vine");
        ASSERT_TRUE(Read(ReaderOf("BDR"), "vine.bdr", header + pattern));
        const PatternModel& m = Pattern;
        EXPECT_EQ(m.ProgramVersion, c.Version);
        EXPECT_EQ(m.VersionText, FormatVersion(c.Version));
        // An unread version is no failure: Read has already returned true and the version and its
        // text are stored. The absence of an item is what tells the caller that there is nothing
        // to open.
        if (c.Variant == 0) {
            EXPECT_EQ(m.LibraryItemCount, 0);
            continue;
        }
        EXPECT_EQ(m.OriginVariant, c.Variant);
        ASSERT_EQ(m.LibraryItemCount, 1);
        EXPECT_EQ(m.LibraryItems[1].Name, "vine");
        // Offsets count from 1, so the pattern's first byte, right after a header of H bytes, is
        // at H + 1. The length is the file size less that offset: for a pattern of P bytes, (H +
        // P) - (H + 1) = P - 1.
        EXPECT_EQ(m.LibraryItems[1].Offset, static_cast<Long>(header.size() + 1));
        EXPECT_EQ(m.LibraryItems[1].Length,
                  static_cast<Long>(header.size() + pattern.size()) - m.LibraryItems[1].Offset);
    }
    // The signature is compared with regard to case: "file" for "File" is enough to refuse it. The
    // next file has the right signature but ends two bytes after it, too early for a whole version
    // number.
    EXPECT_FALSE(Read(ReaderOf("BDR"), "vine.bdr", "PCStitch Border file" + pattern));
    EXPECT_FALSE(Read(ReaderOf("BDR"), "vine.bdr", "PCStitch Border File\x40\x11"));
    // A negative name length.
    std::string negative = BorderHeader(95000, "vine");
    // The signature takes 20 bytes and the version 4, so the name length occupies bytes 24 to 27.
    // All bits set make it -1.
    for (int i = 24; i < 28; ++i) negative[i] = '\xFF';
    EXPECT_FALSE(Read(ReaderOf("BDR"), "vine.bdr", negative + pattern));
}

// Open runs the whole chain: the border reader lists the item, then the pattern reader reads it.
// OriginFamily therefore ends as the pattern's family, while LibraryFamily still holds the
// border's.
TEST_F(PcStitchSide, BorderOpensItsPatternThroughTheLibraryStep) {
    Open("vine.bdr", BorderFile(95000, "vine", PatternFile(SampleChart(10, 100002))));
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    EXPECT_EQ(Pattern.LibraryFamily, FamilyPcStitchBorder);
    EXPECT_EQ(ItemCount, 1);
    // Selectors run one ahead of the item index: LibraryItems[1] is selected by 2, the same value
    // that ReadLibraryItem takes below.
    EXPECT_EQ(Pattern.ItemSelector, 2);
    EXPECT_EQ(Pattern.Title, "Rose");
    // This is the last cell of the 4 by 3 chart, so it is right only if the runs were followed to
    // their end.
    EXPECT_EQ(Cell(4, 3), "2 2 2 2 f0");
    // The item is read again as item stepping does.
    ReadLibraryItem(2);
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    EXPECT_EQ(Pattern.PatternWidth, 4);

    // A version-4 pattern starts over after its first byte: the item's, not the file's.
    Open("key.bdr", BorderFile(70001, "key", V4PatternFile(SampleV4Chart())));
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    EXPECT_EQ(Pattern.FileFormatVersion, 4);
    EXPECT_EQ(Cell(1, 2), "3 3 3 3 f0");

    // A version that is not read keeps the border's family and lists no item.
    Open("old.bdr", BorderFile(80203, "old", PatternFile(SampleChart(8, 80203))));
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitchBorder);
    EXPECT_EQ(ItemCount, 0);
    // A damaged item shows nothing.
    std::string cut = BorderFile(95000, "vine", PatternFile(SampleChart(10, 100002)));
    // The cut falls at the end of the pattern and leaves the border header whole. The item is thus
    // still listed and counted, and only reading it fails, which resets the family.
    Open("cut.bdr", cut.substr(0, cut.size() - 3));
    EXPECT_EQ(Pattern.OriginFamily, FamilyNone);
    EXPECT_EQ(ItemCount, 1);
}

// Names are found by exact colour, not by the nearest one: a red of 254 instead of 255 already
// loses "Bright White". Two different blues share one name. A value with its top byte set is not
// black, although its lower three bytes are zero.
TEST_F(PcStitchSide, FabricColourNames) {
    const auto rgb = [](int r, int g, int b) { return r + 256 * g + 65536 * b; };
    EXPECT_EQ(GetPcStitchFabricColourName(rgb(255, 255, 255)), "Bright White");
    EXPECT_EQ(GetPcStitchFabricColourName(rgb(0, 0, 101)), "Navy Blue");
    EXPECT_EQ(GetPcStitchFabricColourName(rgb(53, 40, 164)), "Navy Blue");
    EXPECT_EQ(GetPcStitchFabricColourName(rgb(232, 215, 195)), "Vintage");
    EXPECT_EQ(GetPcStitchFabricColourName(rgb(0, 0, 0)), "Black");
    EXPECT_EQ(GetPcStitchFabricColourName(rgb(254, 255, 255)), "");
    EXPECT_EQ(GetPcStitchFabricColourName(static_cast<Long>(0xFF000000)), "");
    // From a pattern: the stored value carries the colour in its upper three bytes.
    Chart p = SampleChart(10, 100002);
    // Blue 101 is 0x650000, stored as 0x65000000. Widening before the shift keeps a blue of 128 or
    // more from overflowing an int.
    p.FabricColour = static_cast<int64_t>(rgb(0, 0, 101)) << 8;
    ASSERT_TRUE(ReadPattern(PatternFile(p)));
    EXPECT_EQ(Pattern.Palette[0].Rgb[1], rgb(0, 0, 101));
    EXPECT_EQ(Pattern.FabricColourName, "Navy Blue");
}

TEST_F(PcStitchSide, NotesArePlainTextFollowedByTheNoteRecords) {
    const std::string heading1 = GetLangText(0x6106, "1"), heading2 = GetLangText(0x6106, "2");
    struct Case {
        const char* Name;
        std::string Notes;
        std::vector<std::string> Records;
        std::string Want;
    };
    const std::string longText(40000, 'n');
    // Line breaks are trimmed from the front of the notes before the records are added: with empty
    // notes, the blank line ahead of the first heading stays. A record loses its "Note:" and a
    // blank after it, and a lone line feed becomes CR LF. In RTF a tab turns into a blank, and the
    // text of a group left open is dropped.
    const std::vector<Case> cases = {
        {"RTF", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par World\\'e9}", {}, "Hello\r\nWorld\xE9"},
        // A closing brace does not end a control word: "par}" gives no line break.
        {"RTF tab, b0 and par}", "{\\rtf1 a\\tab b\\b0 c\\par}", {}, "a bc"},
        {"two records",
         "",
         {"Note: first", "Note:second"},
         "\r\n\r\n" + heading1 + "\r\nfirst\r\n\r\n" + heading2 + "\r\nsecond"},
        {"lines of a record", "Read me", {"one\ntwo"}, "Read me\r\n\r\n" + heading1 + "\r\none\r\ntwo"},
        {"a NUL", std::string("ab\0cd", 5), {}, "ab cd"},
        {"leading line breaks, trailing blanks", "\r\n\r\nTop  ", {}, "Top"},
        {"longer than 32767 characters", longText, {}, longText},
        {"long RTF", "{\\rtf1 " + longText + "}", {}, longText},
        {"an RTF group left open", "{\\rtf1 Hello {\\b bold", {}, "Hello"},
    };
    for (const Case& c : cases) {
        Chart p = SampleChart(10, 100002);
        p.Notes = c.Notes;
        p.NoteTexts = c.Records;
        ASSERT_TRUE(ReadPattern(PatternFile(p))) << c.Name;
        EXPECT_EQ(Pattern.Notes, c.Want) << c.Name;
    }
}

// ---- Thread completion ------------------------------------------------------------------

ColourEntry& Threads(const std::string& brand, const std::string& number, const std::string& description) {
    // Every call resets the same palette entry, so a reference kept from an earlier call sees the
    // new values. The tests rely on this when they ignore the result.
    ColourEntry& e = Pattern.Palette[1];
    e = ColourEntry();
    e.BrandCode[1] = brand;
    e.Number[1] = number;
    e.Description[1] = description;
    // An arbitrary colour that can be recognised if completion copies it to the second thread,
    // which starts at -1, meaning no colour.
    e.Rgb[1] = 0x123456;
    e.Rgb[2] = -1;
    return e;
}

TEST_F(PcStitchSide, ThreadCompletionBrandsAndBlends) {
    ColourEntry& e = Threads("ANC", "3799/310", "Dark grey/Black");
    // The arguments after the pattern are the palette index and the thread, 1 or 2. Completing
    // thread 1 splits number and description at the slash and fills thread 2 with the brand "CUS"
    // and the first thread's colour.
    CompletePcStitchColourThread(Pattern, 1, 1);
    EXPECT_EQ(e.Number[1], "3799");
    EXPECT_EQ(e.Number[2], "310");
    EXPECT_EQ(e.Description[1], "Dark grey");
    EXPECT_EQ(e.Description[2], "Black");
    EXPECT_EQ(e.ChartBrand[1], 1);
    EXPECT_EQ(e.ThreadKind, 1);
    EXPECT_EQ(e.MakerNumber, 2);
    EXPECT_EQ(e.LineName[1], "Anchor");
    EXPECT_EQ(e.BrandCode[2], "CUS");
    EXPECT_EQ(e.LineName[2], GetLangText(0x6110));
    EXPECT_EQ(e.Rgb[2], 0x123456);

    // A description split alone makes a blend too; the second thread keeps the part before.
    Threads("DMC", "321", "Red/Blue");
    CompletePcStitchColourThread(Pattern, 1, 1);
    EXPECT_EQ(e.Number[2], "");
    EXPECT_EQ(e.Description[2], "Blue");
    EXPECT_EQ(e.BrandCode[2], "CUS");
    Threads("DMC", "321", "Red");
    e.BrandCode[2] = "DMC";
    e.Number[2] = "310/3799";
    // Completing thread 2 only cuts its number at the slash, "310/3799" to "310". Brand and colour
    // stay as they were.
    CompletePcStitchColourThread(Pattern, 1, 2);
    EXPECT_EQ(e.Number[2], "310");
    EXPECT_EQ(e.BrandCode[2], "DMC");
    EXPECT_EQ(e.Rgb[2], -1);

    // An unknown brand, and no brand at all.
    Threads("XYZ", "5", "Pink");
    CompletePcStitchColourThread(Pattern, 1, 1);
    EXPECT_EQ((std::vector<int>{e.ChartBrand[1], e.ThreadKind, e.MakerNumber}), (std::vector<int>{253, 254, 254}));
    EXPECT_EQ(e.LineName[1], GetLangText(0x6110));
    // Without a brand the whole thread is replaced by DMC 310 Black, so the number 5 and "Pink"
    // are lost. An unknown brand keeps its texts and only gets the marker values 253 and 254.
    Threads("", "5", "Pink");
    CompletePcStitchColourThread(Pattern, 1, 1);
    EXPECT_EQ(e.BrandCode[1], "DMC");
    EXPECT_EQ(e.Number[1], "310");
    EXPECT_EQ(e.Description[1], "Black");
    EXPECT_EQ((std::vector<int>{e.ChartBrand[1], e.ThreadKind, e.MakerNumber}), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(e.LineName[1], "DMC Stranded Cotton");
}

TEST_F(PcStitchSide, ThreadCompletionDmcNamesAndSymbols) {
    struct Case {
        std::string Number, Description, WantNumber, WantDescription;
    };
    // Zeros, an empty number and "White" all become Blanc, and the description is replaced too;
    // 5200 gains its B but keeps its description. The comparison heeds case, so "white" stays as
    // it is.
    for (const Case& c : {Case{"White", "Snow", "Blanc", "White"}, Case{"0", "", "Blanc", "White"},
                          Case{"000", "x", "Blanc", "White"}, Case{"", "x", "Blanc", "White"},
                          Case{"1", "Cream", "Ecru", "Ecru"}, Case{"5200", "Snow", "B5200", "Snow"},
                          Case{"white", "Snow", "white", "Snow"}, Case{"310", "Black", "310", "Black"}}) {
        ColourEntry& e = Threads("DMC", c.Number, c.Description);
        CompletePcStitchColourThread(Pattern, 1, 1);
        EXPECT_EQ(e.Number[1], c.WantNumber) << c.Number;
        EXPECT_EQ(e.Description[1], c.WantDescription) << c.Number;
    }
    // Only DMC numbers are renamed.
    ColourEntry& e = Threads("ANC", "1", "Cream");
    CompletePcStitchColourThread(Pattern, 1, 1);
    EXPECT_EQ(e.Number[1], "1");

    // Symbols 1 to 31 are raised by 32, and 0 and values from 32 up stay. The result is always
    // outside the raised range, so 5 becomes 37 and a repeated pass cannot raise it again.
    for (auto [symbol, want] : {std::pair{5, 37}, {1, 33}, {31, 63}, {0, 0}, {32, 32}, {200, 200}}) {
        ColourEntry& s = Threads("DMC", "321", "Red");
        s.Symbol = static_cast<Integer>(symbol);
        CompletePcStitchColourThread(Pattern, 1, 2);
        CompletePcStitchColourThread(Pattern, 1, 1);  // a blend passes twice: the second pass leaves it
        EXPECT_EQ(s.Symbol, want) << symbol;
    }
}

}  // namespace
