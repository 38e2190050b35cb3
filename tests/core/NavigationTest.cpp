// Folder list, index stepping, slide pace and the icon's blinking, without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "TempFolder.h"
#include "render/Preview.h"
#include "services/Settings.h"
#include "viewer/shell/Navigation.h"
#include "viewer/shell/ShellState.h"

namespace fs = std::filesystem;

namespace {

// Navigation works on global state, so the fixture sets the list, index, speed and busy flags
// before each test and puts them back after it. Otherwise a list built by one test would be taken
// over by the next, since a filled list is not built again.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saving a slide speed writes this file; inside the scratch folder it disappears with the
        // test.
        SettingsFile = Base + "/KorvalentaQV.cfg";
        SlideShow = False;
        FileCount = 0;
        FileIndex = 0;
        SlideSpeed = 4;
        IconMode = 2;
        ItemCount = 0;
        Busy = False;
        RenderBusy = False;
        // Any time is infinitely later than this, so the first slide is due whatever the clock
        // shows.
        LastSlideTime = -std::numeric_limits<double>::infinity();
    }
    void TearDown() override {
        SlideShow = False;
        FileCount = 0;
        FileIndex = 0;
        SlideSpeed = 4;
        IconMode = 2;
        Busy = False;
        RenderBusy = False;
        // Both paths may point into the scratch folder, which is removed once the fixture is
        // destroyed.
        CurrentFile.clear();
        SettingsFile.clear();
    }
    void Touch(const std::string& name) { std::ofstream(Base + "/" + name) << "x"; }
    // The value of one key of the settings file, "" when it has none.
    static std::string SavedSetting(const std::string& key) {
        std::ifstream in(SettingsFile);
        std::string line;
        while (std::getline(in, line)) {
            // Reading by line leaves the CR of a CR LF pair, and "9\r" would not equal "9".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The "=" belongs to the search, so a longer key with the same beginning does not
            // match.
            if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
        }
        return "";
    }

    // Declared before Base, which reads its path during initialisation.
    TempFolder Scratch;
    const std::string Base = Scratch.Path.string();
    std::vector<std::string> Work;
};

TEST(SlideDelay, FollowsTheSpeedTable) {
    // The delay grows by an eighth of a second up to speed 5 and by half a second from there.
    // Speeds outside 1 to 9 take the nearest end.
    const Single expected[] = {0.5f, 0.625f, 0.75f, 0.875f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
    for (Integer speed = 1; speed <= 9; ++speed) EXPECT_FLOAT_EQ(SlideDelayForSpeed(speed), expected[speed - 1]);
    EXPECT_FLOAT_EQ(SlideDelayForSpeed(0), 0.5f);
    EXPECT_FLOAT_EQ(SlideDelayForSpeed(12), 3.0f);
}

TEST(FileStepping, WrapsAtEitherEndAndNeverLeavesTheList) {
    struct Case {
        Integer index, count, previous, next;
    };
    // Positions count from 1, and 0 means not in the list: stepping back from there gives the last
    // file, stepping on gives the first. With two files both directions lead to the other one.
    const Case cases[] = {
        {1, 3, 3, 2}, {2, 3, 1, 3}, {3, 3, 2, 1}, {0, 3, 3, 1},  // the shown file is not in the list
        {1, 2, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviousFileIndex(c.index, c.count), c.previous) << c.index << " of " << c.count;
        EXPECT_EQ(NextFileIndex(c.index, c.count), c.next) << c.index << " of " << c.count;
    }
}

TEST_F(NavigationTest, FolderListHoldsTheViewableFilesByNameWithoutRegardToCase) {
    for (const char* name : {"b.pat", "A.pat", "c.xsd", "notes.doc", "Z.DST"}) Touch(name);
    // A folder with a matching extension must not be taken for a file.
    fs::create_directories(Base + "/sub.pat");
    CurrentFile = Base + "/b.pat";
    // The result is the position of CurrentFile in Files, counted from 1, or 0 when it is not
    // there. Of the five files notes.doc is left out, which makes four.
    EXPECT_EQ(BuildFolderFileList(Work), 2);
    ASSERT_EQ(FileCount, 4);
    EXPECT_EQ(Files[1], Base + "/A.pat");
    EXPECT_EQ(Files[2], Base + "/b.pat");
    EXPECT_EQ(Files[3], Base + "/c.xsd");
    EXPECT_EQ(Files[4], Base + "/Z.DST");
    EXPECT_TRUE(Work.empty());

    // Another letter case is another name: the shown file is not met.
    CurrentFile = Base + "/B.PAT";
    EXPECT_EQ(BuildFolderFileList(Work), 0);
    EXPECT_EQ(FileCount, 4);
}

TEST_F(NavigationTest, BareFileNameListsTheWorkingFolder) {
    Touch("a.pat");
    Touch("b.pat");
    const fs::path before = fs::current_path();
    fs::current_path(Base);
    CurrentFile = "b.pat";
    const Integer index = BuildFolderFileList(Work);
    // The working folder belongs to the whole process. It is put back before the checks, because a
    // failed ASSERT would leave the test at once.
    fs::current_path(before);
    EXPECT_EQ(index, 2);
    ASSERT_EQ(FileCount, 2);
    // The entries carry no folder, just like CurrentFile; with a full path the shown file would
    // not be found.
    EXPECT_EQ(Files[1], "a.pat");
}

TEST_F(NavigationTest, UpFromAFileOutsideTheListShowsTheLastFile) {
    Touch("a.pat");
    Touch("b.pat");
    CurrentFile = Base + "/elsewhere.pat";
    // The list is still empty, so the key builds it first. The shown file has position 0, and one
    // step back from 0 goes to the last of two.
    const ArrowDecision up = DecideArrowKey(ArrowUp, Work);
    EXPECT_EQ(up.Action, ArrowAction::ShowFolderFile);
    EXPECT_EQ(FileIndex, 2);
}

TEST_F(NavigationTest, ALoneFileGoesNowhereAndTheListIsBuiltOnce) {
    Touch("only.pat");
    CurrentFile = Base + "/only.pat";
    EXPECT_EQ(DecideArrowKey(ArrowDown, Work).Action, ArrowAction::None);
    EXPECT_EQ(FileCount, 1);
    // A list built anew would now hold two files and the next key would move. It stays at one
    // because a filled list is kept.
    Touch("later.pat");
    EXPECT_EQ(DecideArrowKey(ArrowUp, Work).Action, ArrowAction::None);
    EXPECT_EQ(FileCount, 1);
}

TEST_F(NavigationTest, SlideSpeedKeysStopAtTheEndsAndSaveEveryChange) {
    SlideShow = True;
    struct Case {
        Integer speed, key;
        ArrowAction action;
        Integer after;
    };
    // Left raises the speed number and so lengthens the delay: from 8 to 9 it goes from 2.5 to 3
    // seconds. Right does the reverse.
    const Case cases[] = {
        {9, ArrowLeft, ArrowAction::None, 9},       {1, ArrowRight, ArrowAction::None, 1},
        {8, ArrowLeft, ArrowAction::SlideSpeed, 9}, {2, ArrowRight, ArrowAction::SlideSpeed, 1},
        {5, ArrowUp, ArrowAction::None, 5},         {5, ArrowDown, ArrowAction::None, 5},
    };
    for (const Case& c : cases) {
        // Removed for each case, so that a file found afterwards was written by this very key.
        fs::remove(SettingsFile);
        SlideSpeed = c.speed;
        // The delay must match the starting speed, because a key without effect does not set it
        // anew.
        SetSlideDelay();
        EXPECT_EQ(DecideArrowKey(c.key, Work).Action, c.action) << c.speed << " " << c.key;
        EXPECT_EQ(SlideSpeed, c.after);
        EXPECT_FLOAT_EQ(SlideDelay, SlideDelayForSpeed(c.after));
        const bool saved = fs::exists(SettingsFile);
        EXPECT_EQ(saved, c.action == ArrowAction::SlideSpeed) << c.speed << " " << c.key;
        if (saved) {
            EXPECT_EQ(SavedSetting("SlideSpd"), std::to_string(c.after));
        }
    }
    EXPECT_EQ(FileCount, 0);  // Up and Down during a slide show do not list the folder
}

TEST_F(NavigationTest, LibraryItemsStepWithoutWrapping) {
    ItemCount = 5;
    struct Case {
        Integer selector, key;
        ArrowAction action;
        Integer delta;
    };
    // The selector is one above the item number, so with five items 6 is the last.
    const Case cases[] = {
        {2, ArrowLeft, ArrowAction::None, 0},                                                  // item 1
        {2, ArrowRight, ArrowAction::StepItem, 1}, {5, ArrowRight, ArrowAction::StepItem, 1},  // item 4 to 5
        {6, ArrowRight, ArrowAction::None, 0},                                                 // item 5
        {6, ArrowLeft, ArrowAction::StepItem, -1},
    };
    for (const Case& c : cases) {
        Pattern.ItemSelector = c.selector;
        const ArrowDecision d = DecideArrowKey(c.key, Work);
        EXPECT_EQ(d.Action, c.action) << c.selector << " " << c.key;
        EXPECT_EQ(d.Delta, c.delta) << c.selector << " " << c.key;
    }
    ItemCount = 1;
    Pattern.ItemSelector = 0;
    EXPECT_EQ(DecideArrowKey(ArrowRight, Work).Action, ArrowAction::None);
}

TEST_F(NavigationTest, NothingWhileAFileIsReadOrAPreviewDrawn) {
    Touch("a.pat");
    Touch("b.pat");
    CurrentFile = Base + "/a.pat";
    // Each flag must block the keys by itself, so only one is set at a time.
    for (Integer* flag : {&Busy, &RenderBusy}) {
        *flag = True;
        EXPECT_EQ(DecideArrowKey(ArrowDown, Work).Action, ArrowAction::None);
        // The key is refused before the folder is even listed.
        EXPECT_EQ(FileCount, 0);
        SlideShow = True;
        // Speed 4 leaves room in both directions, so only the flag can hold Left back.
        SlideSpeed = 4;
        EXPECT_EQ(DecideArrowKey(ArrowLeft, Work).Action, ArrowAction::None);
        EXPECT_EQ(SlideSpeed, 4);
        SlideShow = False;
        *flag = False;
    }
}

TEST_F(NavigationTest, SlideStepWaitsForTheDelayAndForTheRead) {
    SlideSpeed = 5;
    SetSlideDelay();
    EXPECT_FALSE(SlideStepDue(100.0));  // no slide show
    SlideShow = True;
    EXPECT_TRUE(SlideStepDue(100.0));  // the first slide show of a run starts at once
    LastSlideTime = 100.0;
    // Speed 5 waits one second: 0.99 is too early, and exactly 1.0 is enough.
    EXPECT_FALSE(SlideStepDue(100.99));
    EXPECT_TRUE(SlideStepDue(101.0));
    Busy = True;
    EXPECT_FALSE(SlideStepDue(105.0));
    Busy = False;
    EXPECT_TRUE(SlideStepDue(105.0));

    // The step goes round the list; from outside the list it starts at the first.
    FileCount = 3;
    // From 1 the step leads to 2, from 3 round to 1, and from 0 to 1.
    const Integer from[] = {1, 3, 0};
    const Integer to[] = {2, 1, 1};
    for (int i = 0; i < 3; ++i) {
        FileIndex = from[i];
        EXPECT_TRUE(AdvanceSlide());
        EXPECT_EQ(FileIndex, to[i]);
    }
    FileCount = 0;
    FileIndex = 0;
    // An empty list has nothing to step to, which the caller learns from the false result.
    EXPECT_FALSE(AdvanceSlide());
}

TEST_F(NavigationTest, IconBlinksEveryHalfSecondOutsideASlideShow) {
    // Blinking is IconMode 2, set by the fixture.
    LastBlinkTime = 10.0;
    EXPECT_EQ(DecideOriginIcon(10.49), IconAction::Leave);
    EXPECT_EQ(DecideOriginIcon(10.5), IconAction::Toggle);
    // The decision itself records the time of the toggle, so asking has an effect: 10.9 is only
    // 0.4 seconds later and leaves the icon alone.
    EXPECT_EQ(LastBlinkTime, 10.5);
    EXPECT_EQ(DecideOriginIcon(10.9), IconAction::Leave);
    EXPECT_EQ(DecideOriginIcon(11.0), IconAction::Toggle);

    RenderBusy = True;
    // Drawing a preview comes first, although far more than half a second has passed.
    EXPECT_EQ(DecideOriginIcon(20.0), IconAction::Leave);
    RenderBusy = False;

    struct Case {
        Integer mode, slideShow;
        IconAction action;
    };
    // Modes 0 and 1 hide or show the icon whether or not slides run. Mode 2 stops blinking during
    // a slide show and shows it steadily.
    const Case cases[] = {
        {0, False, IconAction::Hide}, {1, False, IconAction::Show}, {0, True, IconAction::Hide},
        {1, True, IconAction::Show},  {2, True, IconAction::Show},
    };
    for (const Case& c : cases) {
        IconMode = c.mode;
        SlideShow = c.slideShow;
        EXPECT_EQ(DecideOriginIcon(30.0), c.action) << c.mode << " " << c.slideShow;
    }
}

}  // namespace
