#include "viewer/shell/Dispatcher.h"

#include <exception>
#include <string>

#include "platform/Host.h"
#include "services/Conversions.h"
#include "services/LangIds.h"
#include "services/Paths.h"
#include "readers/FamilyTable.h"
#include "services/Language.h"
#include "services/ThreadTables.h"
#include "services/reading/RunReader.h"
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

namespace {

// A table file that cannot be read leaves its table empty; the reader then finds
// nothing in it.
void LoadTableIfWanted(bool wanted, void (*load)()) {
    if (!wanted) return;
    try {
        load();
    } catch (const std::exception&) {
    }
}

}  // namespace

void LoadThreadTables(unsigned tables) {
    LoadTableIfWanted(tables & TablesFloss, LoadFlossTables);
    LoadTableIfWanted(tables & TablesBrands, LoadBrandTables);
    LoadTableIfWanted(tables & TablesDmcFls3, CheckDmcFls3Table);
    LoadTableIfWanted(tables & TablesAcad, LoadAcadColours);
}

std::string FormatNameOf(const std::string& ext, Integer family) {
    const FamilyFacts* facts = FindFamily(family);
    return GetLangText(facts ? FamilyTextId(*facts, Pattern) : TextFormatOfExtension, ext);
}

namespace {

// Keeps why the read of CurrentFile failed, as the user reads it; nothing when it
// read, or when no reader was tried.
void KeepReadFailure(const ReadResult& result) {
    CurrentReadFailure = ReadFailureShown{};
    if (result || result.Failure.Kind == FailureKind::None) return;
    const std::string ext = UCase(GetPathPart(PathExtension, CurrentFile));
    CurrentReadFailure.Text = DescribeReadFailure(result.Failure, FormatNameOf(ext, result.Failure.ReaderFamily));
    CurrentReadFailure.OnInfoLine = ShowsReadFailure(result.Failure);
}

}  // namespace

void KeepPictureRefusal() { CurrentReadFailure = ReadFailureShown{GetLangText(TextPictureTooLarge), true}; }

void ReadLibraryItem(Integer selector) {
    Pattern.OriginFamily = FamilyLibraryReread;
    ResetPatternModel(Pattern);
    Pattern.ItemSelector = selector;
    CurrentReadFailure = ReadFailureShown{};
    const LibraryItemRow* row = FindLibraryItemRow(Pattern.LibraryFamily);
    if (!row) {
        Pattern.OriginFamily = FamilyNone;
        return;
    }
    LoadThreadTables(row->Tables);
    const ReadResult result = ReadWithChoice(Pattern, ReadSource::File(CurrentFile, selector), row->Reader);
    KeepReadFailure(result);
    Pattern.OriginFamily = result.Family;
}

namespace {

// After a library index was read: show its first item when the library's
// version is supported and it holds any.
void RunLibraryStep() {
    Pattern.LibraryFamily = Pattern.OriginFamily;
    if (Pattern.LibraryItemCount <= 0 || !VersionSupported()) return;
    ItemCount = Pattern.LibraryItemCount;
    ReadLibraryItem(2);
}

}  // namespace

void OpenCurrentFile() {
    BusyScope busy;
    const std::string ext = UCase(GetPathPart(PathExtension, CurrentFile));
    // Why the file cannot be read at all, for the information line of a failed read.
    CurrentFileProblem = FileProblem(CurrentFile);
    CurrentReadFailure = ReadFailureShown{};
    Pattern.OriginFamily = FamilyNone;
    ItemCount = 0;
    if (const FormatRow* row = FindFormatRow(ext)) {
        LoadThreadTables(row->Tables);
        const ReadResult result = ReadWithRow(Pattern, ReadSource::File(CurrentFile), *row);
        KeepReadFailure(result);
        Pattern.OriginFamily = result.Family;
        if (row->LibraryStep && Pattern.OriginFamily != FamilyNone) RunLibraryStep();
    }
    ShowItemSteppingIfLibrary();
    busy.PointerOff();
    if (ShellView().ShowPreview) ShellView().ShowPreview();
}
