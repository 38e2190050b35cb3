/*
 * Checks how language files are parsed, chosen and turned into messages, with files written to a
 * scratch folder. A test loads a file either through the fixture's Load or by setting
 * CurrentLanguage and calling LoadLanguage; the entries land in the global LangEntries table, from
 * which GetLangText builds its texts. Since that state is global, a test has to load its own file
 * before it looks up a text. The last two tests need no files and check version formatting and
 * base names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchLanguages.h"
#include "services/Settings.h"
#include "services/Language.h"

namespace fs = std::filesystem;

namespace {

// A Languages folder of its own for each test, with the files it writes.
class LangFiles : public ::testing::Test {
protected:
    // CurrentLanguage is a global that the fallback test changes, so it is put back for the tests
    // that follow.
    void TearDown() override { CurrentLanguage = "English"; }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void WriteLanguage(const std::string& name, const std::string& bytes) { Languages.Write(name, bytes); }
    // Loads the given file content as the English language.
    void Load(const std::string& bytes) {
        Languages.LoadEnglish(bytes);
        // A fatal assertion in a helper leaves only the helper; the calling test carries on with
        // whatever was loaded.
        ASSERT_EQ(LanguageFileMissing, False);
    }
    ScratchLanguages Languages;
    // Members are initialised in declaration order, so Root has to stay below Languages, whose
    // path it takes.
    const fs::path Root = Languages.Root.Path;
};

// Reads the raw entries without GetLangText, so parsing is checked apart from parameters,
// ampersands and references. The table is used from index 1. An identifier with no entry gives a
// marker text, which keeps it distinct from an entry whose text is empty.
std::string TextOf(Integer id) {
    for (int k = 1; k <= LangEntryCount; ++k)
        if (LangEntries[k].Id == id) return LangEntries[k].Text;
    return "<none>";
}

}  // namespace

// A line holding only four hex digits, in either case and after trimming, starts an entry, so
// "1001 Options" stays text. Text lines are trimmed and joined with line feeds; a line of just \n
// or \N adds one more, and a blank line adds nothing. 0010 is followed at once by the next
// identifier and so ends up empty.
TEST_F(LangFiles, ParsesEntriesCommentsLineFeedsAndSortsById) {
    Load(
        "stray text before any entry\r\n"
        "; a comment\r\n"
        "7FFF\r\n"
        "last but one\n"
        "  1000  \r\n"
        "  Options  \r\n"
        "1001 Options\r\n"
        "\\n\r\n"
        "\r\n"
        "line two\r\n"
        "\\N\r\n"
        "0010\r\n"
        "00ff\r\n"
        "lower-case digits\r\n"
        "8000\r\n"
        "negative\r\n"
        "1998\r\n"
        "last entry, no line end");
    ASSERT_EQ(LangEntryCount, 6);
    // Ascending by signed identifier: 8000 is -32768.
    std::vector<Integer> ids;
    for (int k = 1; k <= LangEntryCount; ++k) ids.push_back(LangEntries[k].Id);
    EXPECT_EQ(ids, (std::vector<Integer>{-32768, 0x0010, 0x00FF, 0x1000, 0x1998, 0x7FFF}));
    EXPECT_EQ(TextOf(0x1000), "Options\n1001 Options\n\nline two\n");
    EXPECT_EQ(TextOf(0x0010), "");
    EXPECT_EQ(TextOf(0x00FF), "lower-case digits");
    EXPECT_EQ(TextOf(-32768), "negative");
    EXPECT_EQ(TextOf(0x1998), "last entry, no line end");
    EXPECT_EQ(TextOf(0x7FFF), "last but one");
}

// A line is taken in pieces of at most 256 characters that are joined like separate lines: 300
// give 256, a line feed and 44.
TEST_F(LangFiles, LongLineGetsLineFeedsAtItsPieces) {
    Load("0001\r\n" + std::string(300, 'a') + "\r\n");
    EXPECT_EQ(TextOf(1), std::string(256, 'a') + "\n" + std::string(44, 'a'));
}

TEST_F(LangFiles, FallsBackToEnglishThenToIdentifiers) {
    WriteLanguage("English", "0001\r\nEnglish text\r\n");
    WriteLanguage("Deutsch", "0001\r\nDeutscher Text\r\n");
    // Lies beside the Languages folder, just where ../Evil would lead, so the third case shows
    // this text if a chosen name can step outside.
    Write(Root / "Evil.lng", "0001\r\noutside the folder\r\n");

    struct Case {
        std::string chosen, language, text;
    };
    const Case cases[] = {
        {"Deutsch", "Deutsch", "Deutscher Text"},
        {"Klingon", "English", "English text"},
        {"../Evil", "English", "English text"},  // a name never leaves the folder
        {"", "English", "English text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        CurrentLanguage = c.chosen;
        LoadLanguage();
        EXPECT_EQ(LanguageFileMissing, False);
        EXPECT_EQ(CurrentLanguage, c.language);
        EXPECT_EQ(GetLangText(1), c.text);
    }

    // With English gone there is nothing to fall back on: Deutsch is still present but is not
    // tried. CurrentLanguage becomes English all the same, and unknown identifiers show as four
    // hex digits and a question mark, except 0, which gives an empty text.
    fs::remove(Root / "Languages" / "English.lng");
    CurrentLanguage = "Klingon";
    LoadLanguage();
    EXPECT_EQ(LanguageFileMissing, True);
    EXPECT_EQ(CurrentLanguage, "English");
    EXPECT_EQ(LangEntryCount, 1);
    EXPECT_EQ(GetLangText(0x7603), "7603?");
    EXPECT_EQ(GetLangText(0), "");
}

// A choice takes its second form when the number its parameter starts with is above 1, so 0 and 1
// both give "colour". With doubleAmps each & is doubled; without it a lone & disappears and &&
// becomes one &. The pad flag puts a space on both sides.
TEST_F(LangFiles, GetLangTextFillsParametersChoicesReferencesAndAmpersands) {
    Load(
        "0001\r\n%1 @1(colour,colours)\r\n"
        "0002\r\nSave && Quit\r\n"
        "0003\r\n&File\r\n"
        "0004\r\nSee @0005\r\n"
        "0005\r\nthe rest\r\n"
        "0006\r\n%1 and %2, %3 or %4\r\n"
        "0007\r\n[@0002]\r\n"
        "0008\r\n@1(one) then @1(a,b)\r\n"
        "0009\r\nx @1234 y\r\n"
        "000A\r\n%2 @2(is,are) @1(x,y)\r\n"
        "000B\r\n%1 @0005\r\n");
    struct Case {
        Integer id;
        std::string p1, p2, p3, p4;
        bool doubleAmps, pad;
        std::string expected;
    };
    const Case cases[] = {
        {0x0001, "1", "", "", "", false, false, "1 colour"},
        {0x0001, "3", "", "", "", false, false, "3 colours"},
        {0x0001, "0", "", "", "", false, false, "0 colour"},
        {0x0001, " 2 ", "", "", "", false, false, "2 colours"},  // parameters are trimmed
        {0x0001, "12 threads", "", "", "", false, false, "12 threads colours"},
        {0x0001, "many", "", "", "", false, false, "many colour"},        // no number counts as 0
        {0x0001, "", "", "", "", false, false, "%1 @1(colour,colours)"},  // empty: left as it is
        {0x0001, "  ", "", "", "", false, false, "%1 @1(colour,colours)"},
        {0x0002, "", "", "", "", false, false, "Save & Quit"},
        {0x0002, "", "", "", "", true, false, "Save &&&& Quit"},
        {0x0003, "", "", "", "", false, false, "File"},
        {0x0003, "", "", "", "", true, false, "&&File"},
        {0x0003, "", "", "", "", false, true, " File "},
        {0x1234, "", "", "", "", false, false, "1234?"},
        {0x1234, "", "", "", "", false, true, " 1234? "},
        {0x00FF, "", "", "", "", false, false, "00FF?"},
        {0x0004, "", "", "", "", false, false, "See the rest"},
        {0x0006, "a", "b", "c", "d", false, false, "a and b, c or d"},
        {0x0006, "a", "", "", "d", false, false, "a and %2, %3 or d"},
        // A referenced text has its ampersands handled once, as if it stood in place.
        {0x0007, "", "", "", "", false, false, "[Save & Quit]"},
        {0x0007, "", "", "", "", true, false, "[Save &&&& Quit]"},
        // A construct without "," before its ")" is no choice and stays.
        {0x0008, "2", "", "", "", false, false, "@1(one) then b"},
        {0x0009, "", "", "", "", false, false, "x 1234? y"},
        {0x000A, "5", "1", "", "", false, false, "1 is y"},
        // A parameter's "@" comes back intact and starts no choice or reference.
        {0x000B, "a@0005b @1(x,y)", "", "", "", false, false, "a@0005b @1(x,y) the rest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " p1=" << c.p1);
        EXPECT_EQ(GetLangText(c.id, c.p1, c.p2, c.p3, c.p4, c.doubleAmps, c.pad), c.expected);
    }
}

// A reference to an entry that is already being expanded stays as written: 0002 gives A, then B
// from 0003, then the bare @0002.
TEST_F(LangFiles, ReferencesThatLeadBackOrRunDeepEnd) {
    std::string file =
        "0001\r\nme @0001\r\n"
        "0002\r\nA @0003\r\n"
        "0003\r\nB @0002\r\n";
    // A chain of distinct entries longer than references are followed.
    const int chain = MaxLangReferenceDepth + 5;
    // The chain has entries beyond the depth limit, so the reference that is left over names an
    // entry that exists, and only the limit explains the stop. Its identifiers must stay below
    // 0x200, where the next group begins.
    for (int i = 0; i < chain; ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%04X\r\na@%04X\r\n", 0x100 + i, 0x100 + i + 1);
        file += entry;
    }
    // Every level refers to the next one four times over.
    for (int i = 0; i < 12; ++i) {
        char entry[64];
        const int next = 0x200 + i + 1;
        std::snprintf(entry, sizeof entry, "%04X\r\n@%04X@%04X@%04X@%04X\r\n", 0x200 + i, next, next, next, next);
        file += entry;
    }
    Load(file);

    EXPECT_EQ(GetLangText(0x0001), "me @0001");
    EXPECT_EQ(GetLangText(0x0002), "A B @0002");
    EXPECT_EQ(GetLangText(0x0003), "B A @0003");

    // The first entry gives one "a" and each followed reference one more, hence
    // MaxLangReferenceDepth + 1 of them before the reference that stays.
    char left[8];
    std::snprintf(left, sizeof left, "@%04X", 0x100 + MaxLangReferenceDepth + 1);
    EXPECT_EQ(GetLangText(0x0100), std::string(MaxLangReferenceDepth + 1, 'a') + left);

    const std::string wide = GetLangText(0x0200);  // 4^12 insertions if nothing held it back
    EXPECT_LT(wide.size(), 1000000u);
    // The last level refers to 020C, which has no entry and would show as "020C?" without an @. An
    // "@02" in the result is therefore a reference left unfollowed.
    EXPECT_NE(wide.find("@02"), std::string::npos);
}

TEST_F(LangFiles, FillLanguageListGivesBaseNamesOfLanguageFiles) {
    WriteLanguage("English", "");
    WriteLanguage("Nederlands", "");
    Write(Root / "Languages" / "readme.txt", "");
    fs::create_directory(Root / "Languages" / "Old.lng");
    std::vector<std::string> list{"stale"};
    // The old content of the list is dropped. A file with another extension and a folder named
    // like a language file are both left out.
    FillLanguageList(list, "> ");
    // Directory order is unspecified, so the names are sorted before the comparison.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::string>{"> English", "> Nederlands"}));
}

TEST(FormatVersion, ShowsLeadingDigitsPointTwoDigitsPointTwoDigits) {
    const std::pair<Long, const char*> cases[] = {
        {10600, "1.06.00"},           {80308, "8.03.08"},   {99999, "9.99.99"},
        {100002, "10.00.02"},         {123456, "12.34.56"}, {1234567, "123.45.67"},
        {2147483647, "214748.36.47"}, {1234, "1.23.34"},    {ProgramVersionNumber, "1.06.00"}};
    for (const auto& [version, text] : cases) EXPECT_EQ(FormatVersion(version), text) << version;
}

TEST(PlainBaseName, RefusesWhatWouldLeaveTheFolder) {
    // Dots, spaces, brackets and accented letters inside a name are accepted; either kind of
    // slash, a bare "..", an empty name and a zero byte are refused.
    const std::pair<std::string, bool> cases[] = {{"English", true},
                                                  {"Português (Brasil)", true},
                                                  {"v1.2", true},
                                                  {"", false},
                                                  {"../English", false},
                                                  {"a/b", false},
                                                  {"a\\b", false},
                                                  {"..", false},
                                                  {std::string("En\0x", 4), false}};
    for (const auto& [name, plain] : cases) EXPECT_EQ(IsPlainBaseName(name), plain) << name;
}
