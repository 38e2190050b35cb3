// libFuzzer target: reads each input as a pattern file of one extension with the
// readers of its format row, the way the viewer reads a file, without a window: the
// first item of a library too. It decodes the picture that a pattern file carries as
// the window does: the bounds first, then the decoder at the size the preview shows it.
//
// The extension comes from the environment (KQV_FUZZ_EXT, such as "dst" or "UXS").
// Each input is read from memory as a file with that extension in an empty folder
// of a private temporary one, so no file lies beside it. A read may fail (that is what
// most inputs do) but it must never crash, read outside a buffer, hang or allocate
// beyond the limits, and it must close every file it opened.
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSize>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "model/PatternModel.h"
#include "platform/NumberedFiles.h"
#include "platform/qt/QtPictureFile.h"
#include "services/AppPaths.h"
#include "services/Conversions.h"
#include "services/Language.h"

#include "readers/FormatTable.h"
#include "services/ThreadTables.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/PreviewLayout.h"
#include "viewer/shell/ShellState.h"
#include "viewer/shell/StartUp.h"

namespace {

std::string InputPath;
std::string PrivateRoot;
const FormatRow* Row = nullptr;
PatternModel Model;  // the model the inputs are read into

void RemovePrivateFolder() {
    std::error_code ignored;
    if (!PrivateRoot.empty()) std::filesystem::remove_all(PrivateRoot, ignored);
}

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "kqv_fuzz: %s\n", why.c_str());
    std::abort();
}

std::string PrivateFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kqv_fuzz.XXXXXX").string();
    if (!mkdtemp(tmpl.data())) Fail("cannot make a temporary folder");
    return tmpl;
}

void SetUpRun(const std::string& ext) {
    const std::string root = PrivateFolder();
    PrivateRoot = root;
    std::atexit(RemovePrivateFolder);
    const std::string data = std::getenv("KQV_FUZZ_DATA") ? std::getenv("KQV_FUZZ_DATA") : KQV_FUZZ_BIN_DIR;
    ProgramFolder = data;
    SettingsFolder = root + "/settings";
    TempRoot = root;
    RunTempFolder = root + "/run";
    FlossFolder = data + "/Floss";
    LanguageFolder = data + "/Languages";
    DmcFls1Path = FlossFolder + "/DmcFls1.tbl";
    DmcFls3Path = FlossFolder + "/DmcFls3.tbl";
    PreviewCacheFiles[1] = RunTempFolder + "/Prv1.bmp";
    PreviewCacheFiles[2] = RunTempFolder + "/Prv2.bmp";
    std::filesystem::create_directories(SettingsFolder);
    std::filesystem::create_directories(RunTempFolder);
    std::filesystem::create_directories(root + "/in");
    if (!std::filesystem::exists(DmcFls1Path)) Fail("no thread tables in " + FlossFolder);
    InputPath = root + "/in/input." + ext;
    LoadLanguage();
    LoadPaletteKeys();      // as the window does at start-up
    ComputePreviewArea(0);  // the small preview area, at 15 twips a pixel
}

// Twips as whole pixels of the preview at 15 twips a pixel.
int PreviewPixels(Long twips) {
    return static_cast<int>(std::clamp<long>(std::lround(static_cast<double>(twips) / 15), 1, 32767));
}

// The picture of a pattern file in picture mode, decoded as the window decodes it.
// A picture refused by the bounds or that cannot be decoded shows the error panel.
void DecodePicture() {
    if (Model.PictureMode == 0 || !std::filesystem::exists(Model.PicturePath)) return;
    try {
        QtPictureFile file(Model.PicturePath);
        const QSize natural = file.CheckedSize();
        const Single w = static_cast<Single>(natural.width()) * 15, h = static_cast<Single>(natural.height()) * 15;
        const TwipSize size = ContentPreviewSize(w, h, FitCellSize(w, h, 0));
        file.DecodeAt(QSize(PreviewPixels(size.Width), PreviewPixels(size.Height)));
    } catch (const std::exception&) {
    }
}

// Reads the input with the row's readers and, for a library, its first item with
// the item reader of its family.
void ReadInput(const std::string& bytes) {
    Model.LibraryFamily = 0;
    ResetPatternModel(Model);
    const ReadResult read = ReadWithRow(Model, ReadSource::Memory(InputPath, bytes), *Row);
    if (!read || !Row->LibraryStep || Model.LibraryItemCount <= 0) return;
    const LibraryItemRow* items = FindLibraryItemRow(read.Family);
    if (!items) return;
    Model.LibraryFamily = read.Family;
    ResetPatternModel(Model);
    ReadWithChoice(Model, ReadSource::Memory(InputPath, bytes, 2), items->Reader);
}

// The picture readers leave a new picture in the run folder for every input;
// the viewer keeps them until it quits, the fuzzer removes them at once.
void EmptyRunFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(RunTempFolder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

// The extensions of the format table, one a line.
void ListExtensions() {
    for (const FormatRow& row : FormatTable()) std::printf("%s\n", row.Ext.c_str());
}

}  // namespace

// KQV_FUZZ_LIST=1: lists the extensions and ends.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The image library's plugins are found through the application; its warnings on
    // damaged pictures would fill the log.
    static QCoreApplication application(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (std::getenv("KQV_FUZZ_LIST")) {
        ListExtensions();
        std::exit(0);
    }
    const char* ext = std::getenv("KQV_FUZZ_EXT");
    if (!ext || !*ext) Fail("set KQV_FUZZ_EXT to the extension to read (such as dst)");
    std::string e = ext;
    if (e[0] == '.') e.erase(0, 1);
    SetUpRun(e);
    Row = FindFormatRow(UCase(e));
    if (!Row) Fail("no reader for the extension " + e);
    LoadThreadTables(Row->Tables);
    if (const LibraryItemRow* items = FindLibraryItemRow(Row->Readers.front().Family))
        LoadThreadTables(items->Tables);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t opened = BeginOpenRecord();
    ReadInput(std::string(reinterpret_cast<const char*>(data), size));
    DecodePicture();
    for (size_t i = opened; i < OpenedCount(); ++i)
        if (IsFileOpen(OpenedNumber(i)))
            Fail("file number " + std::to_string(OpenedNumber(i)) + " left open after a read");
    EndOpenRecord(opened);
    EmptyRunFolder();
    return 0;
}
