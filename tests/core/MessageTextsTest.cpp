/*
 * Checks the texts that message boxes, the About screen and the update question show, against a
 * small language file written for the test. The fixture loads that file and sets the global
 * addresses, version and notes. Each test then calls a Prepare function, or the notes builder
 * directly, and compares the outcome with plain expected strings. The Prepare functions hand over
 * their result in the shared DialogTitle, DialogText, DialogKind and DialogResult, so these must
 * be read before the next call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "ScratchLanguages.h"
#include "services/AppPaths.h"
#include "services/FolderListing.h"
#include "services/TextHelpers.h"
#include "services/Settings.h"
#include "services/Language.h"
#include "viewer/shell/Catalogue.h"
#include "viewer/shell/MessageTexts.h"
#include "viewer/shell/UpdateDownload.h"

namespace fs = std::filesystem;

namespace {

// Plain wordings, so that every line can be recognised.
const char* const Texts =
    "0FFF\r\n%LANG%\r\n"
    "72FE\r\nNewer\r\n72FF\r\nrun %1 new %2 [%3] file %4\r\n"
    "7301\r\nTitle\r\n731D\r\nFormats\r\n731F\r\nMail %1\r\n7320\r\n%1 of %2\r\n"
    "7324\r\nAbout\r\n7326\r\nMarks\r\n7342\r\nFailed %1\r\n7343\r\nNone\r\n7346\r\nBad\r\n"
    "7501\r\npattern %1 %2\r\n7502\r\nchart %1 %2\r\n7503\r\nmotif %1 %2\r\n7504\r\nlibrary %1 %2\r\n"
    "7505\r\nalphabet %1 %2\r\n7506\r\nborder %1 %2\r\n7507\r\nset %1 %2\r\n7508\r\narchive\r\n"
    "750C\r\nembroidery\r\n750D\r\nviewer %1 %2\r\n750E\r\ndrawing %1 %2\r\n7510\r\nquilting\r\n"
    "7511\r\nrxt %1 %2\r\n";

class MessageTexts : public ::testing::Test {
protected:
    void SetUp() override {
        Load("en");
        MakerWebAddress = "example.org";
        // The ampersand must reach the About text unchanged, which the second expected line there
        // checks.
        MakerMailAddress = "help&care@example.org";
        InstallerName = "KorvalentaQV-1.07.00-setup.exe";
        NewVersionText = "1.07.00";
        // The blanks and line ends around the words must be gone in the finished block, which
        // expects just "new & better".
        UpdateNotesEnglish = " \r\nnew & better\r\n ";
        UpdateNotesFrench = "nouveau";
    }
    void TearDown() override {
        Languages.Restore();
        CurrentLanguage = "English";
        // Reloading comes after the language setup and name are put back, otherwise the test's own
        // table would stay in force for later tests.
        LoadLanguage();
        MakerWebAddress = DefaultMakerWebAddress;
        MakerMailAddress = DefaultMakerMailAddress;
    }
    // The code replaces %LANG% under 0FFF, so a test can change the language code while all other
    // wordings stay the same.
    void Load(const std::string& code) { Languages.LoadEnglish(ReplaceAll("%LANG%", code, Texts)); }
    ScratchLanguages Languages;
    // Must stay below Languages: members are initialised in order of declaration, and this one
    // reads from it.
    const fs::path Root = Languages.Root.Path;
};

// Splits at LF only and keeps empty lines, so "a\n\nb" gives three entries. A CR would stay at the
// end of its line and break the exact comparisons.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST_F(MessageTexts, AboutScreenLinesInTheirOrder) {
    PrepareAppMessage(MessageAbout);
    EXPECT_EQ(DialogResult, 0);
    EXPECT_EQ(DialogKind, 3);
    EXPECT_EQ(DialogTitle, "About");
    const std::vector<std::string> lines = SplitLines(DialogText);
    const std::vector<std::string> head = {
        "Korvalenta Vivaz Duru version 1.06.00",
        "Mail help&care@example.org",
        "-=-",
        "Marks",
        "-=-",
        "PCStitch\xAE of M&R Technologies, Inc",
        "Pattern Maker\xAE of HobbyWare, Inc",
        "StitchCraft\xAE of Crafted Software",
        "Cross Stitch Pro\xAE of DP Software",
        "X-Stitch\xAE of Ursa Software",
        "Stitch\xAE 2008 of Ursa Software",
        "WinStitch\xAE 2009 of Ursa Software",
        "",
        "F o r m a t s",
        "",
    };
    // An assertion that stops the test, because the iterators at offset 15, the size of head,
    // would be invalid in a shorter list.
    ASSERT_GT(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 15), head);

    // Then one line per catalogue entry, sorted without regard to case; a format of
    // two groups stands twice.
    const std::vector<std::string> catalogue(lines.begin() + 15, lines.end());
    // The expected number is summed from the catalogue groups, so a new format does not upset this
    // check.
    size_t entries = 0;
    for (Integer g = 1; g <= 25; ++g) entries += static_cast<size_t>(SupportedFormatCount(g));
    EXPECT_EQ(catalogue.size(), entries);
    EXPECT_TRUE(std::is_sorted(catalogue.begin(), catalogue.end(), SortedListBefore));
    EXPECT_EQ(catalogue.front().substr(0, 6), ".10o -");
    EXPECT_EQ(std::count(catalogue.begin(), catalogue.end(), ".pat - quilting"), 1);
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test. The quilting line counted above is among these nine.
    EXPECT_EQ(std::count_if(catalogue.begin(), catalogue.end(),
                            [](const std::string& l) { return l.rfind(".pat - ", 0) == 0; }),
              6 + 2 + 1);
    // Follows the wording "motif %1 %2": %1 is the program with its mark, %2 the version.
    EXPECT_EQ(std::count(catalogue.begin(), catalogue.end(), ".xsm - motif Cross Stitch Pro\xAE v1.33.003"), 1);
}

TEST_F(MessageTexts, MessagesAndTheirTitles) {
    struct Case {
        Integer code;
        std::string text;
    };
    const Case cases[] = {
        {MessageNoNewerVersion, "None"},
        {MessageDownloadFailed, "Failed \xABKorvalentaQV-1.07.00-setup.exe\xBB"},
        {MessageDigestMismatch, "Bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A value other than 0 shows that each call resets the result, not that it was left over
        // from the case before.
        DialogResult = 5;
        PrepareAppMessage(c.code);
        EXPECT_EQ(DialogResult, 0);
        EXPECT_EQ(DialogKind, 0);
        EXPECT_EQ(DialogTitle, "Title");
        EXPECT_EQ(DialogText, c.text);
    }
    // Without a language file the messages bear the product's name.
    LanguageFolder = (Root / "none").string();
    LoadLanguage();
    ASSERT_TRUE(LanguageFileMissing);
    PrepareAppMessage(MessageNoNewerVersion);
    EXPECT_EQ(DialogTitle, "Korvalenta Vivaz Duru");
}

TEST_F(MessageTexts, QuestionNotesFollowTheLanguageCode) {
    struct Case {
        std::string code;
        std::string block;
    };
    // Code en takes the English notes, fr the French ones, and another code takes both with an
    // empty line between them.
    const Case cases[] = {
        {"en", "example.org\r\n\r\nnew & better"},
        {"fr", "example.org\r\n\r\nnouveau"},
        {"de", "example.org\r\n\r\nnew & better\r\n\r\nnouveau"},
        {"EN", "example.org\r\n\r\nnew & better\r\n\r\nnouveau"},  // compared exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Load(c.code);
        PrepareQuestion(QuestionInstallUpdate);
        // A question starts at -1, where the messages above start at 0.
        EXPECT_EQ(DialogResult, -1);
        EXPECT_EQ(DialogKind, 0);
        EXPECT_EQ(DialogTitle, "Newer");
        EXPECT_EQ(DialogText,
                  "run 1.06.00 new 1.07.00 [" + c.block + "] file \xABKorvalentaQV-1.07.00-setup.exe\xBB");
    }
    // Empty notes add nothing.
    Load("de");
    // With de both notes would be used, but the English one trims to nothing and the French one is
    // empty. No separator may follow the address then.
    UpdateNotesEnglish = " \r\n ";
    UpdateNotesFrench.clear();
    EXPECT_EQ(BuildUpdateNotesBlock(), "example.org");
}
