#include "viewer/shell/Dispatcher.h"

#include <exception>
#include <functional>
#include <string>

#include "platform/Host.h"
#include "services/Conversions.h"
#include "services/Paths.h"
#include "services/reading/PatternFile.h"
#include "services/ThreadTables.h"
#include "viewer/shell/FileProblem.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/ShellState.h"

namespace {

// Busy and the busy pointer for the length of one open, whatever happens in it.
class BusyScope {
public:
    BusyScope() {
        Busy = True;
        Host().SetBusyCursor(true);
    }
    ~BusyScope() {
        PointerOff();
        Busy = False;
    }
    void PointerOff() {
        if (PointerOn) Host().SetBusyCursor(false);
        PointerOn = false;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool PointerOn = true;
};

bool VersionSupported() {
    try {
        return IsVersionSupported();
    } catch (const std::exception&) {
        return false;
    }
}

// After a library index was read: show its first item when the library's
// version is supported and it holds any.
void RunLibraryStep() {
    Pattern.LibraryFamily = Pattern.OriginFamily;
    if (Pattern.LibraryItemCount <= 0 || !VersionSupported()) return;
    ItemCount = Pattern.LibraryItemCount;
    ReadLibraryItem(2);
}

void ShowItemSteppingIfLibrary() {
    if (ShellView().ShowItemStepping) ShellView().ShowItemStepping(Pattern.LibraryFamily > 0);
}

ShellViewHooks& ViewHooks() {
    static ShellViewHooks hooks;
    return hooks;
}

}  // namespace

ShellViewHooks& ShellView() { return ViewHooks(); }

void ResetShellView() { ViewHooks() = ShellViewHooks(); }

void LoadThreadTables(unsigned tables) {
    // A table file that cannot be read leaves its table empty; the reader then
    // finds nothing in it.
    try {
        if (tables & TablesFloss) LoadFlossTables();
    } catch (const std::exception&) {
    }
    try {
        if (tables & TablesBrands) LoadBrandTables();
    } catch (const std::exception&) {
    }
    try {
        if (tables & TablesDmcFls3) CheckDmcFls3Table();
    } catch (const std::exception&) {
    }
    try {
        if (tables & TablesAcad) LoadAcadColours();
    } catch (const std::exception&) {
    }
}

void ReadLibraryItem(Integer selector) {
    Pattern.OriginFamily = FamilyLibraryReread;
    ResetPatternModel(Pattern);
    Pattern.ItemSelector = selector;
    const LibraryItemRow* row = FindLibraryItemRow(Pattern.LibraryFamily);
    if (!row) {
        Pattern.OriginFamily = FamilyNone;
        return;
    }
    LoadThreadTables(row->Tables);
    Pattern.OriginFamily = ReadWithChoice(Pattern, CurrentFile, row->Reader);
}

namespace {

// Reads CurrentFile; problem is why it cannot be read at all, if it cannot.
void OpenCurrent(const std::function<std::string()>& problem) {
    BusyScope busy;
    const std::string ext = UCase(GetPathPart(PathExtension, CurrentFile));
    // Why the file cannot be read at all, for the information line of a failed read.
    CurrentFileProblem = problem();
    Pattern.OriginFamily = FamilyNone;
    ItemCount = 0;
    if (const FormatRow* row = FindFormatRow(ext)) {
        LoadThreadTables(row->Tables);
        Pattern.OriginFamily = ReadWithRow(Pattern, CurrentFile, *row);
        if (row->LibraryStep && Pattern.OriginFamily != FamilyNone) RunLibraryStep();
    }
    ShowItemSteppingIfLibrary();
    busy.PointerOff();
    if (ShellView().ShowPreview) ShellView().ShowPreview();
}

}  // namespace

void OpenCurrentFile() {
    OpenCurrent([] { return FileProblem(CurrentFile); });
}

void OpenCurrentFileBytes(const std::string& bytes) {
    const PatternBytesScope source(CurrentFile, bytes);
    OpenCurrent([&bytes] { return bytes.empty() ? std::string(EmptyFileReason) : std::string(); });
}
