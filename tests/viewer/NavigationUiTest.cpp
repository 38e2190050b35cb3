// Stepping, the slide show, Esc, clicks and the Options menu on the real window,
// offscreen. Readers are test doubles but for the PCStitch reader of library items;
// the clock is the test's.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <limits>

#include "PcStitchWriter.h"
#include "ScratchSystemFolders.h"
#include "TestFormatRows.h"
#include "model/PatternModel.h"
#include "platform/Host.h"
#include "platform/SystemFolders.h"
#include "platform/qt/QtDrawSurface.h"
#include "render/Preview.h"
#include "services/AppPaths.h"
#include "services/Settings.h"
#include "viewer/window/MainWindow.h"
#include "viewer/window/NavigationUi.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/Navigation.h"
#include "viewer/shell/ShellState.h"

namespace fs = std::filesystem;

namespace {

// Each test writes charts into a scratch folder, opens one through Start and then sends keys,
// clicks, menu triggers and timer ticks to a real MainWindow. The viewer's state lives in globals
// such as Pattern, CurrentFile, SlideShow and FileCount, so SetUp and TearDown both put it back
// and one test cannot leak into the next. Readers put at the front of the format table stand in
// for file parsing: they log CurrentFile in Opened and fill in a fixed design, so a chart's
// content does not matter. Extra readers and settings files must be in place before Start, because
// Start loads the file at once.
class NavigationUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* dir : {"/prog/Languages", "/charts"}) fs::create_directories(Base + dir);
        // With an error code the copy does not throw, so a failed copy of the languages does not
        // stop the fixture by itself.
        std::error_code ec;
        fs::copy(std::string(KQV_BIN_DIR) + "/Languages", Base + "/prog/Languages", ec);
        Pattern.LibraryFamily = 0;
        SlideShow = False;
        FileCount = 0;
        FileIndex = 0;
        // Minus infinity makes the time since the last slide infinite, so the first tick of a
        // slide show steps whatever the clock says.
        LastSlideTime = -std::numeric_limits<double>::infinity();
        // Every chart of the folder reads as a small design.
        for (const char* ext : {"PAT", "XSD", "DST"}) AddReader(ext, FamilyEmbroidery, [] {});
    }
    void TearDown() override {
        // The window goes first, while the table and the globals it works with are still filled.
        // The table must then be reset before the fixture dies, because the rows from AddReader
        // hold its this pointer.
        Window.reset();
        ResetFormatTable();
        Pattern.LibraryFamily = 0;
        ResetPatternModel(Pattern);
        SlideShow = False;
        FileCount = 0;
        FileIndex = 0;
        ItemCount = 0;
    }

    // A reader for ext that runs body and gives family with a 20 by 10 design.
    void AddReader(const std::string& ext, Integer family, std::function<void()> body) {
        // The row goes in at the front so that it wins over rows already there for the same
        // extension. A test can thus replace the XSD reader that SetUp added simply by calling
        // AddReader again.
        FormatTable().insert(FormatTable().begin(), TestRow(
                                                        ext, TablesNone,
                                                        [this, family, body]() -> Integer {
                                                            // The name is logged before body runs, so a read
                                                            // that starts another one still shows up in the
                                                            // order the reads began. SmallDesign also comes
                                                            // before body, which can then override parts of the
                                                            // design, as the picture test does.
                                                            Opened.push_back(CurrentFile);
                                                            SmallDesign();
                                                            body();
                                                            return family;
                                                        },
                                                        false));
    }
    static void SmallDesign() {
        Pattern.IsEmbroidery = True;
        Pattern.PatternWidth = 20;
        Pattern.PatternHeight = 10;
    }

    void Touch(const std::string& name) { std::ofstream(Folder + "/" + name) << "x"; }

    // Builds the window as the program would with one file argument, loads the file, and only then
    // takes over timer and clock. The path need not exist on disk when its extension has a test
    // reader, since that reader never opens the file.
    MainWindow& Start(const std::string& path) {
        Window = std::make_unique<MainWindow>(std::vector<std::string>{"KorvalentaQV", path});
        // Ending the program becomes a no-op, so a test can send the Esc that quits and still look
        // at HasEnded afterwards.
        Window->EndProgram = [] {};
        Window->Load();
        // The test drives the timer and the clock.
        Window->TickTimer->stop();
        Host().MonotonicSeconds = [this] { return Now; };
        // The read made by Load is dropped, so Opened lists only what the test's own steps read.
        Opened.clear();
        return *Window;
    }

    // Keys go in through the window system, so that menu shortcuts see them too.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A key needs a native window to go to, so the first key shows the window and waits until
        // it is exposed. The ASSERT leaves only this method when it fails; the calling test goes
        // on.
        if (!Window->isVisible()) {
            Window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        }
        QTest::keyClick(Window->windowHandle(), key, modifiers);
    }
    // Moves the clock first and then runs one timer tick by hand, so a slide delay passes without
    // any real waiting. The new time stays in Now for later ticks.
    void TickAt(double now) {
        Now = now;
        NavigationTimerTick(*Window);
    }

    // The value of one key of the settings file, "" when it has none.
    static std::string SavedSetting(const std::string& key) {
        std::ifstream in(SettingsFile);
        std::string line;
        while (std::getline(in, line)) {
            // The file may have CR LF line ends; without this the value would keep a trailing CR
            // and compare unequal.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
        }
        return "";
    }

    ScratchSystemFolders Scratch;
    // Members are initialised in the order they are declared, so Scratch must stay above Base, and
    // Base above Folder.
    const std::string Base = Scratch.Base, Folder = Base + "/charts";
    std::unique_ptr<MainWindow> Window;
    std::vector<std::string> Opened;
    double Now = 1000.0;
};

TEST_F(NavigationUiTest, UpAndDownWrapThroughTheFolderInNameOrder) {
    for (const char* name : {"b.pat", "A.pat", "c.xsd", "readme.doc"}) Touch(name);
    // The list is A.pat, b.pat, c.xsd; readme.doc is left out. Starting on the last file, Down
    // wraps to the first and Up wraps back.
    MainWindow& w = Start(Folder + "/c.xsd");
    Key(Qt::Key_Down);
    EXPECT_EQ(CurrentFile, Folder + "/A.pat");
    Key(Qt::Key_Up);
    EXPECT_EQ(CurrentFile, Folder + "/c.xsd");
    Key(Qt::Key_Up);
    EXPECT_EQ(CurrentFile, Folder + "/b.pat");
    w.OptionEntries[23]->trigger();  // Next
    EXPECT_EQ(CurrentFile, Folder + "/c.xsd");
    w.OptionEntries[22]->trigger();  // Prev
    EXPECT_EQ(CurrentFile, Folder + "/b.pat");
    EXPECT_EQ(Opened, (std::vector<std::string>{Folder + "/A.pat", Folder + "/c.xsd", Folder + "/b.pat",
                                                Folder + "/c.xsd", Folder + "/b.pat"}));
    // Left and Right of a single-pattern file, and clicks on its preview, do nothing.
    Key(Qt::Key_Right);
    QTest::mouseClick(w.PreviewPicture, Qt::LeftButton);
    // Still the five reads from the steps above, so neither the key nor the click read a file
    // again.
    EXPECT_EQ(Opened.size(), 5u);
    EXPECT_EQ(w.PreviewPicture->toolTip(), "");
}

TEST_F(NavigationUiTest, FileOutsideTheListStepsIntoIt) {
    for (const char* name : {"a.pat", "b.pat"}) Touch(name);
    // From a name that is not in the list, Up lands on the last file, b.pat, and Down on the
    // first, a.pat.
    Start(Folder + "/B.PAT");  // not listed under this name
    Key(Qt::Key_Up);
    EXPECT_EQ(CurrentFile, Folder + "/b.pat");
    // The old window is destroyed before Start builds the next, as assigning over it would have
    // both alive for a moment. FileCount is a global that outlives the window, so it is cleared by
    // hand.
    Window.reset();
    FileCount = 0;
    Start(Folder + "/B.PAT");
    Key(Qt::Key_Down);
    EXPECT_EQ(CurrentFile, Folder + "/a.pat");
}

TEST_F(NavigationUiTest, SlideShowStepsOnItsDelayAndEscStopsItThenQuits) {
    for (const char* name : {"b.pat", "A.pat", "c.xsd"}) Touch(name);
    MainWindow& w = Start(Folder + "/c.xsd");
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(SlideShow, True);
    EXPECT_TRUE(w.OptionEntries[21]->isChecked());

    TickAt(1000.0);  // the run's first slide show steps at once
    EXPECT_EQ(CurrentFile, Folder + "/A.pat");
    // The tooltip gives the position and the number of files, here 1 and 3.
    EXPECT_TRUE(w.PreviewPicture->toolTip().contains("1") && w.PreviewPicture->toolTip().contains("3"));
    TickAt(1000.8);  // speed 4: 0.875 s
    EXPECT_EQ(CurrentFile, Folder + "/A.pat");
    // 0.9 s after the slide at 1000.0 the delay of 0.875 s has passed; at 0.8 s it had not.
    TickAt(1000.9);
    EXPECT_EQ(CurrentFile, Folder + "/b.pat");
    Key(Qt::Key_Down);  // Up and Down do nothing during a slide show
    EXPECT_EQ(CurrentFile, Folder + "/b.pat");

    Key(Qt::Key_Escape);
    EXPECT_EQ(SlideShow, False);
    EXPECT_FALSE(w.OptionEntries[21]->isChecked());
    EXPECT_FALSE(w.HasEnded());
    EXPECT_EQ(w.PreviewPicture->toolTip(), "");
    // More than nine seconds after the last slide a running show would step, so staying on b.pat
    // proves that it has stopped.
    TickAt(1010.0);
    EXPECT_EQ(CurrentFile, Folder + "/b.pat");
    Key(Qt::Key_Escape);
    EXPECT_TRUE(w.HasEnded());
}

// Speeds run from 1 to 9. Left and a left click raise the speed, while Right, a right click and
// the menu entry lower it. A press at a limit changes nothing and stores nothing.
TEST_F(NavigationUiTest, SlideSpeedKeysAndClicksStopAtTheLimits) {
    Touch("a.pat");
    MainWindow& w = Start(Folder + "/a.pat");
    w.OptionEntries[21]->trigger();
    ASSERT_EQ(SlideShow, True);
    struct Case {
        Integer speed;
        std::function<void()> press;
        Integer after;
    };
    const std::vector<Case> cases = {
        {9, [this] { Key(Qt::Key_Left); }, 9},
        {8, [this] { Key(Qt::Key_Left); }, 9},
        {1, [this] { Key(Qt::Key_Right); }, 1},
        {2, [&w] { QTest::mouseClick(w.PreviewPicture, Qt::RightButton); }, 1},
        {5, [&w] { QTest::mouseClick(w.PreviewPicture, Qt::LeftButton); }, 6},
        {5, [&w] { w.OptionEntries[26]->trigger(); }, 4},
    };
    for (const Case& c : cases) {
        // With the settings file gone, a value found afterwards can only come from this press; at
        // a limit the expected value is "".
        fs::remove(SettingsFile);
        SlideSpeed = c.speed;
        // SlideSpeed was set directly, so SlideDelay has to be worked out again here. The check
        // below would otherwise see the delay of the previous case when a press at a limit changes
        // nothing.
        SetSlideDelay();
        c.press();
        EXPECT_EQ(SlideSpeed, c.after) << c.speed;
        EXPECT_FLOAT_EQ(SlideDelay, SlideDelayForSpeed(c.after));
        EXPECT_EQ(SavedSetting("SlideSpd"), c.after == c.speed ? "" : std::to_string(c.after)) << c.speed;
    }
}

TEST_F(NavigationUiTest, EscAndTheSlideStepWaitForTheReadToEnd) {
    for (const char* name : {"a.pat", "b.xsd"}) Touch(name);
    std::vector<std::string> seenDuringRead;
    bool slideShowDuringRead = false;
    bool inRead = false;
    // Stands in for a slow read during which the timer fires and the user presses Esc. Both must
    // be held back until the read is over, or the show would step or stop in the middle of loading
    // a file.
    AddReader("XSD", FamilyEmbroidery, [&] {
        // inRead stops endless nesting: if the tick below did start another read of this file,
        // that inner read would return at once and the test would fail instead of recursing.
        if (!Window || inRead) return;
        inRead = true;
        // Time for the next slide, and an Esc, while this file is read.
        TickAt(Now + 10);
        Key(Qt::Key_Escape);
        // Gives queued events their chance to run now, so an Esc that is not held back would show
        // up in SlideShow two lines down.
        QCoreApplication::processEvents();
        seenDuringRead.push_back(CurrentFile);
        slideShowDuringRead = SlideShow != False;
        inRead = false;
    });
    MainWindow& w = Start(Folder + "/a.pat");
    w.OptionEntries[21]->trigger();
    TickAt(2000.0);
    EXPECT_EQ(seenDuringRead, std::vector<std::string>{Folder + "/b.xsd"});
    EXPECT_TRUE(slideShowDuringRead);
    // One entry only: the tick sent during the read did not open a further file.
    EXPECT_EQ(Opened, std::vector<std::string>{Folder + "/b.xsd"});
    // The Esc was acted on after the read: the slide show stopped, the viewer runs on.
    EXPECT_EQ(SlideShow, False);
    EXPECT_FALSE(w.HasEnded());
}

TEST_F(NavigationUiTest, LibraryItemsStepWithKeysClicksAndMenuWithoutWrapping) {
    // Five PCStitch patterns one after the other, listed by a test index reader and
    // read as items by the PCStitch pattern reader.
    std::string library = "library header";
    std::vector<LibraryItem> items;
    // Each item is as many stitches wide as its number, so the title and PatternWidth both tell
    // which one was read.
    for (int k = 1; k <= 5; ++k) {
        pcswriter::Chart p;
        p.Title = "item " + std::to_string(k);
        p.Width = k;
        p.Main.Runs = {pcswriter::Cells(2 * k, {{0, 1}})};
        const std::string bytes = pcswriter::PatternFile(p);
        // Item offsets count from 1. The header text has 14 characters, so the first pattern is
        // listed at 15.
        items.push_back({"", static_cast<Long>(library.size() + 1), static_cast<Long>(bytes.size())});
        library += bytes;
    }
    // This row is inserted directly because it gives an index of items and no design. It does not
    // log to Opened either, so that list stays empty unless other.pat is read.
    FormatTable().insert(FormatTable().begin(), TestRow(
                                                    "PLB", TablesNone,
                                                    [items]() -> Integer {
                                                        Pattern.LibraryItems.Redim(5);
                                                        for (int k = 1; k <= 5; ++k)
                                                            Pattern.LibraryItems[k] = items[k - 1];
                                                        Pattern.LibraryItemCount = 5;
                                                        Pattern.FileFormatVersion = 7;
                                                        return FamilyPcStitchLibrary;
                                                    },
                                                    true));
    bytes::WriteFile(Folder + "/lib.plb", library);
    Touch("other.pat");
    MainWindow& w = Start(Folder + "/lib.plb");
    // ItemSelector is 2 while item 1 is shown, and comes back to 2 when the steps below return
    // there.
    EXPECT_EQ(Pattern.ItemSelector, 2);
    EXPECT_EQ(Pattern.Title, "item 1");
    // Once an item is read, the origin is the family of the item's pattern and no longer that of
    // the library.
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    EXPECT_EQ(ItemCount, 5);
    EXPECT_TRUE(w.OptionEntries[25]->isVisible());
    EXPECT_TRUE(w.PreviewPicture->toolTip().contains("1") && w.PreviewPicture->toolTip().contains("5"));

    // Each item read starts with the busy pointer; Busy is set meanwhile. (Drawing
    // the preview turns the pointer on too, with RenderBusy.)
    std::vector<std::string> titles;
    std::vector<Integer> busyDuringRead;
    // The original hook is kept and still called, so the pointer behaves as usual while the test
    // listens in.
    const auto pointer = Host().SetBusyCursor;
    Host().SetBusyCursor = [&](bool on) {
        if (on && !RenderBusy) busyDuringRead.push_back(Busy);
        pointer(on);
    };
    const auto step = [&](const std::function<void()>& press) {
        press();
        titles.push_back(Pattern.Title);
    };
    for (int i = 0; i < 4; ++i) step([this] { Key(Qt::Key_Right); });
    step([this] { Key(Qt::Key_Right); });  // at item 5: stays
    step([&w] { QTest::mouseClick(w.PreviewPicture, Qt::LeftButton); });
    step([&w] { w.OptionEntries[25]->trigger(); });
    for (int i = 0; i < 3; ++i) step([this] { Key(Qt::Key_Left); });  // the last one at item 1: stays
    // Four steps right, one held at item 5, one back by click, one back by menu, then two steps
    // left and one held at item 1.
    EXPECT_EQ(titles, (std::vector<std::string>{"item 2", "item 3", "item 4", "item 5", "item 5", "item 4",
                                                "item 3", "item 2", "item 1", "item 1"}));
    // Of the ten presses, eight change the item (4 right, 1 click, 1 menu, 2 left), and each of
    // those reads shows the busy pointer at least once.
    EXPECT_GE(busyDuringRead.size(), 8u);
    for (Integer busy : busyDuringRead) EXPECT_EQ(busy, True);
    EXPECT_EQ(Pattern.ItemSelector, 2);
    EXPECT_EQ(Pattern.PatternWidth, 1);
    EXPECT_EQ(ItemCount, 5);
    // Stepping past either end of the library did not move on to other.pat in the same folder.
    EXPECT_TRUE(Opened.empty());
}

TEST_F(NavigationUiTest, EveryMenuCommandStoresItsSettingAtOnce) {
    // The language file must be there before Start for its name to appear in the menu.
    std::ofstream(Base + "/prog/Languages/Deutsch.lng") << "1000\nOptionen\n";
    fs::create_directories(Base + "/config/KorvalentaQV");
    // A centimetre grid from the settings file shows no check mark.
    std::ofstream(Base + "/config/KorvalentaQV/KorvalentaQV.cfg") << "[x]\nGridSize=6\n";
    MainWindow& w = Start(Base + "/a.dst");
    // The stored 6 is held as -3, which matches none of the four grid entries.
    EXPECT_EQ(GridSpacing[0], -3);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(w.GridEntries[i]->isChecked()) << i;
    EXPECT_TRUE(w.IconEntries[2]->isChecked());

    int german = -1;
    // Entries are searched by caption, so the test does not depend on where Deutsch stands in the
    // menu.
    for (size_t i = 0; i < w.LanguageEntries.size(); ++i)
        if (w.LanguageEntries[i]->text() == "Deutsch") german = static_cast<int>(i);
    ASSERT_GE(german, 0);

    struct Case {
        QAction* entry;
        const char* key;
        const char* value;
    };
    // The order matters. Wide backstitches are switched on between two choices of preview style,
    // and the checks after the loop show that the second choice clears the first but leaves the
    // wide setting on.
    const Case cases[] = {
        {w.GridEntries[2], "GridSize", "2"},
        {w.GridEntries[3], "GridSize", "3"},
        {w.StyleEntries[1], "3dPrvSfx", "1"},
        {w.StyleEntries[3], "WideBsFk", "YES"},
        {w.StyleEntries[0], "3dPrvSfx", "0"},
        {w.SizeEntries[1], "PrevSize", "1"},
        {w.FitEntries[1], "FitStyle", "1"},
        {w.IconEntries[0], "ShowIcon", "0"},
        {w.LanguageEntries[german], "Language", "\"Deutsch\""},
    };
    for (const Case& c : cases) {
        fs::remove(SettingsFile);
        c.entry->trigger();
        EXPECT_EQ(SavedSetting(c.key), c.value) << c.entry->text().toStdString();
        EXPECT_TRUE(c.entry->isChecked()) << c.entry->text().toStdString();
    }
    // Within grid, style, icon and size, the later choice unchecks the earlier one.
    EXPECT_FALSE(w.GridEntries[2]->isChecked());
    EXPECT_TRUE(w.StyleEntries[3]->isChecked());
    EXPECT_FALSE(w.StyleEntries[1]->isChecked());
    EXPECT_FALSE(w.IconEntries[2]->isChecked());
    EXPECT_FALSE(w.SizeEntries[0]->isChecked());

    // The new language captions the menu; the window keeps its own caption.
    EXPECT_EQ(w.OptionsMenu->title(), "Optionen");
    EXPECT_EQ(w.windowTitle(), "Korvalenta Vivaz Duru");
    for (size_t i = 0; i < w.LanguageEntries.size(); ++i)
        EXPECT_EQ(w.LanguageEntries[i]->isChecked(), static_cast<int>(i) == german);

    // The larger preview size made a larger preview area; the icon follows at the next tick.
    const Single smallArea = PreviewAreaWidth;
    w.SizeEntries[0]->trigger();
    EXPECT_LT(PreviewAreaWidth, smallArea);
    // The icon is shown by force, so that the tick has something to hide now that ShowIcon is 0.
    w.OriginIconLabel->show();
    TickAt(Now + 1);
    EXPECT_FALSE(w.OriginIconLabel->isVisible());
}

// The grid command lays the grid over Prv2.bmp where only the grid changes and
// draws the whole preview again where the line width changes with it.
TEST_F(NavigationUiTest, GridCommandRedrawsTheWholePreviewOnlyWhenTheGridIsSwitched) {
    MainWindow& w = Start(Base + "/a.dst");
    ASSERT_EQ(PatternShown, True);
    // Overwrites the stored drawing with plain magenta of the same pixel size. A grid command that
    // reuses the file then brings magenta onto the surface, while a full redraw leaves none of it
    // there.
    const auto markStoredDrawing = [&w] {
        QImage marker(w.PreviewSurface().PixelWidth(), w.PreviewSurface().PixelHeight(), QImage::Format_RGB32);
        marker.fill(QColor(255, 0, 255));
        ASSERT_TRUE(marker.save(QString::fromStdString(PreviewCacheFiles[2]), "BMP"));
    };
    const auto showsMarker = [&w] {
        const QImage image = w.PreviewSurface().Image();
        long marked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) marked += image.pixel(x, y) == qRgb(255, 0, 255);
        // More than half the pixels is enough, since grid lines cover some of the marker. The cast
        // makes the product a long.
        return marked > static_cast<long>(image.width()) * image.height() / 2;
    };
    const auto shownPicture = [&w] {
        return w.PreviewPicture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    };

    struct Case {
        int entry;
        bool wide;
        bool gridOnly;
    };
    // Each case starts from the grid the one before left, so the order is part of the test: 0, 2,
    // 3, 0, 1, 0. With narrow backstitches only 2 to 3 keeps the grid on and so reuses the stored
    // drawing.
    const Case cases[] = {
        {2, false, false},  // None to every 5: switched on
        {3, false, true},   // every 5 to every 10
        {0, false, false},  // switched off
        {1, true, true},    // with wide backstitches every change is the grid only
        {0, true, true},
    };
    for (const Case& c : cases) {
        // The style is switched before the marker is written, so any drawing done by the switch
        // cannot wipe the marker or be taken for the work of the grid command.
        if ((WideBackstitches[0] != False) != c.wide) w.StyleEntries[3]->trigger();
        markStoredDrawing();
        w.GridEntries[c.entry]->trigger();
        EXPECT_EQ(showsMarker(), c.gridOnly) << c.entry << " " << c.wide;
        // Whichever way the surface was drawn, the label must show that same picture and not an
        // older one.
        EXPECT_EQ(shownPicture(), w.PreviewSurface().Image().convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(NavigationUiTest, GridChoiceOverAPictureOnlyStoresTheSetting) {
    const std::string picture = Base + "/page.png";
    QImage source(120, 80, QImage::Format_RGB32);
    source.fill(QColor(0, 200, 0));
    ASSERT_TRUE(source.save(QString::fromStdString(picture)));
    // The path is captured by value because the reader stays in the table until TearDown, after
    // this local is gone.
    AddReader("SMM", FamilyKnitting, [picture] {
        Pattern.PictureMode = 2;
        Pattern.PicturePath = picture;
    });
    MainWindow& w = Start(Base + "/chart.smm");
    // copy() takes pixels of its own, so later drawing on the surface could not change this image
    // too.
    const QImage before = w.PreviewSurface().Image().copy();
    w.GridEntries[1]->trigger();
    EXPECT_EQ(SavedSetting("GridSize"), "1");
    EXPECT_TRUE(w.GridEntries[1]->isChecked());
    EXPECT_EQ(w.PreviewSurface().Image(), before);
}

TEST_F(NavigationUiTest, ClipboardGetsThePreviewImage) {
    AddReader("PHD", FamilyNone, [] {});  // the error panel
    for (const char* path : {"/a.dst", "/b.phd"}) {
        MainWindow& w = Start(Base + path);
        // Old text goes in first, so the checks below prove that the copy replaced the clipboard's
        // content and did not just add an image to it.
        QGuiApplication::clipboard()->setText("old");
        if (PatternShown) {
            Key(Qt::Key_C, Qt::ControlModifier);
        } else {
            w.OptionEntries[10]->setEnabled(true);  // the timer enables it for a shown pattern only
            w.OptionEntries[10]->trigger();
        }
        const QImage copied = QGuiApplication::clipboard()->image();
        EXPECT_FALSE(copied.isNull()) << path;
        EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), w.PreviewSurface().Image()) << path;
        EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty()) << path;
        // Closes this window before the next turn builds another, so two never exist at the same
        // time.
        Window.reset();
    }
}

TEST_F(NavigationUiTest, AltWithTheAccessKeyAndF10OpenTheOptionsMenu) {
    MainWindow& w = Start(Base + "/a.dst");
    struct Case {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    };
    for (const Case c : {Case{Qt::Key_O, Qt::AltModifier}, Case{Qt::Key_F10, Qt::NoModifier}}) {
        Key(c.Key, c.Modifiers);
        // The menu opens through the event loop, so the test waits up to two seconds for it
        // instead of checking at once.
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w.OptionsMenu->isVisible(); }, 2000)) << c.Key;
        // Esc closes the menu and leaves the viewer running.
        QTest::keyClick(w.OptionsMenu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.OptionsMenu->isVisible(); }, 2000));
        // With no slide show running, an Esc that reached the main window would have ended the
        // viewer.
        EXPECT_FALSE(w.HasEnded());
    }
    // Before start-up has enabled the menu, F10 leaves it shut.
    w.OptionsMenu->setEnabled(false);
    Key(Qt::Key_F10);
    // There is no condition to wait for when nothing should happen, so a fixed 100 ms gives a
    // wrongly opened menu time to appear.
    QTest::qWait(100);
    EXPECT_FALSE(w.OptionsMenu->isVisible());
}

}  // namespace
