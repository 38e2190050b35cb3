// A PCStitch pattern library in the real window, offscreen: its first pattern is
// shown, Right and Left and the Options menu's item entries step through its three
// patterns with the real readers, and the item entries are shown while the library
// is open and hidden again once a plain pattern is.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include "LibraryWindowTest.h"
#include "PcStitchIndexWriter.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace pcswriter;

class PcStitchLibraryWindow : public LibraryWindowTest {
protected:
    bool ItemEntriesShown() const {
        return Window->OptionEntries[24]->isVisible() && Window->OptionEntries[25]->isVisible() &&
               Window->OptionEntries[26]->isVisible();
    }
    bool ItemEntriesHidden() const {
        return !Window->OptionEntries[24]->isVisible() && !Window->OptionEntries[25]->isVisible() &&
               !Window->OptionEntries[26]->isVisible();
    }
};

TEST_F(PcStitchLibraryWindow, ItemsStepWithKeysAndMenuThenAPlainFileHidesTheItemEntries) {
    const std::string path = Base + "/charts/garden.plb";
    bytes::WriteFile(path, LibraryFile('8', {{"Rose", TitledPattern("Rose", 2)},
                                             {"Tulip", TitledPattern("Tulip", 3)},
                                             {"Ivy", TitledPattern("Ivy", 4)}}));
    bytes::WriteFile(Base + "/charts/plain.pat", TitledPattern("Plain", 5));
    Start(path);

    EXPECT_EQ(ItemCount, 3);
    EXPECT_EQ(Pattern.LibraryFamily, FamilyPcStitchLibrary);
    EXPECT_TRUE(ItemEntriesShown());
    std::vector<std::string> shown;
    const auto note = [&shown] {
        EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
        shown.push_back(Pattern.Title + " " + std::to_string(Pattern.PatternWidth));
    };
    note();
    EXPECT_TRUE(Window->InfoLineLabel->text().contains("PCStitch"));
    Key(Qt::Key_Right);
    note();
    Window->OptionEntries[26]->trigger();  // Next item
    note();
    Key(Qt::Key_Right);  // the last item: stays
    note();
    Window->OptionEntries[25]->trigger();  // Previous item
    note();
    Key(Qt::Key_Left);
    note();
    Key(Qt::Key_Left);  // the first item: stays
    note();
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Rose 2", "Tulip 3", "Ivy 4", "Ivy 4", "Tulip 3", "Rose 2", "Rose 2"}));
    EXPECT_TRUE(ItemEntriesShown());

    Key(Qt::Key_Down);  // the next file of the folder: a plain pattern
    EXPECT_EQ(CurrentFile, Base + "/charts/plain.pat");
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    EXPECT_EQ(Pattern.Title, "Plain");
    EXPECT_EQ(ItemCount, 0);
    EXPECT_TRUE(ItemEntriesHidden());
    Key(Qt::Key_Up);  // back to the library: its first item again
    EXPECT_EQ(Pattern.Title, "Rose");
    EXPECT_EQ(ItemCount, 3);
    EXPECT_TRUE(ItemEntriesShown());
}

}  // namespace
