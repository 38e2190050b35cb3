#pragma once
// The real window over a scratch program folder (the languages and thread tables
// the program ships), for opening library files and stepping through their items.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "ScratchSystemFolders.h"
#include "model/PatternModel.h"
#include "platform/SystemFolders.h"
#include "viewer/shell/Navigation.h"
#include "viewer/shell/ShellState.h"
#include "viewer/window/MainWindow.h"

class LibraryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(Base + "/charts");
        fs::copy(std::string(KQV_BIN_DIR) + "/Languages", Base + "/prog/Languages", fs::copy_options::recursive);
        fs::copy(std::string(KQV_BIN_DIR) + "/Floss", Base + "/prog/Floss", fs::copy_options::recursive);
        Pattern.LibraryFamily = 0;
        FileCount = 0;
        FileIndex = 0;
    }
    void TearDown() override {
        Window.reset();
        Pattern.LibraryFamily = 0;
        ResetPatternModel(Pattern);
        ItemCount = 0;
        FileCount = 0;
        FileIndex = 0;
    }

    // Starts the window on path, shown, with its timer stopped.
    void Start(const std::string& path) {
        Window = std::make_unique<MainWindow>(std::vector<std::string>{"KorvalentaQV", path});
        Window->EndProgram = [] {};
        Window->Load();
        Window->TickTimer->stop();
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }

    void Key(Qt::Key key) { QTest::keyClick(Window->windowHandle(), key); }

    ScratchSystemFolders Scratch;
    const std::string Base = Scratch.Base;
    std::unique_ptr<MainWindow> Window;
};
