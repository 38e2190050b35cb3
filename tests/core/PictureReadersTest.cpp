// The picture readers: Pattern Viewer files (PVF) with their JPEG and knitting
// charts (SMM) with their bitmap, each copied to a new picture of the run folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PatternViewerWriter.h"
#include "ScratchFolderTest.h"
#include "SmmWriter.h"
#include "readers/FormatTable.h"
#include "readers/knitting/SmmChart.h"
#include "readers/pcstitch/PatternViewer.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/ShellState.h"

namespace {

using pvfwriter::PvfFile;
using pvfwriter::TinyJpeg;
using pvfwriter::ViewerFile;
using smmwriter::KnittingChart;
using smmwriter::SmmFile;
using smmwriter::TinyBitmap;

// The read helpers fill the shared Pattern, and each test then looks there and in the run folder.
// A picture left in the folder by an earlier read would still be listed, so tests of failing reads
// count pictures only after their loops, over all the cases at once.
class PictureReaders : public ScratchFolderTest {
protected:
    // Binary mode keeps line-end bytes as they are, which the comparisons need. A path that cannot
    // be opened gives an empty string, not an error.
    static std::string BytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The names of the pictures in the run folder that start with prefix.
    std::vector<std::string> Pictures(const std::string& prefix) const {
        // The folder is listed in no particular order, so sort the result before relying on
        // positions in it.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 tries the start of the name alone, so a prefix further in does
            // not match.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }
    // Whether name is prefix + "hhnnss." + extension: hh 0-2x, nn and ss 0-5x.
    static bool IsTimedName(const std::string& name, const std::string& prefix, const std::string& extension) {
        // Each character is the highest digit allowed at its place. The digits are checked one by
        // one, not as a time: "235959" passes and "236000" fails at its third digit, but "290000"
        // passes too.
        const std::string highest = "295959";
        const size_t at = prefix.size();
        // The length is compared first, which keeps compare and the indexing below within the
        // name. For "Pvf142307.jpg" with prefix "Pvf" it must be 3 + 6 + 1 + 3 = 13. The extension
        // is given without its dot.
        if (name.size() != at + highest.size() + 1 + extension.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(at + highest.size(), std::string::npos, "." + extension) != 0)
            return false;
        for (size_t i = 0; i < highest.size(); ++i)
            if (name[at + i] < '0' || name[at + i] > highest[i]) return false;
        return true;
    }
    // The picture the last read named lies in the run folder and is named after
    // the time of day, as prefix + "hhnnss" + extension.
    void ExpectTimedPicture(const std::string& prefix, const std::string& extension) const {
        const std::filesystem::path p(Pattern.PicturePath);
        EXPECT_EQ(p.parent_path().string(), Folder);
        EXPECT_TRUE(IsTimedName(p.filename().string(), prefix, extension)) << p.filename();
    }
};

// Only the picture is replaced; the texts and version stay as the writer's defaults, which the
// tests rely on when they expect "Mira Holm" or version 1.05.
ViewerFile WithPicture(std::string picture) {
    ViewerFile f;
    f.Picture = std::move(picture);
    return f;
}

KnittingChart WithBitmap(std::string bitmap) {
    KnittingChart c;
    c.Bitmap = std::move(bitmap);
    return c;
}

// ---- Pattern Viewer files ---------------------------------------------------

TEST_F(PictureReaders, ViewerFileGivesItsTextsVersionAndPicture) {
    ViewerFile f = WithPicture(TinyJpeg());
    // Bytes behind the picture must not reach the copy: the last check compares the whole copied
    // file with the JPEG alone.
    f.Trailer = "after the picture";
    ASSERT_TRUE(Read(ReaderOf("PVF"), "birds.pvf", PvfFile(f)));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.FileFormatVersion, 1.05f);
    EXPECT_EQ(m.VersionText, "1.05.00");
    EXPECT_EQ(m.OriginVariant, 5);
    EXPECT_EQ(m.Author, "Mira Holm");
    EXPECT_EQ(m.CopyrightText, "(c) 2004 Mira Holm");
    EXPECT_EQ(m.Title, "Winter Birds");
    EXPECT_EQ(m.PatternWidth, 0);
    EXPECT_EQ(m.PatternHeight, 0);
    // The mode tells the kinds of picture apart: 1 after a viewer file, 2 after a knitting chart,
    // 0 when the read failed.
    EXPECT_EQ(m.PictureMode, 1);
    ExpectTimedPicture("Pvf", "jpg");
    EXPECT_EQ(BytesOf(m.PicturePath), TinyJpeg());
}

TEST_F(PictureReaders, ViewerFileOfAnyVersionPassesTheGateAsPcStitch) {
    ViewerFile f = WithPicture(TinyJpeg());
    f.Version = 99999;
    Write("old.pvf", PvfFile(f));
    ResetPatternModel(Pattern);
    // The row's reader is called directly here, so the model is reset by hand first. The family
    // comes back in the result and has to be stored in Pattern before IsVersionSupported, which
    // takes no argument, is asked.
    Pattern.OriginFamily = ReadWithRow(Pattern, ReadSource::File(PathOf("old.pvf")), *FindFormatRow("PVF")).Family;
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    // The number is split from the right into pairs of digits: 99999 gives 9, 99 and 99.
    EXPECT_EQ(Pattern.VersionText, "9.99.99");
    EXPECT_TRUE(IsVersionSupported());
}

TEST_F(PictureReaders, ViewerSignatureMustMatchExactly) {
    // In turn: all small letters, all capitals, the last letter changed, and the last letter left
    // out.
    for (const std::string signature : {"pattern viewer data file", "PATTERN VIEWER DATA FILE",
                                        "Pattern Viewer Data Filf", "Pattern Viewer Data Fil"}) {
        SCOPED_TRACE(signature);
        ViewerFile f = WithPicture(TinyJpeg());
        f.Signature = signature;
        EXPECT_FALSE(Read(ReaderOf("PVF"), "other.pvf", PvfFile(f)));
        EXPECT_EQ(Pattern.PictureMode, 0);
        EXPECT_EQ(Pattern.OriginVariant, 0);
    }
    EXPECT_TRUE(Pictures("Pvf").empty());
}

// A stated length that the file cannot hold, or no picture at all, fails the
// read before any picture is made.
TEST_F(PictureReaders, ViewerLengthsThatDoNotFitFail) {
    const std::string jpeg = TinyJpeg();
    struct Case {
        const char* What;
        std::string Bytes;
    };
    ViewerFile empty = WithPicture("");
    ViewerFile beyond = WithPicture(jpeg);
    // One byte more than there is, the smallest length that does not fit.
    beyond.PictureLength = static_cast<int64_t>(jpeg.size()) + 1;
    ViewerFile negative = WithPicture(jpeg);
    negative.PictureLength = -1;
    ViewerFile huge = WithPicture(jpeg);
    // The largest signed 32-bit value: adding a file position to it in 32 bits would overflow, so
    // a bounds check written that way could let it through.
    huge.PictureLength = 0x7FFFFFFF;
    // An author length of -1, and one beyond the file.
    std::string head = pvfwriter::PvfHead(WithPicture(jpeg));
    // Where the author's 16-bit length starts in the head, low byte first. It depends on what
    // PvfHead writes before it, so a change to that layout must move it.
    const size_t authorAt = 89;
    std::string negativeText = head, longText = head;
    // FF FF reads as -1; FF 7F below reads as 0x7FFF = 32767, far more than the head holds.
    negativeText[authorAt] = negativeText[authorAt + 1] = '\xFF';
    longText[authorAt] = '\xFF';
    longText[authorAt + 1] = '\x7F';
    const Case cases[] = {{"picture of length 0", PvfFile(empty)},
                          {"picture longer than the file", PvfFile(beyond)},
                          {"negative picture length", PvfFile(negative)},
                          {"largest picture length", PvfFile(huge)},
                          {"negative text length", negativeText},
                          {"text longer than the file", longText},
                          {"no picture length", head}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(Read(ReaderOf("PVF"), "bad.pvf", c.Bytes));
        EXPECT_EQ(Pattern.PictureMode, 0);
    }
    EXPECT_TRUE(Pictures("Pvf").empty());
}

TEST_F(PictureReaders, ALargePictureIsCopiedWhole) {
    // 196,625 bytes: three blocks of 64 KiB and 17 bytes over, so a copy made in such blocks must
    // also handle a short last one.
    std::string picture(3 * 64 * 1024 + 17, '\0');
    // i * 7 alone repeats every 256 bytes; i / 251 shifts the pattern so that blocks differ. Byte
    // 0 is 0, while byte 65536 is 261 & 0xFF = 5, so a repeated or swapped block shows.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    // These bytes are no JPEG, and the read still has to succeed: the picture is copied, not
    // decoded.
    ASSERT_TRUE(Read(ReaderOf("PVF"), "large.pvf", PvfFile(WithPicture(picture))));
    EXPECT_EQ(BytesOf(Pattern.PicturePath), picture);
}

// ---- knitting charts --------------------------------------------------------

TEST_F(PictureReaders, KnittingChartGivesItsCountsSizeAndBitmap) {
    ASSERT_TRUE(Read(ReaderOf("SMM"), "chart.smm", SmmFile(WithBitmap(TinyBitmap()))));
    const PatternModel& m = Pattern;
    EXPECT_EQ(m.FabricCountX, 14);
    EXPECT_EQ(m.FabricCountY, 18);
    EXPECT_EQ(m.PatternWidth, 120);
    EXPECT_EQ(m.PatternHeight, 80);
    EXPECT_EQ(m.OriginVariant, 1);
    EXPECT_EQ(m.FileFormatVersion, 3.0f);
    EXPECT_EQ(m.PictureMode, 2);
    EXPECT_EQ(m.ColourCount, 0);
    ExpectTimedPicture("Smm", "bmp");
    EXPECT_EQ(BytesOf(m.PicturePath), TinyBitmap());
}

TEST_F(PictureReaders, KnittingNumberTexts) {
    struct Case {
        std::string Text;
        Integer Value;
    };
    // Halves go to the even neighbour: 14.5 gives 14, but 15.5 and 16.5 both give 16. Spaces are
    // dropped even between digits, reading ends at the first character that cannot continue the
    // number, and a text without a number is 0, not a failure.
    const Case cases[] = {{"14.5", 14}, {"15.5", 16}, {" 16.5", 16}, {"     ", 0}, {"", 0},         {"  7", 7},
                          {"1 2", 12},  {"12ab", 12}, {"abc", 0},    {"-4", -4},   {"32767", 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.Text + "\"");
        KnittingChart chart = WithBitmap(TinyBitmap());
        // The same text goes into a count and a size, so both are held to one rule. The count down
        // keeps its default, 18, which shows that its neighbour's text does not spill into it.
        chart.CountAcross = c.Text;
        chart.Height = c.Text;
        ASSERT_TRUE(Read(ReaderOf("SMM"), "n.smm", SmmFile(chart)));
        EXPECT_EQ(Pattern.FabricCountX, c.Value);
        EXPECT_EQ(Pattern.PatternHeight, c.Value);
        EXPECT_EQ(Pattern.FabricCountY, 18);
    }
}

TEST_F(PictureReaders, KnittingChartsThatFail) {
    const std::string bitmap = TinyBitmap();
    struct Case {
        const char* What;
        std::string Bytes;
    };
    KnittingChart wrongMagic = WithBitmap(bitmap);
    wrongMagic.Magic = 1234568;
    KnittingChart tooWide = WithBitmap(bitmap);
    // One above 32767, the largest value the number texts above are read to.
    tooWide.Width = "32768";
    KnittingChart tooLow = WithBitmap(bitmap);
    // The exponent counts: this is -40000, below -32768. Read only up to the E it would be -4 and
    // pass.
    tooLow.CountDown = "-4E4";
    const std::string header = smmwriter::SmmHeader(WithBitmap(""));
    // The cut at 763 bytes below is one byte short only while the header has exactly this size.
    ASSERT_EQ(header.size(), 764u);
    const Case cases[] = {{"another number first", SmmFile(wrongMagic)},
                          {"a width beyond 16 bits", SmmFile(tooWide)},
                          {"a count below 16 bits", SmmFile(tooLow)},
                          {"the header alone, no bitmap", header},
                          {"a header cut at 763 bytes", header.substr(0, 763)},
                          {"three bytes", header.substr(0, 3)},
                          {"an empty file", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(Read(ReaderOf("SMM"), "bad.smm", c.Bytes));
        EXPECT_EQ(Pattern.PictureMode, 0);
    }
    EXPECT_TRUE(Pictures("Smm").empty());
    // A file that is no knitting chart leaves the model as reset.
    Read(ReaderOf("SMM"), "bad.smm", SmmFile(wrongMagic));
    EXPECT_EQ(Pattern.OriginVariant, 0);
    // The reset value is 13, not 0, so this tells a reset model from one merely zeroed, and from
    // the chart's own 14.
    EXPECT_EQ(Pattern.FabricCountX, 13);
    EXPECT_EQ(Pattern.FileFormatVersion, 0.0f);
}

TEST_F(PictureReaders, KnittingBitmapIsEverythingAfterTheHeader) {
    const std::string header = smmwriter::SmmHeader(WithBitmap(""));
    // The length 5 is needed because the text holds zero bytes; without it the string would end
    // after "BM". A single byte is enough of a bitmap for the read to succeed.
    for (const std::string& tail : {std::string("B"), std::string("BM\0\0\xFF", 5)}) {
        SCOPED_TRACE(tail.size());
        ASSERT_TRUE(Read(ReaderOf("SMM"), "tail.smm", header + tail));
        EXPECT_EQ(BytesOf(Pattern.PicturePath), tail);
    }
}

// ---- both -------------------------------------------------------------------

TEST_F(PictureReaders, EveryReadMakesAPictureOfItsOwn) {
    struct Case {
        ReaderChoice Reader;
        const char* Name;
        std::string First, Second;
    };
    const Case cases[] = {{ReaderOf("PVF"), "a.pvf", PvfFile(WithPicture("first")),
                           PvfFile(WithPicture("second"))},
                          {ReaderOf("SMM"), "a.smm", SmmFile(WithBitmap("first")), SmmFile(WithBitmap("second"))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Read(c.Reader, c.Name, c.First));
        // A copy, since the next read puts its own path into Pattern.
        const std::string first = Pattern.PicturePath;
        ASSERT_TRUE(Read(c.Reader, c.Name, c.Second));
        const std::string second = Pattern.PicturePath;
        // The names go down to the second only, and two reads this close usually share one, so the
        // reader has to find another name. The first picture must also outlast the second read
        // unchanged.
        EXPECT_NE(first, second);
        EXPECT_EQ(BytesOf(first), "first");
        EXPECT_EQ(BytesOf(second), "second");
    }
}

TEST_F(PictureReaders, APictureThatCannotBeMadeFailsTheRead) {
    const std::string pvf = PvfFile(WithPicture(TinyJpeg()));
    const std::string smm = SmmFile(WithBitmap(TinyBitmap()));
    Write("a.pvf", pvf);
    Write("a.smm", smm);
    // The source files are written first and remain readable; only the run folder now points to a
    // place this test never creates, so making the picture is the step that fails.
    RunTempFolder = PathOf("gone");
    EXPECT_FALSE(ReadExisting(ReaderOf("PVF"), "a.pvf"));
    EXPECT_EQ(Pattern.PictureMode, 0);
    EXPECT_FALSE(ReadExisting(ReaderOf("SMM"), "a.smm"));
    EXPECT_EQ(Pattern.PictureMode, 0);
}

}  // namespace
