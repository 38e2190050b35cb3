// The About command against an update server on 127.0.0.1, with the desktop's
// file manager replaced: a verified setup program is shown in its folder and
// nothing is started; the viewer stays open whatever the outcome.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "../core/TestHttpServer.h"
#include "DialogAnswers.h"
#include "services/AppPaths.h"
#include "services/Settings.h"
#include "services/Language.h"
#include "viewer/window/AboutCommand.h"
#include "viewer/window/MainWindow.h"
#include "viewer/shell/UpdateDownload.h"
#include "viewer/shell/Md5.h"

namespace fs = std::filesystem;

namespace {

// Appends the low 16 bits of v, low byte first: 258 gives the bytes 02 01. Higher bits are
// dropped, so the text lengths written with it must stay below 65536.
void Put16(std::string& s, int v) {
    s += static_cast<char>(v & 255);
    s += static_cast<char>((v >> 8) & 255);
}
// Same byte order over four bytes: version 10700 (0x29CC) becomes CC 29 00 00.
void Put32(std::string& s, long v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
}

// An update list of one record for this program.
std::string UpdateList(long version, long size, const std::string& md5) {
    std::string s;
    Put16(s, 1);
    Put16(s, 6);
    Put32(s, version);
    // Built apart because its length goes in front of it: four bytes of size, then the digest
    // text. An empty md5 gives a length of 4, which is how the cases without a digest are made.
    std::string extra;
    Put32(extra, size);
    extra += md5;
    Put16(s, static_cast<int>(extra.size()));
    s += extra;
    for (const std::string& t :
         {std::string("Faster."), std::string("Plus vite."), std::string(), std::string()}) {
        // An empty text still writes its zero length, so the record holds four length fields
        // whatever texts are given.
        Put16(s, static_cast<int>(t.size()));
        s += t;
    }
    return s;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, hence the step through unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Its 5000 bytes are the size that each served list states; the failing downloads send only the
// first 3000.
const std::string SetupBody(5000, 's');
const std::string SetupName = "KorvalentaQV-1.07.00-setup.exe";

// Buttons of the dialogs: the About screen's Check for updates, the first button, No.
constexpr int Check = 3, First = 0, No = 1;

// Runs the real command on bare widgets. The server address, language folder and file manager hook
// are globals, so SetUp redirects them and TearDown puts them back for the tests that follow in
// the same process.
class AboutCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests side by side.
        Folder = fs::temp_directory_path() / ("kqv_about_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off may have left a folder under the same process number.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        RunTempFolder = Folder.string();
        MakerWebAddress = Server.Host();
        // Noted before the next line overwrites it, since TearDown needs the old folder.
        SavedLanguageFolder = LanguageFolder;
        LanguageFolder = std::string(KQV_BIN_DIR) + "/Languages";
        CurrentLanguage = "English";
        // Loaded before a test body runs, because the tests build their expected texts with
        // GetLangText and look for English words.
        LoadLanguage();

        Window.resize(400, 300);
        Parts.Window = &Window;
        // The three widgets are children of Window, which deletes them; Parts only points to them.
        Parts.ProgressLabel = new QLabel(&Window);
        Parts.ProgressLabel->hide();
        Parts.Preview = new QWidget(&Window);
        Parts.InfoLine = new QWidget(&Window);
        // Stands in for the desktop: notes each folder asked for and answers with
        // FileManagerOpens, so a test can play a desktop without a file manager.
        OpenFolderInFileManager = [this](const std::string& folder) {
            Opened.push_back(folder);
            return FileManagerOpens;
        };
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture and must not outlive it.
        OpenFolderInFileManager = nullptr;
        MakerWebAddress = DefaultMakerWebAddress;
        LanguageFolder = SavedLanguageFolder;
        LoadLanguage();
        fs::remove_all(Folder);
    }

    // Serves a list whose record gives the setup program's size and digest.
    void Serve(long version, const std::string& md5, TestHttpServer::Answer setup = {200, SetupBody}) {
        // The record gives the size of SetupBody even when setup answers with fewer bytes; that
        // mismatch is what the short download case relies on.
        Server.Set("/_updates.dat", {200, UpdateList(version, static_cast<long>(SetupBody.size()), md5)});
        Server.Set("/" + SetupName, std::move(setup));
    }

    // Runs the command, pressing the given buttons; gives the texts of the dialogs.
    std::vector<DialogAnswers::Seen> Run(std::deque<int> buttons) {
        // Must exist before the command starts: its timer presses the buttons while the command is
        // held in its modal dialogs.
        DialogAnswers answers(std::move(buttons));
        RunAboutCommand(Parts);
        return answers.Dialogs;
    }

    // Asks isHidden, each widget's own state, because the fixture does not show Window and
    // isVisible would be false for its children in any case.
    void ExpectRestored(bool previewShown) {
        EXPECT_TRUE(Parts.ProgressLabel->isHidden());
        EXPECT_EQ(!Parts.Preview->isHidden(), previewShown);
        EXPECT_EQ(!Parts.InfoLine->isHidden(), previewShown);
    }

    TestHttpServer Server;
    fs::path Folder;
    std::string SavedLanguageFolder;
    QWidget Window;
    AboutWindowParts Parts;
    bool FileManagerOpens = true;
    std::vector<std::string> Opened;
};

}  // namespace

TEST_F(AboutCommand, VerifiedDownloadIsShownInItsFolderAndTheViewerStays) {
    const std::string digest = ComputeBytesMd5(SetupBody);
    const std::string setup = RunTempFolder + "/" + SetupName;
    const std::string saved = GetLangText(0x7348, "\xAB" + SetupName + "\xBB", "\xAB" + RunTempFolder + "\xBB");
    // A folder the desktop cannot show: the message names the file by its whole path.
    const std::string unshown = GetLangText(0x7349, "\xAB" + SetupName + "\xBB", "\xAB" + setup + "\xBB");
    // Makes sure that the language file gave a real sentence; otherwise the comparison below could
    // match two equally useless texts.
    ASSERT_NE(unshown.find("removed when the viewer closes"), std::string::npos);
    // The list may give the digest in either case, as md5sum prints it or not.
    for (const auto& [opens, listed] :
         {std::pair{true, digest}, std::pair{false, digest}, std::pair{true, Lower(digest)}}) {
        SCOPED_TRACE((opens ? "the file manager opens, " : "no file manager, ") + listed);
        FileManagerOpens = opens;
        // The rounds share one fixture, so the folder noted in the round before has to go.
        Opened.clear();
        Serve(10700, listed);
        // One press for each dialog: Check on the About screen, the first button on the question,
        // the first button on the closing message.
        const auto dialogs = Run({Check, First, First});
        ASSERT_EQ(dialogs.size(), 3u);
        EXPECT_EQ(dialogs[0].Kind, 3);
        EXPECT_TRUE(dialogs[1].Question);
        EXPECT_NE(dialogs[1].Text.find("1.07.00"), std::string::npos);
        EXPECT_NE(dialogs[1].Text.find("Faster."), std::string::npos);
        // The file lies verified in the run folder, which the file manager shows.
        EXPECT_FALSE(dialogs[2].Question);
        EXPECT_EQ(dialogs[2].Text, opens ? saved : unshown);
        // The folder is asked for once in both cases; opens only changes the answer and thereby
        // the message.
        EXPECT_EQ(Opened, std::vector<std::string>{RunTempFolder});
        EXPECT_EQ(ComputeFileMd5(setup), digest);
        ExpectRestored(true);
    }
}

TEST_F(AboutCommand, EveryOtherOutcomeLeavesTheFileUnshown) {
    const std::string digest = ComputeBytesMd5(SetupBody);
    const std::string failed = GetLangText(0x7342, "\xAB" + SetupName + "\xBB");
    struct Case {
        const char* name;
        long version;
        std::string md5;
        TestHttpServer::Answer setup;
        bool serverDown;
        bool previewShown;
        std::deque<int> buttons;
        std::vector<std::string> texts;  // of the dialogs after the About screen; "?" the question
    };
    // Version 10700 counts as newer and 10600 does not. Two cases send 3000 of the 5000 bytes: the
    // truncated one also passes 5000 with its answer, the other disagrees only with the record.
    // That other case starts with the preview hidden, to show that the command does not simply
    // show it at the end.
    const Case cases[] = {
        {"digest differs",
         10700,
         ComputeBytesMd5("other"),
         {200, SetupBody},
         false,
         true,
         {Check, First},
         {"?", GetLangText(0x7346)}},
        {"digest of other bytes in lower case",
         10700,
         Lower(ComputeBytesMd5("other")),
         {200, SetupBody},
         false,
         true,
         {Check, First},
         {"?", GetLangText(0x7346)}},
        {"no digest: newer version named, not offered",
         10700,
         "",
         {200, SetupBody},
         false,
         true,
         {Check},
         {GetLangText(0x7347, "1.07.00")}},
        {"no newer version", 10600, digest, {200, SetupBody}, false, true, {Check}, {GetLangText(0x7343)}},
        {"no newer version, none with a digest",
         10600,
         "",
         {200, SetupBody},
         false,
         true,
         {Check},
         {GetLangText(0x7343)}},
        {"server down", 10700, digest, {200, SetupBody}, true, true, {Check}, {GetLangText(0x7343)}},
        {"truncated download",
         10700,
         digest,
         {200, SetupBody.substr(0, 3000), 5000},
         false,
         true,
         {Check, First},
         {"?", failed}},
        {"shorter than the record says",
         10700,
         digest,
         {200, SetupBody.substr(0, 3000)},
         false,
         false,
         {Check, First},
         {"?", failed}},
        {"setup program not found", 10700, digest, {404, "gone"}, false, true, {Check, First}, {"?", failed}},
        {"answered No", 10700, digest, {200, SetupBody}, false, true, {Check, No}, {"?"}},
        {"About closed", 10700, digest, {200, SetupBody}, false, true, {First}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened.clear();
        // Set anew for each case, as ExpectRestored compares the state after the command with this
        // one.
        Parts.Preview->setVisible(c.previewShown);
        Parts.InfoLine->setVisible(c.previewShown);
        Serve(c.version, c.md5, c.setup);
        MakerWebAddress = c.serverDown ? "127.0.0.1:1" : Server.Host();

        const auto dialogs = Run(c.buttons);
        // One more than texts, for the About screen. It is an ASSERT because the loop below
        // indexes dialogs by i + 1.
        ASSERT_EQ(dialogs.size(), c.texts.size() + 1);
        EXPECT_EQ(dialogs[0].Kind, 3);
        for (size_t i = 0; i < c.texts.size(); ++i) {
            // Only the kind of dialog is checked here; the wording of the question is covered by
            // the test of the successful download.
            if (c.texts[i] == "?") {
                EXPECT_TRUE(dialogs[i + 1].Question);
            } else {
                EXPECT_FALSE(dialogs[i + 1].Question);
                EXPECT_EQ(dialogs[i + 1].Text, c.texts[i]);
            }
        }
        EXPECT_TRUE(Opened.empty());
        ExpectRestored(c.previewShown);
    }
}

TEST(AboutMenu, OpensTheAboutScreenOverTheMainWindow) {
    MainWindow window({"KorvalentaQV"});
    window.EndProgram = [] {};
    // Created before the trigger, which does not return until the About screen is closed.
    DialogAnswers answers({First});
    window.OptionEntries[52]->trigger();
    ASSERT_EQ(answers.Dialogs.size(), 1u);
    EXPECT_EQ(answers.Dialogs[0].Kind, 3);
    EXPECT_FALSE(window.HasEnded());
}
