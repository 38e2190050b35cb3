#include "viewer/shell/Dispatcher.h"

#include <exception>

#include "platform/Host.h"
#include "readers/exchange/Uxs.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/quilting/QuiltFrame.h"
#include "services/Conversions.h"
#include "services/Misc0.h"
#include "services/ReadingFrame.h"
#include "services/ThreadTables.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/ShellState.h"

namespace {

// Runs a reader (its flag: -1 or true read, 0 or false not); any failure that
// escapes it counts as a failed read.
template <class Reader>
bool Succeeds(Reader reader) {
    try {
        return reader() != 0;
    } catch (const std::exception&) {
        return false;
    }
}

// A row whose reader gives `family` on success.
template <class Reader>
std::function<Integer()> Gives(Reader reader, Integer family) {
    return [reader, family]() -> Integer { return Succeeds(reader) ? family : static_cast<Integer>(FamilyNone); };
}

std::vector<DispatchRow> BuiltInRows() {
    return {
        // The exchange format carries its own family.
        {"UXS", TablesNone,
         []() -> Integer { return Succeeds(ReadUxsFile) ? Pattern.OriginFamily : static_cast<Integer>(FamilyNone); }, false},
        {"DST", TablesNone, Gives(ReadDstFile, FamilyEmbroidery), false},
        {"PES", TablesNone, Gives(ReadPesFile, FamilyEmbroidery), false},
        {"HQF", TablesNone, Gives(ReadHqfQuiltFile, FamilyQuilting), false},
    };
}

std::vector<LibraryItemRow> BuiltInItemRows() { return {}; }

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

const DispatchRow* FindDispatchRow(const std::string& ext) {
    for (const DispatchRow& row : DispatchTable()) {
        if (row.Ext == ext) return &row;
    }
    return nullptr;
}

const LibraryItemRow* FindLibraryItemRow(Integer libraryFamily) {
    for (const LibraryItemRow& row : LibraryItemTable()) {
        if (row.LibraryFamily == libraryFamily) return &row;
    }
    return nullptr;
}

std::vector<DispatchRow>& DispatchTable() {
    static std::vector<DispatchRow> table = BuiltInRows();
    return table;
}

std::vector<LibraryItemRow>& LibraryItemTable() {
    static std::vector<LibraryItemRow> table = BuiltInItemRows();
    return table;
}

void ResetDispatchTables() {
    DispatchTable() = BuiltInRows();
    LibraryItemTable() = BuiltInItemRows();
}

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
    ResetPatternModel();
    Pattern.ItemSelector = selector;
    const LibraryItemRow* row = FindLibraryItemRow(Pattern.LibraryFamily);
    if (!row) {
        Pattern.OriginFamily = FamilyNone;
        return;
    }
    LoadThreadTables(row->Tables);
    Integer family = FamilyNone;
    try {
        family = row->Read();
    } catch (const std::exception&) {
        family = FamilyNone;
    }
    Pattern.OriginFamily = family;
}

void OpenCurrentFile() {
    BusyScope busy;
    const std::string ext = UCase(GetPathPart(8, CurrentFile));
    Pattern.OriginFamily = FamilyNone;
    ItemCount = 0;
    if (const DispatchRow* row = FindDispatchRow(ext)) {
        LoadThreadTables(row->Tables);
        Integer family = FamilyNone;
        try {
            family = row->Read();
        } catch (const std::exception&) {
            family = FamilyNone;
        }
        Pattern.OriginFamily = family;
        if (row->LibraryIndex && family != FamilyNone) RunLibraryStep();
    }
    ShowItemSteppingIfLibrary();
    busy.PointerOff();
    if (ShellView().ShowPreview) ShellView().ShowPreview();
}
