#include "viewer/shell/Dispatcher.h"

#include <exception>
#include <functional>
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

// The source of CurrentFile at an item: its bytes when they are held in memory.
ReadSource CurrentSource(const std::string* bytes, Integer item) {
    return bytes ? ReadSource::Memory(CurrentFile, *bytes, item) : ReadSource::File(CurrentFile, item);
}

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

namespace {

void ReadItem(Integer selector, const std::string* bytes) {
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
    const ReadResult result = ReadWithChoice(Pattern, CurrentSource(bytes, selector), row->Reader);
    KeepReadFailure(result);
    Pattern.OriginFamily = result.Family;
}

// After a library index was read: show its first item when the library's
// version is supported and it holds any.
void RunLibraryStep(const std::string* bytes) {
    Pattern.LibraryFamily = Pattern.OriginFamily;
    if (Pattern.LibraryItemCount <= 0 || !VersionSupported()) return;
    ItemCount = Pattern.LibraryItemCount;
    ReadItem(2, bytes);
}

// Reads CurrentFile, from bytes when they are held in memory; problem is why it
// cannot be read at all, if it cannot.
void OpenCurrent(const std::string* bytes, const std::function<std::string()>& problem) {
    BusyScope busy;
    const std::string ext = UCase(GetPathPart(PathExtension, CurrentFile));
    // Why the file cannot be read at all, for the information line of a failed read.
    CurrentFileProblem = problem();
    CurrentReadFailure = ReadFailureShown{};
    Pattern.OriginFamily = FamilyNone;
    ItemCount = 0;
    if (const FormatRow* row = FindFormatRow(ext)) {
        LoadThreadTables(row->Tables);
        const ReadResult result = ReadWithRow(Pattern, CurrentSource(bytes, 0), *row);
        KeepReadFailure(result);
        Pattern.OriginFamily = result.Family;
        if (row->LibraryStep && Pattern.OriginFamily != FamilyNone) RunLibraryStep(bytes);
    }
    ShowItemSteppingIfLibrary();
    busy.PointerOff();
    if (ShellView().ShowPreview) ShellView().ShowPreview();
}

}  // namespace

void ReadLibraryItem(Integer selector) { ReadItem(selector, nullptr); }

void OpenCurrentFile() {
    OpenCurrent(nullptr, [] { return FileProblem(CurrentFile); });
}

void OpenCurrentFileBytes(const std::string& bytes) {
    OpenCurrent(&bytes, [&bytes] { return bytes.empty() ? std::string(EmptyFileReason) : std::string(); });
}
