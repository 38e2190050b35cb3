// Text files shown as a page of text: the page, the wrapping of long lines, the
// end of the page, the failures, and the TXT row's fall-back to the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScratchFolderTest.h"
#include "model/PatternModel.h"
#include "platform/Host.h"
#include "platform/RecordingSurface.h"
#include "readers/FormatTable.h"
#include "readers/textpage/TextPage.h"
#include "services/Conversions.h"
#include "viewer/shell/ShellState.h"

namespace {

// The page at 15 twips per pixel is 794 by 1123 pixels, 11910 by 16845 twips.
// With each byte 100 twips wide, a line of up to 104 bytes fits between the
// margins (11910 - 1440 = 10470 twips); lines are 270 twips apart, and the bottom
// limit is 16845 - 1440 + 270 = 15675.
constexpr size_t FittingBytes = 104;
constexpr float LineGap = 270;

std::string Chars(char c, size_t n) { return std::string(n, c); }

struct Printed {
    std::string Text;
    float X, Y;
    bool operator==(const Printed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Printed& p) {
    return out << '"' << p.Text << "\" at (" << p.X << ", " << p.Y << ")";
}

// The lines expected one below the other from the top-left margin.
std::vector<Printed> LinesFromTop(const std::vector<std::string>& texts) {
    std::vector<Printed> lines;
    for (size_t i = 0; i < texts.size(); ++i)
        lines.push_back({texts[i], 720, 720 + LineGap * static_cast<float>(i)});
    return lines;
}

}  // namespace

class TextPage : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        Host().NewPageSurface = [this] {
            Page = std::make_shared<RecordingSurface>();
            Page->FailSaves = FailSaves;
            return Page;
        };
    }
    void TearDown() override {
        ResetHostServices();
        ScratchFolderTest::TearDown();
    }

    bool ReadText(const std::string& text) {
        Page.reset();
        return static_cast<bool>(ReadWritten(ReaderOf("TXT", 1), "notes.txt", text));  // the folder is looked at
    }

    std::vector<Printed> PrintedLines() const {
        std::vector<Printed> lines;
        if (Page)
            for (const DrawCall& c : Page->CallsOf(DrawOp::Print)) lines.push_back({c.Text, c.X1, c.Y1});
        return lines;
    }

    // The files the read left in the run folder.
    std::vector<std::string> FolderFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Folder))
            names.push_back(e.path().filename().string());
        return names;
    }

    std::shared_ptr<RecordingSurface> Page;
    bool FailSaves = false;
};

TEST_F(TextPage, AShortLineIsPrintedAtTheTopLeftMarginAndThePageSaved) {
    for (const char* text : {"Hello page\r\n", "Hello page\n", "Hello page"}) {
        SCOPED_TRACE(text);
        Pattern.FileFormatVersion = 3;
        Pattern.VersionText = "9";
        ASSERT_TRUE(ReadText(text));
        EXPECT_EQ(PrintedLines(), LinesFromTop({"Hello page"}));
        EXPECT_EQ(Pattern.PictureMode, 3);
        EXPECT_EQ(Pattern.FileFormatVersion, 0);
        EXPECT_EQ(Pattern.VersionText, "");
        EXPECT_EQ(Pattern.PatternWidth, 0);  // no size check, no size

        // An A4 page in black Arial 12 on white, saved as a new picture of the run folder.
        const std::vector<DrawCall> resized = Page->CallsOf(DrawOp::Resize);
        ASSERT_EQ(resized.size(), 1u);
        EXPECT_EQ(resized[0].X2, 11905);
        EXPECT_EQ(resized[0].Y2, 16838);
        EXPECT_EQ(Page->FontName, "Arial");
        EXPECT_EQ(Page->FontPoints, 12);
        ASSERT_EQ(Page->CallsOf(DrawOp::Clear).size(), 1u);
        EXPECT_EQ(Page->CallsOf(DrawOp::Clear)[0].Colour, 0xFFFFFF);
        EXPECT_EQ(Page->CallsOf(DrawOp::Print)[0].Colour, 0x000000);
        const std::vector<DrawCall> saved = Page->CallsOf(DrawOp::Save);
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].Path, Pattern.PicturePath);
        const std::string name = std::filesystem::path(Pattern.PicturePath).filename().string();
        EXPECT_TRUE(Like(name, "Smm######.bmp") || Like(name, "Smm######-#*.bmp")) << name;
        EXPECT_EQ(std::filesystem::path(Pattern.PicturePath).parent_path(), std::filesystem::path(Folder));
        EXPECT_GT(std::filesystem::file_size(Pattern.PicturePath), 0u);
    }
}

TEST_F(TextPage, LinesWiderThanThePageWrapAtTheLastBlankThatFits) {
    const std::string a = Chars('a', 100), b = Chars('b', 10);
    struct Case {
        const char* What;
        std::string Line;
        std::vector<std::string> Lines;
    } cases[] = {
        {"fits", Chars('a', FittingBytes), {Chars('a', FittingBytes)}},
        {"no blank: not wrapped", Chars('x', 150), {Chars('x', 150)}},
        {"the last blank's head is too wide", a + " " + b + " ccccc", {a, b + " ccccc"}},
        {"wrapped again",
         Chars('a', 80) + " " + Chars('a', 80) + " " + Chars('a', 80),
         {Chars('a', 80), Chars('a', 80), Chars('a', 80)}},
        {"a head that fits up to the last byte",
         Chars('a', FittingBytes) + " " + b,
         {Chars('a', FittingBytes), b}},
        {"the rest from a wide first word on",
         Chars('a', 50) + " " + Chars('w', 120) + " c",
         {Chars('a', 50), Chars('w', 120) + " c"}},
        {"two blanks: one stays at the head's end", a + "  " + b, {a + " ", b}},
        {"two blanks: one stays at the next line's start",
         Chars('a', FittingBytes) + "  " + b,
         {Chars('a', FittingBytes), " " + b}},
        {"a leading blank: an empty line, then the rest", " " + Chars('x', 150), {"", Chars('x', 150)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(ReadText(c.Line + "\r\n"));
        EXPECT_EQ(PrintedLines(), LinesFromTop(c.Lines));
    }
}

TEST_F(TextPage, ALineLongerThan256BytesIsWrappedPieceByPiece) {
    // 256 bytes, then 44 more: as one line, "c54 d43" would fit on the third line.
    const std::string first = Chars('a', 100) + " " + Chars('b', 100) + " " + Chars('c', 54);
    ASSERT_EQ(first.size(), 256u);
    ASSERT_TRUE(ReadText(first + " " + Chars('d', 43) + "\nend\n"));
    EXPECT_EQ(PrintedLines(),
              LinesFromTop({Chars('a', 100), Chars('b', 100), Chars('c', 54), " " + Chars('d', 43), "end"}));
}

TEST_F(TextPage, PrintingStopsAfterTheFirstLineBelowTheBottomLimit) {
    // After 55 lines the next one starts at 720 + 55 * 270 = 15570, within the
    // limit of 15675; after the 56th it is at 15840, below it.
    std::string text;
    for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\n";
    // Every piece read is followed by a progress check, which the clock lets show.
    int progressShown = 0;
    double now = 0;
    Host().MonotonicSeconds = [&now] { return now += 1; };
    Host().ShowStatus = [&progressShown](const std::string&) { ++progressShown; };
    SetProgressClockStride(1);
    const bool read = ReadText(text);
    SetProgressClockStride(DefaultProgressClockStride);
    ASSERT_TRUE(read);
    const std::vector<Printed> lines = PrintedLines();
    ASSERT_EQ(lines.size(), 56u);
    EXPECT_EQ(lines.back(), (Printed{"line 56", 720, 15570}));
    EXPECT_EQ(progressShown, 56);  // the rest of the file is not read

    // A piece wrapped over the limit stops within the piece.
    text.clear();
    for (int i = 1; i <= 55; ++i) text += "line " + std::to_string(i) + "\n";
    ASSERT_TRUE(ReadText(text + Chars('a', 100) + " " + Chars('b', 100) + " " + Chars('c', 50) + "\nafter\n"));
    ASSERT_EQ(PrintedLines().size(), 56u);
    EXPECT_EQ(PrintedLines().back().Text, Chars('a', 100));
}

TEST_F(TextPage, AnEmptyFileOrAnUnsavedPageFails) {
    EXPECT_FALSE(ReadText(""));
    EXPECT_EQ(Page, nullptr);  // no page was begun
    EXPECT_EQ(Pattern.PictureMode, 0);

    FailSaves = true;
    EXPECT_FALSE(ReadText("A page the disk has no room for\n"));
    EXPECT_EQ(Pattern.PictureMode, 0);
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"notes.txt"});  // no picture left behind
}

TEST_F(TextPage, ATxtFileThatIsNoQuiltingPathIsShownAsAPage) {
    ResetHostServices();  // the display-free page
    const FormatRow* row = FindFormatRow("TXT");
    ASSERT_NE(row, nullptr);
    struct Case {
        const char* Text;
        Integer Family;
        Integer PictureMode;
    } cases[] = {
        {"Thread the needle.\nStart in the middle.\n", FamilyTextPage, 3},
        {"0 0\n1 0\n", FamilyTextPage, 3},  // points, but no height: no path
        {"0 0\n1 1\n", FamilyQuilting, 0},
        {"", FamilyNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Write("notes.txt", c.Text);
        ResetPatternModel(Pattern);
        EXPECT_EQ(ReadWithRow(Pattern, ReadSource::File(PathOf("notes.txt")), *row).Family, c.Family);
        EXPECT_EQ(Pattern.PictureMode, c.PictureMode);
        if (c.Family == FamilyTextPage) {
            // The model was reset after the quilting reader gave up.
            EXPECT_EQ(Pattern.QuiltPointCount, 0);
            EXPECT_EQ(Pattern.IsQuilting, 0);
            EXPECT_EQ(Pattern.OriginVariant, 0);
            EXPECT_TRUE(std::filesystem::exists(Pattern.PicturePath));
        }
    }
}
