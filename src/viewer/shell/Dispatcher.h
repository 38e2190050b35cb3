#pragma once
// The open-file dispatcher: hands CurrentFile to the reader of its extension,
// loading the thread tables that reader needs the first time they are needed,
// records the origin family, opens the first item of a library file and hands
// over to the preview composition. Runs without a window: the window installs
// its preview and menu through ShellView().
#include <functional>
#include <string>
#include <vector>

#include "model/PatternModel.h"

// Thread tables a reader needs loaded before it runs (bits).
enum : unsigned {
    TablesNone = 0,
    TablesFloss = 1,    // the DMC floss table (DmcFls1.tbl, DmcFls2.tbl)
    TablesBrands = 2,   // the seven brand tables
    TablesDmcFls3 = 4,  // the presence of DmcFls3.tbl
    TablesAcad = 8      // the AutoCAD colours (AcadFls1.tbl)
};

// One row of the dispatch table.
struct DispatchRow {
    std::string Ext;                // upper case, without the point
    unsigned Tables = TablesNone;   // loaded before Read
    std::function<Integer()> Read;  // the origin family on success, 0 on failure
    bool LibraryIndex = false;      // the library step follows a successful read
};

// The reader of the items of a library file of one family.
struct LibraryItemRow {
    Integer LibraryFamily = 0;
    unsigned Tables = TablesNone;
    std::function<Integer()> Read;  // reads item ItemSelector - 1; the family or 0
};

// The dispatch table and the item readers of library families. Tests may put
// test doubles in; ResetDispatchTables puts back the built-in rows.
std::vector<DispatchRow>& DispatchTable();
std::vector<LibraryItemRow>& LibraryItemTable();
void ResetDispatchTables();

// The row of an upper-case extension; nullptr when no reader serves it.
const DispatchRow* FindDispatchRow(const std::string& ext);

// The item reader of a library family; nullptr when there is none.
const LibraryItemRow* FindLibraryItemRow(Integer libraryFamily);

// What the dispatcher asks of the window. Without a window both do nothing.
struct ShellViewHooks {
    std::function<void()> ShowPreview;
    // Shows or hides the menu entries that step through library items.
    std::function<void(bool visible)> ShowItemStepping;
};
ShellViewHooks& ShellView();
void ResetShellView();

// Reads CurrentFile (the model reset beforehand) and shows it. While it runs
// Busy is True and the busy pointer is on.
void OpenCurrentFile();

// Reads the library item of `selector` (item selector - 1) with the item reader
// of LibraryFamily: marks the re-read (OriginFamily -1), resets the model (the
// library state survives), sets ItemSelector, reads; OriginFamily becomes the
// reader's family, or 0 when it fails or the family has no item reader.
void ReadLibraryItem(Integer selector);

// Loads the tables named by the bits that are not loaded yet.
void LoadThreadTables(unsigned tables);
