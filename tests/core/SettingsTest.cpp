/*
 * Loads and saves the settings file in a folder made for each test, and compares the global
 * settings or the file's bytes with what is expected. The settings are shared globals that
 * LoadSettings changes only where the file gives a usable value, so a test puts the defaults back
 * before each load whose result must come from the file alone. SettingsFile must name the test's
 * own file before either call.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "services/Settings.h"

namespace fs = std::filesystem;

namespace {

// Covers the settings that these tests change; a new test that touches another one must add it
// here, or its value carries over into later tests.
void SetDefaults() {
    CurrentLanguage = "English";
    AutoCheckUpdates = False;
    ThreeDLevel[0] = 0;
    WideBackstitches[0] = False;
    GridSpacing[0] = 0;
    PreviewSize = 0;
    SlideSpeed = 4;
    IconMode = 2;
    FitMode = 0;
    MakerWebAddress = DefaultMakerWebAddress;
    MakerMailAddress = DefaultMakerMailAddress;
}

class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        Folder = fs::path(::testing::TempDir()) /
                 ("kqv_cfg_" + std::to_string(getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        // Only the path is set and no file is made, which MissingFileKeepsDefaults relies on.
        SettingsFile = (Folder / "KorvalentaQV.cfg").string();
        SetDefaults();
    }
    void TearDown() override {
        SetDefaults();
        fs::remove_all(Folder);
    }
    void LoadFrom(const std::string& content) {
        // Opening the stream empties the file, so nothing of an earlier case remains, and the
        // unnamed stream closes before LoadSettings reads.
        std::ofstream(SettingsFile, std::ios::binary) << content;
        LoadSettings();
    }
    std::string FileText() const {
        std::ifstream in(SettingsFile, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path Folder;
};

}  // namespace

// GridSize in the file is an index and not the spacing: 2 gives 5, 3 gives 10 and 6 gives -3.
// Numbers are rounded first and clamped after: 3.5 becomes 4 and then the limit 3, and "1 0" is
// read as 10 and then held to 9. Text that is no number ends at the lower limit, as "fast" gives
// 1.
TEST_F(SettingsFiles, ReadsValuesClampedIntoTheirRanges) {
    struct Case {
        std::string content;
        Integer* setting;
        Integer expected;
    };
    const Case cases[] = {
        {"GridSize=9\r\n", &GridSpacing[0], -3},  // index clamped to 6
        {"GridSize=-4\r\n", &GridSpacing[0], 0},
        {"GridSize=3\r\n", &GridSpacing[0], 10},
        {"3dPrvSfx=2.5\r\n", &ThreeDLevel[0], 2},  // halves go to the even number
        {"3dPrvSfx=3.5\r\n", &ThreeDLevel[0], 3},
        {"$AutoChk=yes\r\n", &AutoCheckUpdates, True},
        {"$AutoChk=Y\r\n", &AutoCheckUpdates, False},
        {"WideBsFk=YES\r\n", &WideBackstitches[0], True},
        {"'GridSize=5\r\n", &GridSpacing[0], 0},       // a comment
        {"Note, GridSize=2\r\n", &GridSpacing[0], 5},  // the second item is a setting
        {"gridsize=2\r\n", &GridSpacing[0], 0},        // keys are case-sensitive
        {"SlideSpd=fast\r\n", &SlideSpeed, 1},
        {"SlideSpd=1 0\r\n", &SlideSpeed, 9},  // blanks inside a number are skipped
        {"SlideSpd = 7 \r\n", &SlideSpeed, 7},
        {"PrevSize=99999999\r\n", &PreviewSize, 2},
        {"PrevSize=1e999\r\n", &PreviewSize, 2},
        {"FitStyle=-99999\r\n", &FitMode, 0},
        {"ShowIcon=&H1\r\n", &IconMode, 1},
        {"ShowIcon=0\nShowIcon=1\n", &IconMode, 1},  // the last value counts; LF alone ends a line
        {"[Korvalenta Vivaz Duru]\r\n\r\n$Version=9.99.99\r\nFitStyle=1", &FitMode, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Needed for lines that must change nothing: "gridsize=2" expects 0, but the case before
        // it leaves a spacing of 5.
        SetDefaults();
        LoadFrom(c.content);
        EXPECT_EQ(*c.setting, c.expected);
    }
}

// The quotes are optional, but a name with a slash in it, an empty name or a key in the wrong case
// leaves the language as it was.
TEST_F(SettingsFiles, LanguageIsTakenOnlyAsAPlainName) {
    const std::pair<std::string, std::string> cases[] = {
        {"Language = \"French\"\r\n", "French"},    {"Language=\"Nederlands\"\r\n", "Nederlands"},
        {"language=French\r\n", "English"},         {"Language=\"../../etc/passwd\"\r\n", "English"},
        {"Language=\"sub/French\"\r\n", "English"}, {"Language=\"\"\r\n", "English"},
    };
    for (const auto& [content, language] : cases) {
        SCOPED_TRACE(content);
        SetDefaults();
        LoadFrom(content);
        EXPECT_EQ(CurrentLanguage, language);
    }
}

TEST_F(SettingsFiles, MissingFileKeepsDefaults) {
    // 6 is not the default of 4, so this also shows that loading without a file does not reset the
    // settings.
    SlideSpeed = 6;
    LoadSettings();
    EXPECT_EQ(SlideSpeed, 6);
    EXPECT_FALSE(fs::exists(SettingsFile));
}

// Every value set here differs from its default, so a setting that is not saved or not read back
// fails below. The spacing of 10 goes into the file as index 3.
TEST_F(SettingsFiles, SaveWritesFifteenLinesThatReadBack) {
    CurrentLanguage = "Deutsch";
    AutoCheckUpdates = True;
    ThreeDLevel[0] = 1;
    WideBackstitches[0] = True;
    GridSpacing[0] = 10;
    PreviewSize = 2;
    SlideSpeed = 9;
    IconMode = 0;
    FitMode = 1;
    SaveSettings();
    EXPECT_EQ(FileText(),
              "[Korvalenta Vivaz Duru]\r\n$Version=1.06.00\r\n$AutoChk=YES\r\n\r\n'-=- Preview -=-\r\n"
              "Language=\"Deutsch\"\r\n3dPrvSfx=1\r\nWideBsFk=YES\r\nGridSize=3\r\nPrevSize=2\r\nSlideSpd=9\r\n"
              "ShowIcon=0\r\nFitStyle=1\r\n\r\n'-=- End -=-\r\n");

    SetDefaults();
    LoadSettings();
    EXPECT_EQ(CurrentLanguage, "Deutsch");
    EXPECT_EQ(AutoCheckUpdates, True);
    EXPECT_EQ(ThreeDLevel[0], 1);
    EXPECT_EQ(WideBackstitches[0], True);
    EXPECT_EQ(GridSpacing[0], 10);
    EXPECT_EQ(PreviewSize, 2);
    EXPECT_EQ(SlideSpeed, 9);
    EXPECT_EQ(IconMode, 0);
    EXPECT_EQ(FitMode, 1);
}

TEST_F(SettingsFiles, EveryGridSpacingSurvivesARoundTrip) {
    for (Integer spacing : {0, 1, 5, 10, -1, -2, -3}) {
        GridSpacing[0] = spacing;
        SaveSettings();
        // 99 is none of the spacings tried, so a load that leaves the setting alone cannot pass.
        GridSpacing[0] = 99;
        LoadSettings();
        EXPECT_EQ(GridSpacing[0], spacing);
    }
}

// Saving does not make the missing parent folder, and a path that names a folder is passed over in
// the same way, without an exception.
TEST_F(SettingsFiles, SaveIntoAFolderThatCannotBeWrittenGoesOnQuietly) {
    SettingsFile = (Folder / "missing" / "KorvalentaQV.cfg").string();
    EXPECT_NO_THROW(SaveSettings());
    EXPECT_FALSE(fs::exists(SettingsFile));
    SettingsFile = Folder.string();  // a folder in place of the file
    EXPECT_NO_THROW(SaveSettings());
}

// The mail address is read without quotes and written with them. Both lines have a fixed place,
// after $AutoChk and before the blank line.
TEST_F(SettingsFiles, MakerAddressesAreKeptOnlyWhenTheyDifferFromTheDefaults) {
    LoadFrom("$WebHost=\"127.0.0.1:8080\"\r\n$MailAdr=me@example.org\r\n");
    EXPECT_EQ(MakerWebAddress, "127.0.0.1:8080");
    EXPECT_EQ(MakerMailAddress, "me@example.org");
    SaveSettings();
    EXPECT_NE(FileText().find("$AutoChk=NO\r\n$WebHost=\"127.0.0.1:8080\"\r\n$MailAdr=\"me@example.org\"\r\n\r\n"),
              std::string::npos);
    SetDefaults();
    LoadSettings();
    EXPECT_EQ(MakerWebAddress, "127.0.0.1:8080");
    EXPECT_EQ(MakerMailAddress, "me@example.org");

    // An empty value keeps the default, and defaults are not written.
    SetDefaults();
    LoadFrom("$WebHost=\r\n$MailAdr=\"\"\r\n");
    EXPECT_EQ(MakerWebAddress, DefaultMakerWebAddress);
    EXPECT_EQ(MakerMailAddress, DefaultMakerMailAddress);
    SaveSettings();
    // The file loaded just before held both keys, so their absence shows that saving writes the
    // file anew and does not keep old lines.
    EXPECT_EQ(FileText().find("$WebHost"), std::string::npos);
    EXPECT_EQ(FileText().find("$MailAdr"), std::string::npos);
}
