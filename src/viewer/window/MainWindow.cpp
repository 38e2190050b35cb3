/*
 * Builds the viewer's window and runs its life from start-up to exit. The constructor makes the
 * controls and the menu; Load, called separately, measures the screen, installs callbacks, reads
 * the settings, opens the command line's file and starts the timer. An application-wide event
 * filter blocks user input while Busy is set, and a close or Esc from that time is acted on when
 * OpenFile finishes. QuitViewer sets Ended, which the event handlers test before they act.
 */
#include "viewer/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Host.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/QtDrawSurface.h"
#include "platform/qt/QtHost.h"
#include "render/Preview.h"
#include "services/FolderListing.h"
#include "services/Settings.h"
#include "services/ThreadTables.h"
#include "services/Language.h"
#include "services/UnsignedShifts.h"
#include "viewer/window/AboutCommand.h"
#include "viewer/window/Messages.h"
#include "viewer/window/NavigationUi.h"
#include "viewer/window/OptionsMenu.h"
#include "viewer/window/OriginIcons.h"
#include "viewer/window/Theme.h"
#include "viewer/window/WindowControls.h"
#include "viewer/window/WindowPlacement.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/Navigation.h"
#include "viewer/shell/ShellState.h"
#include "viewer/shell/StartUp.h"

namespace {

const char* const WindowCaption = "Korvalenta Vivaz Duru";

// Lists the events held back during a read. Paint, timer and close events are not among them and
// still pass. Shortcut is needed beside KeyPress, because Ctrl+C and Ctrl+A reach their menu
// actions as shortcut events.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: return true;
        default: return false;
    }
}

}  // namespace

MainWindow::MainWindow(std::vector<std::string> args) : Args(std::move(args)) {
    // CustomizeWindowHint switches off the default title bar hints, so the window gets a title,
    // system menu and close button but no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(WindowCaption);
    // Kept in a replaceable function, which QuitViewer calls as its last step.
    EndProgram = [] { QCoreApplication::quit(); };
    // The controls and the menu must exist before ConnectOptionsMenu and InstallPreviewClicks are
    // handed this window.
    BuildControls();
    BuildMenu();
    ConnectOptionsMenu(*this);
    InstallPreviewClicks(*this);
    DialogOwnerWindow = this;
    // Installed on the application, not the window, because key presses and clicks go to the child
    // widgets and menus.
    qApp->installEventFilter(this);
}

// Load hands out callbacks that capture this window; they are reset here so that none is called
// once it is gone.
MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    ResetShellView();
    ResetHostServices();
}

// Made on first use with the metrics of that moment. Load drops the surface after measuring the
// screen, so a reference must not be kept across Load.
QtDrawSurface& MainWindow::PreviewSurface() {
    if (!Surface)
        Surface = std::make_unique<QtDrawSurface>(DeviceTwipsPerPixel(TwipsPerPixelX, PixelRatio),
                                                  DeviceTwipsPerPixel(TwipsPerPixelY, PixelRatio));
    return *Surface;
}

// Turns the surface's device pixels into the logical pixels that widgets use: 640 at a ratio of 2
// become 320. Neither side falls below 1.
QSize MainWindow::PreviewLogicalSize() {
    const QtDrawSurface& surface = PreviewSurface();
    return QSize(std::max(1, static_cast<int>(std::lround(surface.PixelWidth() / PixelRatio))),
                 std::max(1, static_cast<int>(std::lround(surface.PixelHeight() / PixelRatio))));
}

void MainWindow::BuildControls() {
    // Each control gets a parent, which deletes it; the pointers kept in the members do not own
    // them.
    auto* client = new QWidget(this);
    client->setObjectName("Client");
    setCentralWidget(client);

    PreviewPicture = new QLabel(client);
    PreviewPicture->setObjectName(PreviewControlName);
    // A QLabel takes no keyboard focus by default; this lets it do so by click and by Tab.
    PreviewPicture->setFocusPolicy(Qt::StrongFocus);
    PreviewPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // A child of the preview, so it moves and hides with it, and its position counts from the
    // preview's corner.
    OriginIconLabel = new QLabel(PreviewPicture);
    OriginIconLabel->setObjectName("OriginIconLabel");
    OriginIconLabel->resize(OriginSpriteSize, OriginSpriteSize);
    OriginIconLabel->hide();

    // The read status and the information line, in the window's colours.
    auto lineLabel = [client](const char* name) {
        auto* label = new QLabel(client);
        label->setObjectName(name);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    };
    ReadStatusLabel = lineLabel("ReadStatusLabel");
    InfoLineLabel = lineLabel("InfoLineLabel");
    // The information line is laid out in lines between its fields (InfoLineLayout.h).
    InfoLineLabel->setWordWrap(false);
    // File names and titles are shown as they are, never read as markup.
    InfoLineLabel->setTextFormat(Qt::PlainText);
    ReadStatusLabel->hide();

    DownloadProgressLabel = new QLabel(client);
    DownloadProgressLabel->setObjectName("DownloadProgressLabel");
    DownloadProgressLabel->hide();

    TextPagePicture = new QLabel(client);
    TextPagePicture->setObjectName("TextPagePicture");
    TextPagePicture->setEnabled(false);
    TextPagePicture->hide();

    // Created here but started only at the end of Load. QuitViewer stops it unconditionally, so it
    // must exist even when Load refuses the path.
    TickTimer = new QTimer(this);
    TickTimer->setObjectName("TickTimer");
    TickTimer->setInterval(10);
    connect(TickTimer, &QTimer::timeout, this, &MainWindow::Tick);
}

// The entries are stored under fixed numbers with gaps between them, and other methods address
// them by these numbers: Tick uses 0, 1 and 10, Load uses 24 to 26. A new entry must not shift the
// existing ones.
void MainWindow::BuildMenu() {
    auto tagged = [](QAction* action, const char* tag) {
        SetTag(action, tag);
        return action;
    };
    // "&" marks the access key: Alt+O opens the menu.
    OptionsMenu = menuBar()->addMenu("&Options");
    SetTag(OptionsMenu->menuAction(), "1000");
    // Stays disabled until Load has opened the file; OpenOptionsMenu tests this state too.
    OptionsMenu->setEnabled(false);

    QMenu* grid = OptionsMenu->addMenu("Grid");
    OptionEntries[0] = tagged(grid->menuAction(), "1001");
    const char* gridCaptions[] = {"None", "Every stitch", "Every 5 stitches", "Every 10 stitches"};
    const char* gridTags[] = {"1010", "1011", "1012", "1013"};
    for (int i = 0; i < 4; ++i) GridEntries[i] = tagged(grid->addAction(gridCaptions[i]), gridTags[i]);

    QMenu* style = OptionsMenu->addMenu("Stitches style");
    OptionEntries[1] = tagged(style->menuAction(), "1002");
    StyleEntries[0] = tagged(style->addAction("Flat"), "1020");
    StyleEntries[1] = tagged(style->addAction("3D Effect"), "1021");
    // The separator takes number 2 of its group, so the loop that makes entries checkable has to
    // skip it.
    StyleEntries[2] = style->addSeparator();
    StyleEntries[3] = tagged(style->addAction("Wide backstitches"), "1022");

    QMenu* size = OptionsMenu->addMenu("Preview size");
    OptionEntries[2] = tagged(size->menuAction(), "1003");
    const char* sizeCaptions[] = {"Small", "Large", "Whole"};
    const char* sizeTags[] = {"1030", "1031", "1032"};
    for (int i = 0; i < 3; ++i) SizeEntries[i] = tagged(size->addAction(sizeCaptions[i]), sizeTags[i]);
    size->addSeparator();
    FitEntries[0] = tagged(size->addAction("Fit window"), "103E");
    FitEntries[1] = tagged(size->addAction("Fit preview"), "103F");

    LanguageMenu = OptionsMenu->addMenu("Language");
    OptionEntries[3] = tagged(LanguageMenu->menuAction(), "1004");
    // A blank first entry, which FillLanguageMenu reuses for the first language.
    LanguageEntries.push_back(LanguageMenu->addAction(""));

    QMenu* icon = OptionsMenu->addMenu("Icon");
    OptionEntries[4] = tagged(icon->menuAction(), "100B");
    const char* iconCaptions[] = {"None", "Static", "Blinking"};
    const char* iconTags[] = {"10B0", "10B1", "10B2"};
    for (int i = 0; i < 3; ++i) IconEntries[i] = tagged(icon->addAction(iconCaptions[i]), iconTags[i]);

    OptionEntries[9] = OptionsMenu->addSeparator();
    OptionEntries[10] = tagged(OptionsMenu->addAction("To clipboard"), "1005");
    OptionEntries[10]->setShortcut(QKeySequence("Ctrl+C"));
    OptionEntries[20] = OptionsMenu->addSeparator();
    OptionEntries[21] = tagged(OptionsMenu->addAction("Folder content"), "1006");
    OptionEntries[21]->setShortcut(QKeySequence("Ctrl+A"));
    OptionEntries[22] = tagged(OptionsMenu->addAction("Prev"), "1007");
    OptionEntries[23] = tagged(OptionsMenu->addAction("Next"), "1008");
    OptionEntries[24] = OptionsMenu->addSeparator();
    OptionEntries[25] = tagged(OptionsMenu->addAction("Prev"), "1009");
    OptionEntries[26] = tagged(OptionsMenu->addAction("Next"), "100A");
    OptionEntries[50] = OptionsMenu->addSeparator();
    OptionEntries[52] = tagged(OptionsMenu->addAction("About"), "1100");
    // The parts are built anew for each run, and the temporary lives until RunAboutCommand
    // returns, as long as the progress callbacks refer to it.
    connect(OptionEntries[52], &QAction::triggered, this, [this] {
        RunAboutCommand({this, DownloadProgressLabel, PreviewPicture, InfoLineLabel});
    });

    for (auto* group : {&GridEntries, &StyleEntries, &SizeEntries, &FitEntries, &IconEntries}) {
        for (auto& [index, action] : *group) {
            if (!action->isSeparator()) action->setCheckable(true);
        }
    }
    OptionEntries[21]->setCheckable(true);
    // The second Prev and Next pair and its separator stay hidden until ShowItemStepping shows
    // them.
    for (int i : {24, 25, 26}) OptionEntries[i]->setVisible(false);
}

// Works out, in twips, what the frame and the menu take from the window, and tells whether either
// value changed. At 15 twips per pixel, frame sides of 4 pixels each give a border of 120. The
// menu's size hint is used because it needs no finished layout.
bool MainWindow::MeasureWindow() {
    const QMargins frame = MeasuredFrame(*this);
    const int menuHeight = menuBar()->sizeHint().height();
    const Single border = TwipsPerPixelX * static_cast<Single>(frame.left() + frame.right());
    const Single nonClient = TwipsPerPixelY * static_cast<Single>(frame.top() + frame.bottom() + menuHeight);
    const bool changed = border != BorderWidth || nonClient != NonClientHeight;
    BorderWidth = border;
    NonClientHeight = nonClient;
    return changed;
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // A window manager frames the window after it is shown, and tells by moving it.
    if (!Ended && MeasuredFrame(*this) != PlacedFrame) QTimer::singleShot(0, this, [this] { RefitToFrame(); });
}

void MainWindow::RefitToFrame() {
    // Everything is tested again, since the window may have ended, begun a read or been refitted
    // between the move and this delayed call.
    if (Ended || Busy || RenderBusy || !isVisible() || MeasuredFrame(*this) == PlacedFrame) return;
    ShowPreview();
}

void MainWindow::Load() {
    // Screen metrics.
    QScreen* screen = QGuiApplication::primaryScreen();
    // 96 dots per inch serves when there is no screen or it reports zero, which avoids a division
    // by zero and gives 1440 / 96 = 15 twips per pixel.
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    TwipsPerPixelX = static_cast<Single>(1440.0 / (dpiX > 0 ? dpiX : 96.0));
    TwipsPerPixelY = static_cast<Single>(1440.0 / (dpiY > 0 ? dpiY : 96.0));
    // The screen is the part that desktop panels leave free.
    ScreenArea = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect screenRect = ScreenArea;
    // A HiDPI screen (a desktop scale of 200 %) has more device pixels than logical ones.
    PixelRatio = screen && screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
    ScreenWidth = TwipsPerPixelX * static_cast<Single>(screenRect.width());
    ScreenHeight = TwipsPerPixelY * static_cast<Single>(screenRect.height());
    // A surface made before this point used the old metrics; the next PreviewSurface call makes a
    // new one.
    Surface.reset();

    // The controls the other parts use.
    InstallQtHostServices([this](const std::string& text) {
        ReadStatusLabel->setText(AnsiToQString(text));
        // An empty text hides the label. Raising it below keeps it above its siblings, the preview
        // among them.
        ReadStatusLabel->setVisible(!text.empty());
        ReadStatusLabel->raise();
    });
    // A text page is printed at device pixels too, so that it stays sharp when shown.
    InstallQtPageSurface(DeviceTwipsPerPixel(TwipsPerPixelX, PixelRatio),
                         DeviceTwipsPerPixel(TwipsPerPixelY, PixelRatio));
    ShellView().ShowPreview = [this] { ShowPreview(); };
    ShellView().ShowItemStepping = [this](bool visible) {
        for (int i : {24, 25, 26}) OptionEntries[i]->setVisible(visible);
    };

    // Folders and this run's temporary folder.
    Quietly([] { WorkOutFolders(); });
    Quietly([] { StartInstance(); });
    Quietly([] { CreateRunFolder(); });

    // Defaults, then the settings file.
    CurrentLanguage = "English";
    SlideSpeed = 4;
    IconMode = 2;
    AutoCheckUpdates = False;
    ThreeDLevel[0] = 0;
    WideBackstitches[0] = False;
    GridSpacing[0] = 0;
    PreviewSize = 0;
    FitMode = 0;
    Pattern.PictureMode = 0;
    Quietly([this] { MeasureWindow(); });
    // A setting that LoadSettings leaves alone keeps the default assigned above.
    Quietly([] { LoadSettings(); });
    // Follows the settings, which may have changed PreviewSize; the language below likewise
    // depends on the loaded CurrentLanguage.
    ComputePreviewArea(PreviewSize);
    Quietly([] { LoadLanguage(); });
    SetSlideDelay();
    SyncOptionChecks(*this);
    Quietly([this] { ApplyThemeToForm(this); });
    Quietly([] { InitShiftTables(); });
    setWindowTitle(WindowCaption);

    // First shown centred on the screen.
    resize(TwipsToPixelsX(PreviewAreaWidth), TwipsToPixelsY(PreviewAreaHeight));
    // Must follow the resize, since rect() has to hold the new size. A free area of 1024 by 768
    // and a window of 400 by 300 give (511, 383) - (199, 149) = (312, 234).
    move(screenRect.center() - rect().center());

    const std::string path = GetCommandLinePath(Args);
    Refusal = CommandLineRefusal(path);
    if (!Refusal.empty()) {
        // Set before QuitViewer, which may end the program. The refused path is never opened, and
        // the timer and the menu stay off.
        EndStatus = CommandLineRefusedStatus;
        QuitViewer();
        return;
    }
    // A file that cannot be opened still goes to its reader, which shows the error
    // panel; standard error says why, as for the refusals above.
    const std::string cannotOpen = CannotOpenLine(path);
    if (!cannotOpen.empty()) std::fprintf(stderr, "%s\n", cannotOpen.c_str());
    CurrentFile = path;
    ResetPatternModel(Pattern);
    Quietly([] { LoadPaletteKeys(); });
    OpenFile();
    // A close request held back during the read makes OpenFile quit. Going on would restart the
    // timer that QuitViewer has just stopped.
    if (Ended) return;

    OptionsMenu->setEnabled(true);
    Quietly([this] { FillLanguageMenu(); });
    TickTimer->start();
}

void MainWindow::FillLanguageMenu() {
    FillLanguageList(SortedNames, "");
    std::sort(SortedNames.begin(), SortedNames.end(), SortedListBefore);
    // Capped before the conversion to Integer: 40000 names would give 32767, and the rest get no
    // entry.
    LanguageCount = static_cast<Integer>(std::min<size_t>(SortedNames.size(), 32767));
    for (Integer i = 0; i < LanguageCount; ++i) {
        // Entries are added only when the existing ones run out. With no names at all, the blank
        // entry from BuildMenu remains.
        if (i >= static_cast<Integer>(LanguageEntries.size()))
            LanguageEntries.push_back(LanguageMenu->addAction(""));
        // The languages are the names of the language files; the entry keeps the
        // name's bytes, which the settings file and the language loader use.
        const std::string& name = SortedNames[static_cast<size_t>(i)];
        QAction* entry = LanguageEntries[static_cast<size_t>(i)];
        // A single "&" would mark an access key, so "A&B" is stored as "A&&B" and shows as "A&B".
        entry->setText(FileNameToQString(name).replace('&', "&&"));
        entry->setData(QByteArray::fromStdString(name));
        entry->setCheckable(true);
        entry->setChecked(name == CurrentLanguage);
    }
}

void MainWindow::QuitViewer() {
    if (Ended) return;
    // Set first, so that a second call, or an event raised by the steps below, finds the viewer
    // ended and does nothing.
    Ended = true;
    TickTimer->stop();
    Quietly([] { SaveSettings(); });
    Quietly([] { RemoveRunFolder(); });
    EndInstance();
    Quietly([] { RemovePrivateTempRoot(); });
    hide();
    // Comes last, after the settings are saved and the folders removed, because nothing may follow
    // it. An empty function is skipped.
    if (EndProgram) EndProgram();
}

void MainWindow::OpenFile() {
    OpenCurrentFile();
    // A file that opens but that its readers refuse, or whose picture is too large to
    // show, says why on standard error, as a file that cannot be opened does; the
    // window shows the error panel all the same.
    if (CannotOpenLine(CurrentFile).empty()) {
        const std::string refusal = ReadRefusalLine(CurrentFile);
        if (!refusal.empty()) std::fprintf(stderr, "%s\n", refusal.c_str());
    }
    // May quit the viewer, so a caller has to test Ended afterwards, as Load does.
    ActOnHeldBackInput();
}

// A held-back close wins over a held-back Esc and discards it. Each flag is cleared before its
// action, so the action cannot be repeated by a later read.
void MainWindow::ActOnHeldBackInput() {
    if (PendingQuit) {
        PendingQuit = false;
        PendingEsc = false;
        QuitViewer();
        return;
    }
    if (PendingEsc) {
        PendingEsc = false;
        KeyDown(Qt::Key_Escape, Qt::NoModifier);
    }
}

// Returns true when the key is used up, which makes the event filter stop it. F10 with Shift, Ctrl
// or Alt is not taken for the menu and goes on to the navigation keys.
bool MainWindow::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_F10 && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        OpenOptionsMenu();
        return true;
    }
    return NavigationKeyDown(*this, key);
}

void MainWindow::OpenOptionsMenu() {
    if (Ended || !OptionsMenu->isEnabled()) return;
    menuBar()->setActiveAction(OptionsMenu->menuAction());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (Ended || !IsUserInput(event->type())) return QMainWindow::eventFilter(watched, event);
    if (Busy) {
        // Every command waits for the read to end; an Esc is kept for then.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            PendingEsc = true;
        // True keeps the event from its receiver. Input other than Esc is dropped here, not stored
        // for later.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // The application filter also sees objects that are no widgets, for which the cast gives
        // null. Widgets of other windows, such as dialogs and open menus, keep their own keys.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (KeyDown(key->key(), key->modifiers())) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (Ended) {
        event->accept();
        return;
    }
    // The close is refused in both cases below: QuitViewer hides the window and ends the program
    // itself, and during a read the request only waits in PendingQuit.
    event->ignore();
    if (Busy) {
        PendingQuit = true;
        return;
    }
    QuitViewer();
}

void MainWindow::changeEvent(QEvent* event) {
    // This event comes on losing activation as well as on gaining it, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
    QMainWindow::changeEvent(event);
}

void MainWindow::Activate() {
    if (Ended) return;
    CentreCursorOnControl(PreviewPicture, -1, -1);
}

// Runs every 10 ms once Load has finished. Grid, Stitches style and To clipboard can be chosen
// only while a pattern is shown, and this polling keeps them in step without a call from the
// places that change PatternShown.
void MainWindow::Tick() {
    const bool shown = PatternShown != False;
    for (int i : {0, 1, 10}) OptionEntries[i]->setEnabled(shown);
    NavigationTimerTick(*this);
}
