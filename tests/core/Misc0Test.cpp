/*
 * Checks the small shared helpers for text, numbers, paths, folders, counted names and colours,
 * mainly at the limits of their input. Most are plain calls compared with a fixed result. Some
 * work on process-wide state, such as environment variables, open file numbers, the host callbacks
 * and the pattern's tally, so those tests set it up and put it back or reset it themselves.
 * Failures are expected as numbered errors, which ErrorOf returns for comparison.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RaisedError.h"
#include "base/RunError.h"
#include "platform/Host.h"
#include "platform/NumberedFiles.h"
#include "services/Misc0.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder under the build's temp area, removed at the end of the test.
struct TempFolder {
    fs::path Path;
    TempFolder() {
        // The process id and test name keep parallel runs and different tests apart. The name
        // comes from the running test, so the object can be created only inside one.
        Path = fs::temp_directory_path() / ("kqv_misc0_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A broken-off run with the same process id may have left files here that would disturb
        // the listings.
        fs::remove_all(Path);
        fs::create_directories(Path);
    }
    ~TempFolder() { fs::remove_all(Path); }
    // The temporary stream closes at the end of its statement, so the bytes are on disk before the
    // path is returned.
    std::string Put(const std::string& name, const std::string& bytes = "x") const {
        std::ofstream(Path / name, std::ios::binary) << bytes;
        return (Path / name).string();
    }
};

// Sets an environment variable for the lifetime of the object.
struct EnvSetting {
    std::string Name;
    std::string Old;
    // Tells a variable that was not set from one set to an empty text; the destructor must unset
    // the first and restore the second.
    bool Had;
    // A null value removes the variable for the object's lifetime. The old text is copied before
    // the change, because the pointer from getenv may not survive setenv.
    EnvSetting(const char* name, const char* value) : Name(name) {
        const char* old = std::getenv(name);
        Had = old != nullptr;
        if (Had) Old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvSetting() {
        if (Had) setenv(Name.c_str(), Old.c_str(), 1);
        else unsetenv(Name.c_str());
    }
};

}  // namespace

TEST(Misc0, ReplaceAllNeverSearchesInsertedText) {
    // The result still contains %1. Searching the inserted text again would find it without end.
    EXPECT_EQ(ReplaceAll("%1", "x%1", "a%1b"), "ax%1b");
    EXPECT_EQ(ReplaceAll("a", "aa", "aa"), "aaaa");
    // Taking out both finds leaves "a" and "b", which now form a new "ab"; it stays because the
    // search does not go back.
    EXPECT_EQ(ReplaceAll("ab", "", "aabbab"), "ab");
    EXPECT_EQ(ReplaceAll("", "x", "abc"), "abc");  // an empty find changes nothing
    EXPECT_EQ(ReplaceAll(", ", ",", "PA 1, 2, 3"), "PA 1,2,3");
}

TEST(Misc0, PaddingCutsFromTheSideItPadsOn) {
    // With true the text is aligned right: fill goes in front and surplus is cut in front, so
    // "12345" at width 3 keeps "345". With false both happen at the end.
    EXPECT_EQ(PadString("12345", 3, '0', true), "345");
    EXPECT_EQ(PadString("7", 3, '0', true), "007");
    EXPECT_EQ(PadString("ab", 4, ' ', false), "ab  ");
    EXPECT_EQ(PadString("abcdef", 4, ' ', false), "abcd");
    EXPECT_EQ(PadString("abc", 0, ' ', true), "");
    // A negative width asks for hexadecimal digits, here four of them; a positive width gives
    // decimal.
    EXPECT_EQ(FormatPadded(Long{255}, -4, '0'), "00FF");
    // Nine digits in a width of eight lose the leading 1 without an error.
    EXPECT_EQ(FormatPadded(Long{123456789}, 8, '0'), "23456789");
    EXPECT_EQ(FormatPadded(Long{0xFFFFFF}, 8, '0'), "16777215");
    EXPECT_EQ(FormatPadded(Long{42}, 8, '0'), "00000042");
    // The argument's type decides how many bits are shown: -1 as Long fills all eight digits, as
    // Integer only four, and zeros make up the rest.
    EXPECT_EQ(FormatPadded(Long{-1}, -8, '0'), "FFFFFFFF");
    EXPECT_EQ(FormatPadded(Integer{-1}, -8, '0'), "0000FFFF");  // 16-bit two's complement
    EXPECT_EQ(FormatPadded(Integer{-5}, 4, ' '), "  -5");
    EXPECT_EQ(FormatPadded(Long{0x6110}, -4, '0'), "6110");
}

TEST(Misc0, TextShapes) {
    EXPECT_EQ(TrimCrLf("  \r\n\r\nabc\r\n\r\n  "), "abc");
    EXPECT_EQ(TrimCrLf("\r\n a \r\n"), " a ");  // blanks are trimmed once, before the pairs
    EXPECT_EQ(TrimCrLf("a\r\nb"), "a\r\nb");
    EXPECT_EQ(TrimCrLf("\n\rx"), "\n\rx");      // only CR LF pairs count
    EXPECT_EQ(TrimCrLf("\r\n"), "");
    // A letter is raised at the start and after a blank, apostrophe, hyphen or dot; the other
    // letters are lowered.
    EXPECT_EQ(CapitalizeWords("ANNE O'NEIL-SMITH st.clair"), "Anne O'Neil-Smith St.Clair");
    // Accented letters are single bytes here, and they change case too: E0 becomes C0 at the start
    // of a word.
    EXPECT_EQ(CapitalizeWords("\xC9LODIE  \xE0 la"), "\xC9lodie  \xC0 La");
    EXPECT_EQ(CapitalizeWords(""), "");
    EXPECT_EQ(QuoteText("x", true), "\xABx\xBB");
    EXPECT_EQ(QuoteText("x", false), "\"x\"");
    EXPECT_EQ(SpaceOutLetters("abc"), "a b c");
    EXPECT_EQ(SpaceOutLetters(""), "");
    EXPECT_EQ(FormatYesNo(true), "YES");
    EXPECT_EQ(FormatYesNo(false), "NO");
}

TEST(Misc0, DecimalText) {
    // Only the form is checked: a minus in front, at most one dot, and digits that may be absent.
    // So "", "-" and "." pass, and a true result does not promise a readable number.
    for (const char* yes : {"", "-", ".", "-1.5", "0012", ".5", "5.", "-.5"})
        EXPECT_TRUE(IsDecimalText(yes)) << yes;
    for (const char* no : {"1-5", "1.2.3", "1e5", " 1", "--1", "+1", "1,5"})
        EXPECT_FALSE(IsDecimalText(no)) << no;
}

TEST(Misc0, NumberHelpers) {
    // The limits may come in either order and both belong to the range.
    EXPECT_TRUE(IsBetween(5, 10, 1));
    EXPECT_TRUE(IsBetween(1, 10, 1));
    EXPECT_FALSE(IsBetween(11, 1, 10));
    EXPECT_TRUE(IsBetween(1.11f, 1.0, 1.11f));
    EXPECT_EQ(ClampValue(7, 0, 3), 3);
    EXPECT_EQ(ClampValue(-2, 1, 9), 1);
    EXPECT_EQ(ClampValue(5, 9, 1), 9);  // min above max gives min
    EXPECT_EQ(MaxOf(Integer{3}, 7), 7);
    EXPECT_EQ(MinOf(-1.5, 2), -1.5);
    EXPECT_TRUE(HasAllBits(0x17, 0x5));
    EXPECT_FALSE(HasAllBits(0x13, 0x5));
    EXPECT_TRUE(IsWholeNumber(-3.0));
    EXPECT_FALSE(IsWholeNumber(-3.5));
    // The value is shifted as unsigned bits, so -1 gives 0xFFFFFF and not -1 again.
    EXPECT_EQ(GetHighThreeBytes(-1), 0xFFFFFF);
    EXPECT_EQ(GetHighThreeBytes(0x12345678), 0x123456);
    int a = 1, b = 2;
    SwapValues(a, b);
    // One number checks both variables: a is 2 and b is 1 only if the sum is 21.
    EXPECT_EQ(a * 10 + b, 21);
}

TEST(Misc0, FormatRoundedWorksOnTheStoredSingle) {
    struct Case { float v; int decimals; const char* text; };
    // As singles, 2.345 is stored slightly above and 2.675 slightly below the written value, hence
    // 2.35 but 2.67. Exact halves go away from zero, 0.25 to 0.3 and -0.25 to -0.3. Closing zeros
    // are dropped, and a negative value rounded to zero keeps its sign.
    const Case cases[] = {{2.345f, 2, "2.35"}, {2.675f, 2, "2.67"}, {0.25f, 1, "0.3"},
                          {-0.25f, 1, "-0.3"}, {2.5f, 2, "2.5"},   {3.0f, 2, "3"},
                          {-0.01f, 1, "-0"},   {0.05f, 0, "0"},    {1234.5f, 0, "1235"},
                          {0.125f, 3, "0.125"}, {25.4f, 1, "25.4"}};
    for (const Case& c : cases) EXPECT_EQ(FormatRounded(c.v, c.decimals), c.text) << c.v;
}

TEST(Misc0, PathParts) {
    struct Case { Integer flags; const char* path; const char* part; };
    // The flags are bits: 1 is the name, 2 the folder, 4 the path without extension and 8 the
    // extension. They combine, so 5 is the name without its extension, and only the last dot
    // counts: "file.tar.gz" gives "file.tar".
    const Case cases[] = {
        {5, "/a.b/file.tar.gz", "file.tar"},
        {8, "/a.b/README", "b/README"},  // the last dot is in the folder part
        {8, "README", "README"},
        {8, "x.JEF+", "JEF+"},
        {4, "/x/y", "/x/y"},
        {1, "/x/y.pat", "y.pat"},
        {1, "y.pat", "y.pat"},
        {2, "/x/y.pat", "/x"},
        {3, "/x/y.pat", "y.pat"},         // flag 1 wins over 2
        {12, "/x/y.pat", "pat"},          // flag 8 wins over 4
        {0x10, "/Some/Path.Pat", "/Some/Path.Pat"},  // the short form is the path itself
        {9, "/x/.hidden", "hidden"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetPathPart(c.flags, c.path), c.part) << c.flags << " " << c.path;
    // A name without a separator has no folder part, which raises error 5 and does not give an
    // empty text.
    EXPECT_EQ(ErrorOf([] { GetPathPart(2, "name.pat"); }), 5);
    // The separator added is "/", and only when the path does not end in one; an empty path
    // therefore becomes the root.
    EXPECT_EQ(AddTrailingBackslash("/a"), "/a/");
    EXPECT_EQ(AddTrailingBackslash("/a/"), "/a/");
    EXPECT_EQ(AddTrailingBackslash(""), "/");
}

TEST(Misc0, FileExistsOnlyForReadableFiles) {
    TempFolder dir;
    const std::string file = dir.Put("a.tbl");
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(LastCheckedPath, file);
    EXPECT_FALSE(FileExists(dir.Path.string()));  // a folder
    EXPECT_FALSE(FileExists((dir.Path / "missing").string()));
    // The path is recorded even when the check fails.
    EXPECT_EQ(LastCheckedPath, (dir.Path / "missing").string());
    EXPECT_FALSE(FileExists(""));
    OpenBinaryRead(7, file);  // numbers in use are left alone
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(IsFileOpen(7));
    CloseFile(7);
    // Number 1 is free again, so the checks above have not kept a file number for themselves.
    EXPECT_EQ(FreeFile(), 1);
    if (geteuid() != 0) {  // root reads everything
        fs::permissions(file, fs::perms::none);
        EXPECT_FALSE(FileExists(file));
    }
    CreateFolderQuietly((dir.Path / "sub").string());
    EXPECT_TRUE(fs::is_directory(dir.Path / "sub"));
    CreateFolderQuietly((dir.Path / "sub").string());             // exists: ignored
    CreateFolderQuietly((dir.Path / "no" / "parent").string());   // ignored
    // Only the last folder of a path is created; a missing parent makes the call fail silently.
    EXPECT_FALSE(fs::exists(dir.Path / "no"));
}

TEST(Misc0, SystemFoldersFollowXdg) {
    {
        EnvSetting cfg("XDG_CONFIG_HOME", "/cfg/home/");
        EXPECT_EQ(GetSystemFolder(FolderAppData, true), "/cfg/home");
    }
    {
        EnvSetting cfg("XDG_CONFIG_HOME", "relative/cfg");  // not absolute: ignored
        // HOME is fixed as well, so the fallback does not depend on who runs the test.
        EnvSetting home("HOME", "/home/u");
        EXPECT_EQ(GetSystemFolder(FolderAppData, true), "/home/u/.config");
    }
    {
        EnvSetting run("XDG_RUNTIME_DIR", "/run/user/1000/");
        EXPECT_EQ(GetSystemFolder(FolderTemporary, true), "/run/user/1000");
    }
    {
        // With the runtime folder unset, TMPDIR is the next choice; its closing slash is dropped
        // too.
        EnvSetting run("XDG_RUNTIME_DIR", nullptr);
        EnvSetting tmp("TMPDIR", "/var/tmp/");
        EXPECT_EQ(GetSystemFolder(FolderTemporary, false), "/var/tmp");
    }
    EXPECT_EQ(GetSystemFolder(5, false), "");
}

TEST(Misc0, FolderListingIsSortedIgnoringCaseAndSkipsFoldersAndHiddenFiles) {
    TempFolder dir;
    for (const char* name : {"b.pat", "A.PAT", "c.txt", "a.dst", ".hidden.pat", "noext"}) dir.Put(name);
    fs::create_directory(dir.Path / "folder.pat");
    std::vector<std::string> list = {"old"};
    FillListFromFolder(list, dir.Path.string(), "*.*", FillListClear, "");
    // "*.*" also takes names without a dot. The clear flag has removed "old".
    EXPECT_EQ(list, (std::vector<std::string>{"a.dst", "A.PAT", "b.pat", "c.txt", "noext"}));

    FillListFromFolder(list, dir.Path.string(), "*.pat", 0, "> ");  // keeps what is there
    // The pattern ignores case, so A.PAT matches. The prefix takes part in the sorting: ">" comes
    // before the letters, which puts both new entries in front.
    EXPECT_EQ(list, (std::vector<std::string>{"> A.PAT", "> b.pat", "a.dst", "A.PAT", "b.pat",
                                              "c.txt", "noext"}));
    FillListFromFolder(list, dir.Path.string() + "/missing", "*.*", FillListClear, "");
    // The list is cleared even though the folder cannot be read, while the empty folder name
    // below, without the flag, leaves it alone.
    EXPECT_TRUE(list.empty());
    list = {"x"};
    FillListFromFolder(list, "", "*.*", 0, "");
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(SortedListBefore("abc", "ABD"));
    EXPECT_TRUE(SortedListBefore("ABC", "abc"));  // equal but for case: by character code
    EXPECT_FALSE(SortedListBefore("b", "A"));
}

TEST(Misc0, BusyCursorGoesToTheHost) {
    std::vector<bool> calls;
    Host().SetBusyCursor = [&](bool busy) { calls.push_back(busy); };
    SetBusyCursor(true);
    SetBusyCursor(false);
    // Must run before the test ends, because the callback holds a reference to the local calls.
    ResetHostServices();
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST(Misc0, CountNamedItemTalliesNamesAndSuffixedEntries) {
    ResetPatternModel();
    CountNamedItem("Half Cross", false);
    CountNamedItem("Half Cross", false);
    // Kept across the resets below, so the checks rely on the reset emptying this same list and
    // not replacing it.
    auto& tally = Pattern.StitchNameTally;
    ASSERT_EQ(tally.UBound(), 1);
    EXPECT_EQ(tally[1].Count, 2);
    CountNamedItem("Curve", true);
    CountNamedItem("Curve", true);
    // The suffixed name is stored with \x01 behind it, so a search for plain "Curve" does not meet
    // it and each call adds an entry with count 1.
    ASSERT_EQ(tally.UBound(), 3);
    EXPECT_EQ(tally[2].Name, "Curve\x01");
    EXPECT_EQ(tally[3].Count, 1);
    CountNamedItem("Half Cross", true);  // a suffixed call still counts an existing name
    EXPECT_EQ(tally[1].Count, 3);
    EXPECT_EQ(tally.UBound(), 3);

    // A reset, or a list set by other code, is seen.
    ResetPatternModel();
    CountNamedItem("Half Cross", false);
    EXPECT_EQ(tally[1].Count, 1);
    // The list is changed directly here, so a remembered position from earlier calls would be out
    // of date.
    tally.RedimPreserve(2);
    tally[2] = {5, "Bead"};
    CountNamedItem("Bead", false);
    EXPECT_EQ(tally[2].Count, 6);

    // The largest 16-bit count: one more raises error 6 and does not wrap to a negative number.
    tally[2].Count = 32767;
    EXPECT_EQ(ErrorOf([] { CountNamedItem("Bead", false); }), 6);
}

TEST(Misc0, ColourHelpers) {
    // Red is the lowest byte and blue the third; the top byte FF is ignored.
    SplitRgb(static_cast<Long>(0xFF123456));
    EXPECT_EQ(SplitRed, 0x56);
    EXPECT_EQ(SplitGreen, 0x34);
    EXPECT_EQ(SplitBlue, 0x12);
    EXPECT_EQ(InvertColour(0x123456), 0xEDCBA9);
    // The top byte does not take part: the result has only the three colour bytes, each subtracted
    // from FF.
    EXPECT_EQ(InvertColour(static_cast<Long>(0xFF000000)), 0xFFFFFF);
    EXPECT_EQ(GetColourComponent(0, 255, 0, 0), 76);
    EXPECT_EQ(GetColourComponent(1, 255, 0, 0), 85);
    EXPECT_EQ(GetColourComponent(2, 255, 0, 0), 255);
    EXPECT_EQ(GetColourComponent(3, 255, 0, 0), 57);
    EXPECT_EQ(GetColourComponent(4, 0x7F, 0x7F, 0x7F), 255);  // L 127: dark
    EXPECT_EQ(GetColourComponent(4, 0x80, 0x80, 0x80), 0);    // L 128: light
    EXPECT_EQ(GetColourComponent(1, 0, 0, 255), 255);         // 255.5 clamped
    EXPECT_EQ(GetColourComponent(2, 0, 255, 255), 0);         // below 0 clamped
    // Equal channels give back their own value, so the weights of component 0 add up to one.
    EXPECT_EQ(GetColourComponent(0, 50, 50, 50), 50);
    EXPECT_EQ(GetColourComponent(7, 1, 2, 3), 0);
}
