// Thread colours from the side files next to a design, and the default colours.
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolderTest.h"
#include "TenOWriter.h"
#include "readers/embroidery/SideFileColours.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace bytes;
using designwriter::ThreadNameFile;

class SideFiles : public ScratchFolderTest {
protected:
    // Runs the side-file step for a design of that name (the design itself need not exist).
    void ColoursFor(const std::string& design) {
        // Clears the colours of an earlier call, so an entry that the side file does not fill
        // reads as 0.
        ResetPatternModel(Pattern);
        CurrentFile = PathOf(design);
        ReadColourSideFile(Pattern, CurrentFile);
    }
    // Palette entries count from 1. Red is in the lowest byte of the colour, then green, then
    // blue.
    Long Rgb(int i) const { return Pattern.Palette[i].Rgb[1]; }
};

// A raw list has no header or count, just four bytes for each colour, lowest byte first.
std::string RawColours(std::initializer_list<int64_t> colours) {
    std::string s;
    for (int64_t c : colours) PutLe32(s, c);
    return s;
}

// With no side file, the 32 colours fill entries 1 to 96 in three rounds, so 33 equals 1 and 40
// equals 8, and 97 stays 0. Text 0x20FE describes a default colour, and 0x20FF one read from a raw
// list or a colour text file.
TEST_F(SideFiles, DefaultsRepeatEvery32Colours) {
    ColoursFor("plain.dst");
    EXPECT_EQ(Rgb(1), 8388608);
    EXPECT_EQ(Rgb(7), Rgb(30));  // the same dark grey twice
    EXPECT_EQ(Rgb(32), 14737632);
    EXPECT_EQ(Rgb(33), Rgb(1));
    EXPECT_EQ(Rgb(40), Rgb(8));
    EXPECT_EQ(Rgb(96), Rgb(32));
    EXPECT_EQ(Rgb(97), 0);
    EXPECT_EQ(Pattern.Palette[96].Description[1], GetLangText(0x20FE));
}

// The files pile up in the folder, so each step shows the newer one winning over those already
// there: .edr over .rgb, then .00o over .edr.
TEST_F(SideFiles, OrderOfPreferenceAndCaseOfTheName) {
    Write("d.RGB", RawColours({0x000002}));
    ColoursFor("D.dst");
    EXPECT_EQ(Rgb(1), 2);
    EXPECT_EQ(Rgb(2), 0) << "the rest is not filled with defaults";
    Write("d.edr", RawColours({0x000001, 0x0000FF}));
    ColoursFor("D.dst");
    EXPECT_EQ(Rgb(1), 1);
    EXPECT_EQ(Rgb(2), 0xFF);
    EXPECT_EQ(Pattern.Palette[2].Description[1], GetLangText(0x20FF));
    // A ".00o" counts only for 10O designs.
    Write("D.00O", ThreadNameFile(1, {{"1800 Navy", 0x00AA00}}));
    ColoursFor("D.dst");
    EXPECT_EQ(Rgb(1), 1);
    ColoursFor("D.10o");
    EXPECT_EQ(Rgb(1), 0x00AA00);
}

// Entries past 255 are dropped without a failure, so the colours read are kept and no defaults
// replace them.
TEST_F(SideFiles, RawListStopsAtEntry255) {
    std::string many;
    for (int i = 1; i <= 300; ++i) PutLe32(many, i);
    Write("m.edr", many);
    ColoursFor("m.dst");
    EXPECT_EQ(Rgb(255), 255);
}

// The thread's number runs to the first blank and the rest is its name, with outer blanks removed.
// The count of 3 leaves the fourth record unread.
TEST_F(SideFiles, ThreadNameRecords) {
    Write("t.00o",
          ThreadNameFile(
              3, {{"  1800 Navy Blue  ", 0x112233}, {"1801", 0x445566}, {"1802 Red", 7}, {"1803 Not read", 8}}));
    ColoursFor("t.10o");
    EXPECT_EQ(Pattern.Palette[1].Number[1], "1800");
    EXPECT_EQ(Pattern.Palette[1].Description[1], "Navy Blue");
    EXPECT_EQ(Pattern.Palette[2].Number[1], "1801");
    EXPECT_TRUE(Pattern.Palette[2].Description[1].empty());
    EXPECT_EQ(Rgb(2), 0x445566);
    EXPECT_EQ(Rgb(3), 7);
    EXPECT_EQ(Rgb(4), 0);  // past the count
    // The first record is read even when the count is 0.
    Write("t.00o", ThreadNameFile(0, {{"9 A", 5}, {"10 B", 6}}));
    ColoursFor("t.10o");
    EXPECT_EQ(Rgb(1), 5);
    EXPECT_EQ(Rgb(2), 0);
}

// A count of -1 refuses the whole file, so not even its first record leaves a thread number
// behind.
TEST_F(SideFiles, RefusedThreadNameFileFallsBackToTheNext) {
    Write("n.00o", ThreadNameFile(-1, {{"1 X", 9}}));
    Write("n.edr", RawColours({0x123456}));
    ColoursFor("n.10o");
    EXPECT_EQ(Rgb(1), 0x123456);
    EXPECT_TRUE(Pattern.Palette[1].Number[1].empty());
}

// A line's place decides its entry, not its first number: "3,255,128,0" fills entry 1 with 255 +
// 256 * 128 = 33023. A line that cannot be used still takes up its entry.
TEST_F(SideFiles, ColourTextFile) {
    Write("c.col", "3\r\n3,255,128,0\r\nred,1,2\r\n 9 , 10 , 20 , 30\r\n");
    ColoursFor("c.dst");
    EXPECT_EQ(Rgb(1), 33023);
    EXPECT_EQ(Rgb(2), 0);  // two commas: left as it was
    EXPECT_EQ(Rgb(3), 10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(Pattern.Palette[3].Description[1], GetLangText(0x20FF));
    EXPECT_TRUE(Pattern.Palette[2].Description[1].empty());
    EXPECT_EQ(Rgb(4), 0) << "no defaults after a colour text file";
}

// Without a number in the first line no colours are read, yet the file still counts as found, so
// entry 1 is 0 and not the default.
TEST_F(SideFiles, ColourTextFileWithoutACount) {
    Write("c.col", "colours\r\n3,255,128,0\r\n");
    ColoursFor("c.dst");
    EXPECT_EQ(Rgb(1), 0);
    EXPECT_TRUE(Pattern.Palette[1].Description[1].empty());
}

TEST_F(SideFiles, FailureWhileReadingGivesTheDefaults) {
    // 300 colour lines run past palette entry 255.
    std::string text = "300\r\n";
    for (int i = 0; i < 300; ++i) text += "x,1,1,1\r\n";
    Write("f.col", text);
    ColoursFor("f.dst");
    EXPECT_EQ(Rgb(1), 8388608);
    EXPECT_EQ(Rgb(96), 14737632);
    // The defaults go over entries 1 to 96 only, so entry 200 keeps 1 + 256 + 65536 = 65793 from
    // its line.
    EXPECT_EQ(Rgb(200), 65793) << "colours read above 96 stay";
}

}  // namespace
