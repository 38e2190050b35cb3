#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>

#include "DstWriter.h"
#include "InfoLineText.h"
#include "JefWriter.h"
#include "PatternViewerWriter.h"
#include "PesWriter.h"
#include "ScratchFolderTest.h"
#include "ScratchLanguages.h"
#include "ShippedEnglish.h"
#include "model/PatternModel.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/ShellState.h"
#include "viewer/shell/StartUp.h"

namespace fs = std::filesystem;

namespace {

struct VersionCase {
    Integer family;
    Integer variant;
    Single fileVersion;
    Long programVersion;
    const char* versionText;
    bool supported;
};

void SetModel(const VersionCase& c) {
    ResetPatternModel(Pattern);
    Pattern.OriginFamily = c.family;
    Pattern.OriginVariant = c.variant;
    Pattern.FileFormatVersion = c.fileVersion;
    Pattern.ProgramVersion = c.programVersion;
    Pattern.VersionText = c.versionText;
}

void ExpectGate(const std::initializer_list<VersionCase>& cases) {
    for (const VersionCase& c : cases) {
        SetModel(c);
        EXPECT_EQ(IsVersionSupported(), c.supported)
            << "family " << c.family << " variant " << c.variant << " version " << c.fileVersion << " program "
            << c.programVersion << " text " << c.versionText;
    }
}

constexpr Long Hex(uint32_t v) { return static_cast<Long>(v); }

}  // namespace

TEST(VersionGate, PcStitchFamilies) {
    ExpectGate({
        {1, 5, 0, 0, "", true},  // Pattern Viewer file
        {1, 1, 0, 90000, "", true},  {1, 1, 0, 89999, "", false}, {1, 1, 4, 0, "", true},
        {1, 1, 7, 0, "", true},      {1, 1, 3.99f, 0, "", false}, {1, 1, 7.01f, 0, "", false},
        {1, 2, 8, 80000, "", true},  {1, 2, 8, 80028, "", true},  {1, 2, 8, 80029, "", false},
        {1, 2, 8, 80100, "", true},  {1, 2, 8, 80103, "", true},  {1, 2, 8, 80104, "", false},
        {1, 2, 8, 80206, "", true},  {1, 2, 8, 80207, "", false}, {1, 2, 8, 80300, "", true},
        {1, 2, 8, 80308, "", true},  {1, 2, 8, 80309, "", false}, {4, 1, 6, 0, "", true},
        {4, 2, 8, 0, "", true},      {4, 1, 5.99f, 0, "", false}, {4, 1, 8.01f, 0, "", false},
        {5, 0, 0, 70000, "", true},  {5, 0, 0, 79999, "", true},  {5, 0, 0, 80000, "", false},
        {5, 0, 0, 80202, "", true},  {5, 0, 0, 89999, "", false}, {5, 0, 0, 90000, "", true},
        {6, 2, 8, 80300, "", false}, {6, 2, 8, 80301, "", true},  {6, 2, 8, 80308, "", true},
        {6, 2, 8, 89999, "", false}, {6, 2, 8, 90000, "", true},  {6, 1, 5, 0, "", true},
        {6, 1, 7, 0, "", true},      {6, 1, 4, 0, "", false},     {7, 2, 8, 80206, "", true},
        {7, 2, 8, 80205, "", false}, {7, 2, 8, 80301, "", true},  {7, 2, 8, 89999, "", false},
        {7, 2, 8, 90000, "", true},  {7, 1, 6, 0, "", true},
    });
}

TEST(VersionGate, PatternMakerStitchCraftAndMelvanor) {
    ExpectGate({
        {2, 0, 3.06f, 0, "", true},
        {2, 0, 4.12f, 0, "", true},
        {2, 0, 4.1f, 0, "", false},
        {2, 0, 5.15f, 0, "", false},
        {2, 0, 0, 0, "0", false},  // a version the reader does not know
        {3, 0, 5.15f, 0, "", true},
        {3, 0, 5.16f, 0, "", true},
        {3, 0, 5.17f, 0, "", false},
        {8, 1, 0, 0, "4.0.0.5", true},
        {8, 1, 0, 0, "3.30.10", true},
        {8, 1, 0, 0, "3.30.02", true},
        {8, 1, 0, 0, "3.00", true},
        {8, 1, 0, 0, "3.30.1", false},
        {8, 1, 0, 0, "3.0", false},
        {9, 0, 1.09f, 0, "", true},
        {10, 0, 1.1f, 0, "", true},
        {11, 0, 1.11f, 0, "", true},  // the stated bound is inside
        {12, 0, static_cast<Single>(1 + 11 * 0.01), 0, "", true},
        {12, 0, 1.08f, 0, "", false},
        {9, 0, 1.12f, 0, "", false},
    });
}

TEST(VersionGate, XsProNeedsAKnownHeaderWordAndVersionText) {
    ExpectGate({
        {13, 1, 1.32f, Hex(0x33333333), "1.32.115", true},
        {13, 1, 1.33f, Hex(0xF5C28F5C), "1.33.016", true},
        {13, 1, 1.33f, Hex(0xF5C28F5C), "1.33.026", true},
        {13, 1, 1.33f, Hex(0xF5C28F5C), "1.33.017", false},
        {13, 1, 1.33f, Hex(0xF5C28F5C), "1.33.036", false},
        {19, 1, 1.33f, Hex(0x147AE148), "1.33.003", true},
        {19, 1, 1.33f, Hex(0x3D70A3D7), "1.33.008", true},
        {19, 1, 1.33f, Hex(0x3D70A3D7), "1.33.006", false},
        {19, 1, 1.33f, Hex(0x851EB852), "1.32.11", false},
        {13, 1, 1.32f, Hex(0x33333334), "1.32.115", false},
        {-13, 0, 0, 0, "", false},
        {-19, 0, 0, 0, "", false},
    });
}

TEST(VersionGate, OtherChartProgramsAndAlwaysSupportedFamilies) {
    ExpectGate({
        {14, 1, 1, 0, "", true},      {14, 1, 1.01f, 0, "", false},
        {14, 1, 2, 0, "", false},     {15, 1, 1, 0, "", true},
        {15, 3, 3, 0, "", true},      {20, 2, 3, 0, "", true},
        {20, 2, 3.01f, 0, "", false}, {15, 1, 0.99f, 0, "", false},
        {17, 1, 2, 0, "", true},      {17, 3, 3, 0, "", false},
        {23, 1, 2, 0, "", true},      {23, 1, static_cast<Single>(2 + 2 * 0.1), 0, "", true},
        {23, 1, 2.21f, 0, "", false}, {23, 1, 1.9f, 0, "", false},
        {24, 1, 3, 0, "", true},      {24, 1, 4, 0, "", true},
        {24, 1, 4.01f, 0, "", false}, {99, 1, 1.7f, 0, "", true},
        {99, 1, 1.71f, 0, "", false}, {18, 3, 0, 0, "", true},
        {21, 1, 0, 0, "", true},      {22, 1, 3, 0, "", true},
        {25, 1, 0, 0, "", true},      {98, 0, 0, 0, "", true},
        {0, 0, 5, 0, "", false},      {-1, 0, 5, 0, "", false},
        {16, 1, 1, 0, "", false},     {50, 1, 1, 0, "", false},
    });
}

namespace {

// Family texts of a small language file: each names what it shows.
class InfoLine : public ::testing::Test {
protected:
    void SetUp() override {
        Languages.LoadEnglish(
            "6001\r\n%1 chart\r\n6002\r\n%1 library\r\n6003\r\n%1 alphabet\r\n6004\r\n%1 border\r\n6006\r\n%1 "
            "motif\r\n"
            "6007\r\nnewer %1 chart\r\n6008\r\n%1 pattern\r\n6009\r\n%1 archive\r\n6111\r\n%1 design\r\n"
            "6113\r\n%1 picture\r\n6114\r\n%1 drawing\r\n6116\r\ntext page\r\n60FF\r\nunreadable\r\n"
            "6102\r\n%1 x %2 stitches\r\n6103\r\n%1 @1(colour,colours)\r\n");
        ResetPatternModel(Pattern);
        CurrentFile = "/patterns/v1.2/Rose.pat";
        CurrentFileProblem.clear();
    }
    void TearDown() override {
        ResetPatternModel(Pattern);
        CurrentFile.clear();
        CurrentFileProblem.clear();
    }
    ScratchLanguages Languages;
};

}  // namespace

TEST_F(InfoLine, FamilyTextAndVersionPart) {
    struct Case {
        Integer family, variant, kind;
        Single fileVersion;
        Long programVersion;
        const char* versionText;
        std::string expected;
    };
    const Case cases[] = {
        {1, 2, 0, 0, 80308, "", "Rose.pat - PCStitch\xAE chart (0x139B4)"},
        {1, 5, 0, 2.5f, 0, "", "Rose.pat - PCStitch\xAE picture v2.5"},
        {8, 1, 0, 5, 7, "3.30.10", "Rose.pat - StitchCraft\xAE pattern v3.30.10"},
        {3, 0, 2, 5.15f, 0, "", "Rose.pat - Pattern Maker\xAE library v5.15"},
        {2, 0, 3, 4.07f, 0, "", "Rose.pat - Pattern Maker\xAE alphabet v4.07"},
        {2, 0, 0, 8, 0, "", "Rose.pat - Pattern Maker\xAE pattern v8"},
        {1, 2, 0, 8, 80308, "", "Rose.pat - PCStitch\xAE chart v8 (0x139B4)"},
        {5, 0, 0, 0, -1, "", "Rose.pat - PCStitch\xAE border (0xFFFFFFFF)"},
        {-13, 0, 0, 0, 0, "", "Rose.pat - newer XS Pro\xAE chart"},
        {15, 2, 0, 2, 0, "", "Rose.pat - WinStitch\xAE 2009 pattern v2"},
        {16, 1, 0, 0, 0, "", "Rose.pat - Zip archive"},
        {16, 4, 0, 0, 0, "", "Rose.pat - Bz2 archive"},
        {18, 18, 0, 0, 0, "", "Rose.pat - AutoCAD\xAE DXF drawing"},
        {18, 3, 0, 0, 0, "", "Rose.pat - PES design"},
        {18, 21, 0, 0, 0, "", "Rose.pat - PSF design"},
        {25, 9, 0, 0, 0, "", "Rose.pat - Machine Quilting Robot\xAE design"},
        {21, 2, 0, 0, 0, "", "Rose.pat - Jane Greenoff\xAE chart"},
        {98, 0, 0, 0, 0, "", "Rose.pat - text page"},
        {99, 1, 0, 1.5f, 0, "", "Rose.pat - Korvalenta chart v1.5"},
        // An exchange file may carry a variant that no list names.
        {15, 7, 0, 0, 0, "", "Rose.pat - pattern"},
        {18, 0, 0, 0, 0, "", "Rose.pat - design"},
        {25, -3, 0, 0, 0, "", "Rose.pat - design"},
        // A family without a text: no version part, whatever the reader left.
        {0, 0, 0, 5.15f, 80308, "1.2", "Rose.pat - unreadable"},
        {16 + 40, 0, 0, 1, 0, "", "Rose.pat - unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ResetPatternModel(Pattern);
        Pattern.OriginFamily = c.family;
        Pattern.OriginVariant = c.variant;
        Pattern.PatternKind = c.kind;
        Pattern.FileFormatVersion = c.fileVersion;
        Pattern.ProgramVersion = c.programVersion;
        Pattern.VersionText = c.versionText;
        EXPECT_EQ(InfoLineText(), c.expected);
    }
}

TEST_F(InfoLine, UnknownFamilyClearsVersionFields) {
    // A failed read: the line tells nothing of what the reader half read.
    Pattern.OriginFamily = 0;
    Pattern.FileFormatVersion = 5.15f;
    Pattern.ProgramVersion = 80308;
    Pattern.VersionText = "9";
    Pattern.Title = "Tulip";
    Pattern.PatternWidth = 10;
    Pattern.PatternHeight = 20;
    Pattern.ColourCount = 3;
    EXPECT_EQ(InfoLineText(), "Rose.pat - unreadable");
    EXPECT_EQ(Pattern.FileFormatVersion, 0);
    EXPECT_EQ(Pattern.ProgramVersion, 0);
    EXPECT_EQ(Pattern.VersionText, "");
}

TEST_F(InfoLine, TitleSizeAndColours) {
    struct Case {
        const char* title;
        Integer width, height, colours;
        bool embroidery, quilting;
        std::string tail;
    };
    const Case cases[] = {
        {"ROSE", 0, 0, 0, false, false, ""},  // the file name again, in another case
        {"Tulip", 0, 0, 0, false, false, " - \xABTulip\xBB"},
        {"Rose.pat", 0, 0, 0, false, false, " - \xABRose.pat\xBB"},
        {"", 1234, 870, 0, true, false, " - 123.4x87 mm"},
        {"", 5, 3, 1, false, true, " - 0.5x0.3 mm - 1 colour"},
        {"", 120, 80, 12, false, false, " - 120 x 80 stitches - 12 colours"},
        {"", 120, 0, 2, false, false, " - 2 colours"},
        {"Tulip", 1, 1, 1, false, false, " - \xABTulip\xBB - 1 x 1 stitches - 1 colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        ResetPatternModel(Pattern);
        Pattern.OriginFamily = 23;
        Pattern.Title = c.title;
        Pattern.PatternWidth = c.width;
        Pattern.PatternHeight = c.height;
        Pattern.ColourCount = c.colours;
        Pattern.IsEmbroidery = c.embroidery ? True : False;
        Pattern.IsQuilting = c.quilting ? True : False;
        EXPECT_EQ(InfoLineText(), "Rose.pat - Kreuz chart" + c.tail);
    }
}

// The line is composed as fields, which the window lays out: a name or a title
// that holds the separator stays one field.
TEST_F(InfoLine, FieldsKeepANameOrTitleThatHoldsTheSeparatorWhole) {
    CurrentFile = "/patterns/a - b.pat";
    Pattern.OriginFamily = 23;
    Pattern.Title = "Rose - red";
    Pattern.PatternWidth = 120;
    Pattern.PatternHeight = 80;
    Pattern.ColourCount = 3;
    const std::vector<std::string> fields = ComposeInfoLineFields();
    EXPECT_EQ(fields, (std::vector<std::string>{"a - b.pat", "Kreuz chart", "\xABRose - red\xBB",
                                                "120 x 80 stitches", "3 colours"}));
    EXPECT_EQ(InfoLineText(), "a - b.pat - Kreuz chart - \xABRose - red\xBB - 120 x 80 stitches - 3 colours");
}

// A file that could not be read at all says why in place of the unknown format;
// a file that was read keeps its line whatever the reason says.
TEST_F(InfoLine, AFileThatCannotBeReadSaysWhy) {
    CurrentFile = "/patterns/nope.dst";
    CurrentFileProblem = "No such file or directory";
    Pattern.OriginFamily = 0;
    Pattern.FileFormatVersion = 5.15f;
    EXPECT_EQ(InfoLineText(), "nope.dst - No such file or directory");
    Pattern.OriginFamily = 23;
    EXPECT_EQ(InfoLineText(), "nope.dst - Kreuz chart");
    CurrentFileProblem.clear();
    Pattern.OriginFamily = 0;
    EXPECT_EQ(InfoLineText(), "nope.dst - unreadable");
}

namespace {

// The line of a file opened as the viewer opens it, in the shipped English texts.
class RefusedFileLine : public ScratchFolderTest {
protected:
    void TearDown() override {
        CurrentReadFailure = ReadFailureShown{};
        CurrentFile.clear();
        ScratchFolderTest::TearDown();
    }
    // The bytes written as the file name and opened: the line after the file's name,
    // and the reason on standard error.
    std::pair<std::string, std::string> Open(const std::string& name, const std::string& bytes) {
        Write(name, bytes);
        CurrentFile = PathOf(name);
        ResetPatternModel(Pattern);
        OpenCurrentFile();
        const std::string line = InfoLineText();
        const std::string error = ReadRefusalLine(CurrentFile);
        const std::string start = "KorvalentaQV: cannot read " + CurrentFile + ": ";
        return {line.substr(name.size() + 3), error.rfind(start, 0) == 0 ? error.substr(start.size()) : error};
    }
    ShippedEnglish English;
};

std::string NoiseBytes(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(random() & 0xFF);
    return s;
}

// A text DXF of `size` bytes whose code line at byte `at` is no code, objects of
// comments before it.
std::string DxfWithBadCodeAt(size_t at, size_t size) {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    while (s.size() + 200 <= at) s += "0\nPOINT\n999\n" + std::string(87, 'c') + "\n";
    s += "999\n" + std::string(at - s.size() - 5, 'c') + "\n";
    s += "1O\n";
    s += std::string(size - s.size() - 1, 'v') + "\n";
    return s;
}

// A DXF drawing whose LINE at byte `at` has a colour beyond 16 bits, objects before it.
std::string DxfWithBadValueAt(size_t at) {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    while (s.size() + 200 <= at) s += "0\nPOINT\n999\n" + std::string(87, 'c') + "\n";
    s += "999\n" + std::string(at - s.size() - 15, 'c') + "\n";
    s += "0\nLINE\n62\n";
    return s + "99999\n10\n0\n20\n0\n11\n5\n21\n5\n0\nENDSEC\n0\nEOF\n";
}

// A PLT design whose command at byte `at` lacks its second coordinate, lines before it.
std::string PltWithBadValueAt(size_t at) {
    std::string s = "IN;SP1;PU0,0;";
    while (s.size() + 8 <= at) s += "PD10,10;";
    s += std::string(at - s.size(), '\n');
    return s + "PD10;";
}

// A JEF design of one colour whose header says that its stitch data starts at
// `stitchesAt` and holds 5 records, with no stitch data after the 120 bytes of its header.
std::string JefWithStitchesAt(long stitchesAt) {
    designwriter::JanomeDesign d({1}, "");
    d.StitchOffset = stitchesAt;
    d.RecordCount = 5;
    return designwriter::JefFile(d);
}

std::string DxfEntities(const std::string& entities) {
    return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

}  // namespace

// A file no reader knows says only that; one its reader knows says what is wrong with it,
// the byte named being where the value starts; and one its reader knows and refuses for
// what it is says what it is. Standard error says the same, or that the file is not of
// the format.
TEST_F(RefusedFileLine, EachRefusalSaysWhy) {
    using designwriter::DstHeader;
    using designwriter::DstRecord;
    designwriter::DstBuilder line;
    line.StitchTo(300, 0);
    designwriter::PesDesign blank;
    blank.Objects = false;
    blank.Pec = designwriter::PecDesign{{}, designwriter::PecEnd()};  // no colour: the count byte is 0xFF
    // The blank design of a PES program: a graphic block too short for a stitch record.
    designwriter::PesDesign untitled;
    untitled.Objects = false;
    untitled.Pec = designwriter::PecDesign{{20}, "", designwriter::PecBlankBlock(13), "Untitled"};
    // One saved with an object of one empty stitch block, the PEC section right after it.
    designwriter::PesDesign emptyBlock;
    emptyBlock.Blocks = {{0, 0, {}}};
    emptyBlock.EndMark = false;
    emptyBlock.Pec = designwriter::PecDesign{{0}, "", designwriter::PecBlankBlock(17), "Untitled"};
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Line;
        const char* Error;  // the reason on standard error, when not the line's
    } cases[] = {
        // No reader knows the file.
        {"mvnw.cmd", "@REM Maven wrapper\r\n@echo off\r\ncall mvn %*\r\nexit /b %ERRORLEVEL%\r\n",
         "Unknown file format", "no CMD design"},
        {"mill.cmd", "%\r\nO1000\r\nG21 G90\r\nG01 X10.000 Y20.000 F300\r\nM30\r\n%\r\n", "Unknown file format",
         "no CMD design"},
        {"noise.dst", NoiseBytes(3000, 1), "Unknown file format", "no DST design"},
        {"noise.jef", NoiseBytes(3000, 2), "Unknown file format", "no JEF design"},
        {"sine.plt", "set terminal png\nset output 'sine.png'\nplot sin(x); replot\n", "Unknown file format",
         "no PLT design"},
        // Known and damaged.
        {"cut.dst", DstHeader(5) + DstRecord(10, 0) + DstRecord(10, 0), "damaged DST design: it ends at byte 518",
         nullptr},
        {"value.dxf", DxfWithBadCodeAt(75, 100), "damaged DXF drawing: a value it cannot take at byte 75",
         nullptr},
        {"far.dxf", DxfWithBadCodeAt(150001, 150100), "damaged DXF drawing: a value it cannot take at byte 150001",
         nullptr},
        // A value, not a code: a count of vertices beyond 16 bits, a number beyond a
        // double, one at the end of the file without its line feed, one far on; and a
        // point that no scale brings into range, of no one value.
        {"count.dxf", DxfEntities("0\nLWPOLYLINE\n8\n0\n90\n1073741824\n10\n0\n20\n0\n10\n5\n20\n5\n"),
         "damaged DXF drawing: a value it cannot take at byte 41", nullptr},
        {"number.dxf", DxfEntities("0\nLINE\n8\n0\n10\n1e999\n20\n0\n11\n5\n21\n5\n"),
         "damaged DXF drawing: a value it cannot take at byte 35", nullptr},
        {"last.dxf", "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n99999",
         "damaged DXF drawing: a value it cannot take at byte 41", nullptr},
        {"farvalue.dxf", DxfWithBadValueAt(150001), "damaged DXF drawing: a value it cannot take at byte 150001",
         nullptr},
        {"point.dxf", DxfEntities("0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1e300\n21\n5\n"),
         "damaged DXF drawing: a value it cannot take", nullptr},
        {"odd.plt", "IN;PU0,0;PD10;", "damaged PLT design: a value it cannot take at byte 9", nullptr},
        {"far.plt", PltWithBadValueAt(20003), "damaged PLT design: a value it cannot take at byte 20003", nullptr},
        // Known and refused for what it is.
        {"binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1A\0", 22) + std::string(40, '\x01'),
         "a binary DXF drawing, which the viewer does not read", nullptr},
        {"circle.dxf", DxfEntities("0\nCIRCLE\n8\n0\n10\n5\n20\n5\n40\n5\n"),
         "the DXF drawing holds nothing that the viewer draws (lines and polylines)", nullptr},
        {"flat.dxf", DxfEntities("0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n"),
         "the DXF drawing has no width or no height", nullptr},
        {"line.dst", line.File(), "the DST design has no width or no height", nullptr},
        {"wide.plt", "IN;SP1;PU0,0;PD279960,0;PD279960,400;", "the PLT design is larger than the viewer can show",
         nullptr},
        {"blank.pes", designwriter::PesFile(blank), "the PES design holds no stitches", nullptr},
        {"untitled.pes", designwriter::PesFile(untitled), "the PES design holds no stitches", nullptr},
        {"object.pes", designwriter::PesFile(emptyBlock), "the PES design holds no stitches", nullptr},
        {"pens.cmd", "PU\r\nPD\r\n", "the CMD design holds no stitches", nullptr},
        // Each reader without a signature knows the file at one point of its layout: a
        // file just short of it is not of the format, one just past it and then
        // damaged is damaged.
        {"la.dst", DstHeader(5, "la:sample").substr(0, 300), "Unknown file format",
         "no DST design"},  // the label is "LA:", in capitals
        {"header.dst", DstHeader(5).substr(0, 300), "damaged DST design: it ends at byte 300", nullptr},
        {"inside.jef", JefWithStitchesAt(119), "Unknown file format", "no JEF design"},  // in the last index
        {"after.jef", JefWithStitchesAt(120), "damaged JEF design: it ends at byte 120", nullptr},
        {"beyond.jef", JefWithStitchesAt(121), "Unknown file format", "no JEF design"},  // past the file's end
        {"lower.plt", "in;PD10;", "Unknown file format", "no PLT design"},  // the first command is no HPGL
        {"first.plt", "PD10;", "damaged PLT design: a value it cannot take at byte 0", nullptr},
        {"section.dxf", "0\nSECTIO\n1O\n", "Unknown file format", "no DXF drawing"},
        {"opened.dxf", "0\nSECTION\n1O\n", "damaged DXF drawing: a value it cannot take at byte 10", nullptr},
        {"notes.cmd", "PNOTES\r\nX99999999.000 Y0.000\r\n", "Unknown file format", "no CMD design"},
        {"note.cmd", "PNOTE\r\nX99999999.000 Y0.000\r\n", "damaged CMD design: a value it cannot take at byte 7",
         nullptr},
        // Each refusal for what the file is keeps its own reason.
        {"up.plt", "IN;SP1;PU0,0;PU100,100;", "the PLT design holds no stitches", nullptr},
        {"dot.dxf", DxfEntities("0\nLWPOLYLINE\n8\n0\n90\n1\n10\n5\n20\n5\n"),
         "the DXF drawing holds nothing that the viewer draws (lines and polylines)",
         nullptr},  // drawn, a jump to its one vertex, but no stitch
        {"span.plt", "IN;SP1;PU-70000,0;PD70000,0;PD70000,400;",
         "the PLT design is larger than the viewer can show",
         nullptr},  // every point within reach, but 3.5 m from one to the other
        {"cap.cmd", "X0.000 Y0.000\r\nX129.006 Y1.000\r\n", "the CMD design is larger than the viewer can show",
         nullptr},  // 32,768 cells of 0.1 mm
        // The byte named is where the line starts, after lines of both ends.
        {"line.hqf", "* feathers\n* by hand\r\n99999999.000 0.000 1.000 1.000\r\n",
         "damaged HQF design: a value it cannot take at byte 22", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto [line, error] = Open(c.Name, c.Bytes);
        EXPECT_EQ(Pattern.OriginFamily, FamilyNone);
        EXPECT_EQ(line, c.Line);
        EXPECT_EQ(error, c.Error ? c.Error : c.Line);
    }
}

// A file that was read and whose picture the picture bound refuses keeps its line and
// ends it with why; standard error says that it cannot be shown.
TEST_F(RefusedFileLine, APictureTooLargeToShowSaysSo) {
    Open("birds.pvf", pvfwriter::SamplePvf());
    ASSERT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    const std::string line = InfoLineText();
    KeepPictureRefusal();
    EXPECT_EQ(InfoLineText(), line + " - its picture is too large to show");
    EXPECT_EQ(ReadRefusalLine(CurrentFile),
              "KorvalentaQV: cannot show " + CurrentFile + ": its picture is too large to show");
    // The next file read starts without it.
    Open("birds.pvf", pvfwriter::SamplePvf());
    EXPECT_EQ(InfoLineText(), line);
    EXPECT_EQ(ReadRefusalLine(CurrentFile), "");
}
