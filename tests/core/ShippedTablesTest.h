#pragma once
// A scratch-folder test with the thread tables that the build ships in its Floss
// folder: brand keys, the seven brand tables and the DMC flosses, loaded afresh.
#include <string>

#include "ScratchFolderTest.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/ShellState.h"

class ShippedTablesTest : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        SavedFloss = FlossFolder;
        SavedDmcFls1 = DmcFls1Path;
        SavedDmcFls3 = DmcFls3Path;
        FlossFolder = std::string(KQV_BIN_DIR) + "/Floss";
        DmcFls1Path = FlossFolder + "/DmcFls1.tbl";
        DmcFls3Path = FlossFolder + "/DmcFls3.tbl";
        LoadPaletteKeys();
        BrandTablesLoaded = false;
        LoadBrandTables();
        FlossTableLoaded = false;
        LoadFlossTables();
    }
    // Opens the bytes as the viewer opens a file, the DMC floss table not loaded yet:
    // the file's row must load it.
    void OpenWithoutFlossTable(const std::string& name, const std::string& bytes) {
        Write(name, bytes);
        FlossTableLoaded = false;
        CurrentFile = PathOf(name);
        ResetPatternModel(Pattern);
        OpenCurrentFile();
    }
    void TearDown() override {
        FlossFolder = SavedFloss;
        DmcFls1Path = SavedDmcFls1;
        DmcFls3Path = SavedDmcFls3;
        ScratchFolderTest::TearDown();
    }
    std::string SavedFloss, SavedDmcFls1, SavedDmcFls3;
};
