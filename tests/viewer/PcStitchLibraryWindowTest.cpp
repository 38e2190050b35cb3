// A PCStitch pattern library in the real window, offscreen: its first pattern is
// shown, Right and Left and the Options menu's item entries step through its three
// patterns with the real readers, and the item entries are shown while the library
// is open and hidden again once a plain pattern is.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "PcStitchIndexWriter.h"
#include "model/PatternModel.h"
#include "platform/SystemFolders.h"
#include "services/ReadingFrame.h"
#include "viewer/shell/Navigation.h"
#include "viewer/shell/ShellState.h"
#include "viewer/window/MainWindow.h"

namespace fs = std::filesystem;

namespace {

using namespace pcswriter;

class PcStitchLibraryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kqv-plb-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        Base = pattern;
        for (const char* dir : {"/prog", "/config", "/tmp", "/charts"}) fs::create_directories(Base + dir);
        fs::copy(std::string(KQV_BIN_DIR) + "/Languages", Base + "/prog/Languages", fs::copy_options::recursive);
        fs::copy(std::string(KQV_BIN_DIR) + "/Floss", Base + "/prog/Floss", fs::copy_options::recursive);
        SystemFolders().ProgramFolder = [this] { return Base + "/prog"; };
        SystemFolders().AppDataFolder = [this] { return Base + "/config"; };
        SystemFolders().TempFolder = [this] { return Base + "/tmp"; };
        SystemFolders().RuntimeFolder = [] { return std::string(); };
        Pattern.LibraryFamily = 0;
        FileCount = 0;
        FileIndex = 0;
    }
    void TearDown() override {
        Window.reset();
        ResetSystemFolders();
        Pattern.LibraryFamily = 0;
        ResetPatternModel();
        ItemCount = 0;
        FileCount = 0;
        FileIndex = 0;
        fs::remove_all(Base);
    }

    void Key(Qt::Key key) { QTest::keyClick(Window->windowHandle(), key); }
    bool ItemEntriesShown() const {
        return Window->m_op[24]->isVisible() && Window->m_op[25]->isVisible() && Window->m_op[26]->isVisible();
    }
    bool ItemEntriesHidden() const {
        return !Window->m_op[24]->isVisible() && !Window->m_op[25]->isVisible() && !Window->m_op[26]->isVisible();
    }

    std::string Base;
    std::unique_ptr<Main> Window;
};

std::string SmallPattern(const std::string& title, int width) {
    Chart p;
    p.Title = title;
    p.Width = width;
    p.Main.Runs = {Cells(width * p.Height, {{0, 1}})};
    return PatternFile(p);
}

TEST_F(PcStitchLibraryWindow, ItemsStepWithKeysAndMenuThenAPlainFileHidesTheItemEntries) {
    const std::string path = Base + "/charts/garden.plb";
    bytes::WriteFile(path, LibraryFile('8', {{"Rose", SmallPattern("Rose", 2)},
                                             {"Tulip", SmallPattern("Tulip", 3)},
                                             {"Ivy", SmallPattern("Ivy", 4)}}));
    bytes::WriteFile(Base + "/charts/plain.pat", SmallPattern("Plain", 5));
    Window = std::make_unique<Main>(std::vector<std::string>{"KorvalentaQV", path});
    Window->EndProgram = [] {};
    Window->Load();
    Window->cD0Tim->stop();
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));

    EXPECT_EQ(ItemCount, 3);
    EXPECT_EQ(Pattern.LibraryFamily, FamilyPcStitchLibrary);
    EXPECT_TRUE(ItemEntriesShown());
    std::vector<std::string> shown;
    const auto note = [&shown] {
        EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
        shown.push_back(Pattern.Title + " " + std::to_string(Pattern.PatternWidth));
    };
    note();
    EXPECT_TRUE(Window->cD0Lbl[1]->text().contains("PCStitch"));
    Key(Qt::Key_Right);
    note();
    Window->m_op[26]->trigger();  // Next item
    note();
    Key(Qt::Key_Right);  // the last item: stays
    note();
    Window->m_op[25]->trigger();  // Previous item
    note();
    Key(Qt::Key_Left);
    note();
    Key(Qt::Key_Left);  // the first item: stays
    note();
    EXPECT_EQ(shown, (std::vector<std::string>{"Rose 2", "Tulip 3", "Ivy 4", "Ivy 4", "Tulip 3", "Rose 2", "Rose 2"}));
    EXPECT_TRUE(ItemEntriesShown());

    Key(Qt::Key_Down);  // the next file of the folder: a plain pattern
    EXPECT_EQ(CurrentFile, Base + "/charts/plain.pat");
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    EXPECT_EQ(Pattern.Title, "Plain");
    EXPECT_EQ(ItemCount, 0);
    EXPECT_TRUE(ItemEntriesHidden());
    Key(Qt::Key_Up);  // back to the library: its first item again
    EXPECT_EQ(Pattern.Title, "Rose");
    EXPECT_EQ(ItemCount, 3);
    EXPECT_TRUE(ItemEntriesShown());
}

}  // namespace
