// A Melvanor motif library in the real window, offscreen: its first motif is shown
// with the floss colours the program ships, and Right and Left step through its
// three motifs without wrapping.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "MelvanorWriter.h"
#include "model/PatternModel.h"
#include "platform/SystemFolders.h"
#include "viewer/shell/ShellState.h"
#include "viewer/window/MainWindow.h"

namespace fs = std::filesystem;

namespace {

using namespace melvanorwriter;

class MelvanorLibraryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kqv-mlx-XXXXXX";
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
    }
    void TearDown() override {
        Window.reset();
        ResetSystemFolders();
        Pattern.LibraryFamily = 0;
        ResetPatternModel();
        ItemCount = 0;
        fs::remove_all(Base);
    }

    void Key(Qt::Key key) { QTest::keyClick(Window->windowHandle(), key); }

    std::string Base;
    std::unique_ptr<Main> Window;
};

std::string ThreeMotifLibrary() {
    std::vector<LibraryEntry> items;
    const int sizes[3] = {6, 9, 12};
    const int colours[3] = {666, 699, 798};
    const char* names[3] = {"Rose", "Leaf", "Wave"};
    for (int k = 0; k < 3; ++k) {
        Motif m;
        m.Width = m.Height = sizes[k];
        m.Colours = {colours[k]};
        m.Cells = Codes16(1, {0x8000 | (sizes[k] * sizes[k]), 0x0001});
        items.push_back({names[k], McxFile(m)});
    }
    return MlxFile("Garden", items);
}

TEST_F(MelvanorLibraryWindow, RightAndLeftStepThroughTheMotifs) {
    const std::string path = Base + "/charts/garden.mlx";
    bytes::WriteFile(path, ThreeMotifLibrary());
    Window = std::make_unique<Main>(std::vector<std::string>{"KorvalentaQV", path});
    Window->EndProgram = [] {};
    Window->Load();
    Window->cD0Tim->stop();
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));

    EXPECT_EQ(ItemCount, 3);
    struct Shown {
        Integer Width;
        Long Rgb;
    };
    auto expectShown = [](const Shown& s) {
        EXPECT_EQ(Pattern.OriginFamily, FamilyMelvanorMotif);
        EXPECT_EQ(Pattern.PatternWidth, s.Width);
        EXPECT_EQ(Pattern.Palette[1].Rgb[1], s.Rgb);
    };
    const Shown rose{6, 227 | (29 << 8) | (66 << 16)}, leaf{9, 5 | (101 << 8) | (23 << 16)},
        wave{12, 70 | (106 << 8) | (142 << 16)};
    expectShown(rose);
    EXPECT_TRUE(Window->cD0Lbl[1]->text().contains("Melvanor"));
    Key(Qt::Key_Right);
    expectShown(leaf);
    Key(Qt::Key_Right);
    expectShown(wave);
    Key(Qt::Key_Right);  // the last motif: stays
    expectShown(wave);
    Key(Qt::Key_Left);
    expectShown(leaf);
}

}  // namespace
