// The open-file dispatcher without a window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "SavedOpenedFile.h"
#include "SavedThreadTables.h"
#include "TestFormatRows.h"
#include "base/RunError.h"
#include "platform/Host.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/ShellState.h"

namespace fs = std::filesystem;

namespace {

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // LibraryFamily is cleared separately here and in TearDown; a family left by an earlier
        // library would change how the next file is opened.
        ResetPatternModel(Pattern);
        Pattern.LibraryFamily = 0;
        Host().SetBusyCursor = [this](bool on) { Events.push_back(on ? "pointer on" : "pointer off"); };
        ShellView().ShowPreview = [this] {
            // Records Busy and the family at the moment of the preview, since both may differ once
            // the open has returned.
            Events.push_back(Busy ? "preview while busy" : "preview");
            FamilyAtPreview = Pattern.OriginFamily;
        };
        ShellView().ShowItemStepping = [this](bool visible) { ItemStepping = visible; };
    }
    void TearDown() override {
        // The hooks hold this fixture and the rows hold locals of the test, so none of them may
        // outlive it.
        ResetFormatTable();
        ResetShellView();
        ResetHostServices();
        ResetPatternModel(Pattern);
        Pattern.LibraryFamily = 0;
    }

    void Open(const std::string& path) {
        // Events then describe this one open, even when a test opens several files.
        Events.clear();
        CurrentFile = path;
        ResetPatternModel(Pattern);
        OpenCurrentFile();
    }

    std::vector<std::string> Events;
    // No test expects this value, so a preview that never came cannot pass for one with family 0.
    Integer FamilyAtPreview = 12345;
    bool ItemStepping = false;

private:
    // As members, these exist from before SetUp until after TearDown.
    SavedOpenedFile OpenedFile;
    SavedThreadTables Tables;
};

TEST_F(DispatcherTest, ExtensionPicksTheReaderWhateverItsCase) {
    int calls = 0;
    Integer busyInReader = 0;
    FormatTable().push_back(TestRow(
        "QQX", TablesNone,
        [&]() -> Integer {
            ++calls;
            busyInReader = Busy;
            // Succeeds only if the model arrives with no variant set.
            return Pattern.OriginVariant == 0 ? FamilyEmbroidery : FamilyNone;
        },
        false));
    // The extension is what follows the last dot, so "a.b.QqX" is still QQX.
    for (const char* path : {"/data/a.qqx", "/data/a.QQX", "/data/a.b.QqX"}) {
        Open(path);
        EXPECT_EQ(Pattern.OriginFamily, FamilyEmbroidery) << path;
        EXPECT_EQ(ItemCount, 0);
    }
    // One reader call for each open, with no second try.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(busyInReader, True);
    // The pointer is back before the preview is composed; Busy lasts until it is done.
    EXPECT_EQ(Events, (std::vector<std::string>{"pointer on", "pointer off", "preview while busy"}));
    EXPECT_EQ(Busy, False);
}

TEST_F(DispatcherTest, NoReaderOrAFailedReadLeavesFamilyZero) {
    FormatTable().push_back(TestRow(
        "FAIL", TablesNone, []() -> Integer { return FamilyNone; }, false));
    FormatTable().push_back(TestRow(
        "THRW", TablesNone, []() -> Integer { throw RunError(ErrSubscript); }, false));
    // Covers paths with no usable reader or extension, a reader that gives up and one that throws.
    // The error must not leave the dispatcher: the preview still comes and Busy is cleared.
    for (const char* path : {"/x/a.phd", "/x/noext", "/x/a.fail", "/x/a.thrw", "/x/a.uxs"}) {
        Open(path);
        EXPECT_EQ(FamilyAtPreview, FamilyNone) << path;
        EXPECT_EQ(Busy, False);
        EXPECT_EQ(Events.back(), "preview while busy");
    }
}

// Each open finds out whether the file can be read at all, for the information
// line of a failed read; a file stepped onto after it was removed says so.
TEST_F(DispatcherTest, EachOpenFindsWhyTheFileCannotBeRead) {
    FormatTable().push_back(TestRow(
        "FAIL", TablesNone, []() -> Integer { return FamilyNone; }, false));
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("kqv_dispatch_" + std::to_string(::getpid()));
    // Makes the parent folder too, and a directory whose name looks like a design file.
    fs::create_directories(folder / "x.fail");
    // The unnamed stream closes at once and leaves a file of no bytes.
    std::ofstream(folder / "empty.fail");
    std::ofstream(folder / "some.fail") << "bytes";
    const std::pair<const char*, const char*> cases[] = {{"nope.fail", "No such file or directory"},
                                                         {"x.fail", "Is a directory"},
                                                         {"empty.fail", "Empty file"},
                                                         {"some.fail", ""}};
    // The reader fails for all four, so the texts can come only from looking at the file.
    // "some.fail" can be read, hence no text although its read failed.
    for (const auto& [name, problem] : cases) {
        Open((folder / name).string());
        EXPECT_EQ(CurrentFileProblem, problem) << name;
    }
    fs::remove(folder / "some.fail");
    // The same path had an empty text a moment ago; the answer must be worked out again, not kept.
    Open((folder / "some.fail").string());
    EXPECT_EQ(CurrentFileProblem, "No such file or directory");
    fs::remove_all(folder);
}

TEST_F(DispatcherTest, LibraryStepShowsTheFirstItem) {
    struct Seen {
        Integer Family, Selector, LibraryFamily, ItemCountInModel;
    };
    std::vector<Seen> seen;
    FormatTable().push_back(TestRow(
        "LIBX", TablesNone,
        []() -> Integer {
            Pattern.FileFormatVersion = 7;
            Pattern.LibraryItemCount = 3;
            return FamilyPcStitchLibrary;
        },
        true));
    // Ahead of the built-in item reader of the family.
    LibraryItemTable().insert(LibraryItemTable().begin(),
                              TestItemRow(FamilyPcStitchLibrary, TablesNone, [&]() -> Integer {
                                  // Notes the model as the item reader finds it, before it changes
                                  // anything.
                                  seen.push_back({Pattern.OriginFamily, Pattern.ItemSelector,
                                                  Pattern.LibraryFamily, Pattern.LibraryItemCount});
                                  Pattern.PatternWidth = 10;
                                  return FamilyPcStitch;
                              }));
    Open("/lib/three.libx");
    // Only one item is read on opening, although the library holds three.
    ASSERT_EQ(seen.size(), 1u);
    // The first item is asked for with selector 2.
    EXPECT_EQ(seen[0].Selector, 2);
    EXPECT_EQ(seen[0].LibraryFamily, FamilyPcStitchLibrary);
    EXPECT_EQ(seen[0].ItemCountInModel, 0);  // the model was reset before the item
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    // The count outlives the model reset because it is kept apart from the model.
    EXPECT_EQ(ItemCount, 3);
    EXPECT_TRUE(ItemStepping);

    // Another file of the folder: stepping clears the library family first.
    FormatTable().push_back(TestRow(
        "ONE", TablesNone, []() -> Integer { return FamilyEmbroidery; }, false));
    Pattern.LibraryFamily = 0;
    Open("/lib/design.one");
    // A single design must also take away the count and the stepping left by the library.
    EXPECT_EQ(ItemCount, 0);
    EXPECT_FALSE(ItemStepping);
}

TEST_F(DispatcherTest, LibraryWithoutItemsOrOfAnUnsupportedVersionKeepsItsFamily) {
    int itemReads = 0;
    // The reader holds these by reference, so changing them between opens gives another library
    // without a new row.
    Single version = 7;
    Integer count = 0;
    FormatTable().push_back(TestRow(
        "LIBX", TablesNone,
        [&]() -> Integer {
            Pattern.FileFormatVersion = version;
            Pattern.LibraryItemCount = count;
            return FamilyPcStitchLibrary;
        },
        true));
    LibraryItemTable().insert(LibraryItemTable().begin(),
                              TestItemRow(FamilyPcStitchLibrary, TablesNone, [&]() -> Integer {
                                  ++itemReads;
                                  return FamilyPcStitch;
                              }));
    Open("/lib/empty.libx");
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitchLibrary);
    EXPECT_EQ(Pattern.LibraryFamily, FamilyPcStitchLibrary);
    EXPECT_EQ(ItemCount, 0);

    // Now there are items but the version is 5, so each of the two conditions is tested by itself.
    version = 5;
    count = 2;
    Open("/lib/old.libx");
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitchLibrary);
    EXPECT_EQ(ItemCount, 0);
    // Neither open may reach the item reader, which would have replaced the library family.
    EXPECT_EQ(itemReads, 0);
}

TEST_F(DispatcherTest, TablesAreLoadedBeforeTheReaderAndTriedAgainWhileMissing) {
    // A writable array, because mkdtemp puts the real name into it.
    char pattern[] = "/tmp/kqv-dispatch-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    FlossFolder = pattern;
    DmcFls3Path = FlossFolder + "/DmcFls3.tbl";
    // The new folder is empty, so the first search for the table must fail.
    DmcFls3Present = false;  // not looked for yet in this run
    DmcFls3Count = 0;
    // Starts as true, so the false below proves that the reader ran and saw no table. A missing
    // table does not stop the read.
    bool presentInReader = true;
    FormatTable().push_back(TestRow(
        "SPFX", TablesDmcFls3,
        [&]() -> Integer {
            presentInReader = DmcFls3Present;
            return FamilyStitchProgram;
        },
        false));
    Open("/x/a.spfx");
    EXPECT_FALSE(presentInReader);

    // Two bytes, low one first, give the count 5; the length is passed because one of them is
    // zero. The stream closes here, so the file is complete before the next open.
    std::ofstream(DmcFls3Path, std::ios::binary) << std::string("\x05\x00", 2);
    Open("/x/b.spfx");
    // The first failure was not remembered for good: the second open looked again and loaded the
    // table before calling the reader.
    EXPECT_TRUE(presentInReader);
    EXPECT_EQ(DmcFls3Count, 5);
    fs::remove_all(pattern);
}

}  // namespace
