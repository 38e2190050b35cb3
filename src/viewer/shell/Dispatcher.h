#pragma once
// The open-file dispatcher: hands CurrentFile to the readers of its extension's
// row of the format table, loading the thread tables they need the first time,
// records the origin family, opens the first item of a library file and hands
// over to the preview composition. Runs without a window: the window installs
// its preview and menu through ShellView().
#include <functional>
#include <string>

#include "model/PatternModel.h"
#include "readers/FormatTable.h"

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

// The picture of the file shown is refused by the picture bound: the information line
// and standard error say that it is too large to show (CurrentReadFailure).
void KeepPictureRefusal();

// A format as the user knows it, for the failure of a reader of its family: the
// family's text of the information line with the extension as its program ("PES
// design"), or the extension's own text for a family without one.
std::string FormatNameOf(const std::string& ext, Integer family);
