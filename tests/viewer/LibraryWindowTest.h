#pragma once
// The real window over a scratch program folder (the languages and thread tables
// the program ships), for opening library files and stepping through their items.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "model/PatternModel.h"
#include "platform/SystemFolders.h"
#include "viewer/shell/Navigation.h"
#include "viewer/shell/ShellState.h"
#include "viewer/window/MainWindow.h"

class LibraryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        char pattern[] = "/tmp/kqv-library-XXXXXX";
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
        ResetPatternModel(Pattern);
        ItemCount = 0;
        FileCount = 0;
        FileIndex = 0;
        std::filesystem::remove_all(Base);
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

    std::string Base;
    std::unique_ptr<MainWindow> Window;
};
