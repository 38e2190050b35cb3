#include "viewer/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Host.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/QtDrawSurface.h"
#include "platform/qt/QtHost.h"
#include "render/ColourMaths.h"
#include "render/GridFrame.h"
#include "render/Preview.h"
#include "services/AppPaths.h"
#include "services/Misc0.h"
#include "services/ReadingFrame.h"
#include "services/Settings.h"
#include "services/ThreadTables.h"
#include "services/c_Lang.h"
#include "services/c_Shifts.h"
#include "viewer/window/AboutCommand.h"
#include "viewer/window/Messages.h"
#include "viewer/window/NavigationUi.h"
#include "viewer/window/OptionsMenu.h"
#include "viewer/window/OriginIcons.h"
#include "viewer/window/Theme.h"
#include "viewer/window/WindowControls.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/Extensions.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/Navigation.h"
#include "viewer/shell/PreviewLayout.h"
#include "viewer/shell/ShellState.h"
#include "viewer/shell/StartUp.h"

namespace {

const char* const WindowCaption = "Korvalenta Vivaz Duru";

int ToPixelsX(double twips) { return static_cast<int>(std::nearbyint(twips / TwipsPerPixelX)); }
int ToPixelsY(double twips) { return static_cast<int>(std::nearbyint(twips / TwipsPerPixelY)); }

// Whole-number division of twips by the twips per pixel, as the stretch and
// the icon copy use it.
int WholePixels(double twips, Single twipsPerPixel) {
    const long t = std::lround(twips);
    const long p = std::lround(twipsPerPixel);
    return p > 0 ? static_cast<int>(t / p) : static_cast<int>(t);
}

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
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}

// Runs one start-up step; a failure is passed over.
template <class Step>
void Quietly(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

Main::Main(std::vector<std::string> args) : Args(std::move(args)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(WindowCaption);
    EndProgram = [] { QCoreApplication::quit(); };
    BuildControls();
    BuildMenu();
    ConnectOptionsMenu(*this);
    InstallPreviewClicks(*this);
    DialogOwnerWindow = this;
    qApp->installEventFilter(this);
}

Main::~Main() {
    qApp->removeEventFilter(this);
    ResetShellView();
    ResetHostServices();
}

QtDrawSurface& Main::PreviewSurface() {
    if (!Surface) Surface = std::make_unique<QtDrawSurface>(TwipsPerPixelX, TwipsPerPixelY);
    return *Surface;
}

void Main::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName("Client");
    setCentralWidget(client);

    cD0Prv = new QLabel(client);
    cD0Prv->setObjectName(PreviewControlName);
    cD0Prv->setFocusPolicy(Qt::StrongFocus);
    cD0Prv->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cD0Icn = new QLabel(cD0Prv);
    cD0Icn->setObjectName("cD0Icn");
    cD0Icn->resize(OriginSpriteSize, OriginSpriteSize);
    cD0Icn->hide();

    for (int i = 0; i < 2; ++i) {
        cD0Lbl[i] = new QLabel(client);
        cD0Lbl[i]->setObjectName(QString("cD0Lbl%1").arg(i));
        cD0Lbl[i]->setAutoFillBackground(true);
        cD0Lbl[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    cD0Lbl[1]->setWordWrap(true);
    cD0Lbl[0]->hide();

    eD0Dwn = new QLabel(client);
    eD0Dwn->setObjectName("eD0Dwn");
    eD0Dwn->hide();

    cD0Prn = new QLabel(client);
    cD0Prn->setObjectName("cD0Prn");
    cD0Prn->setEnabled(false);
    cD0Prn->hide();

    cD0Tim = new QTimer(this);
    cD0Tim->setObjectName("cD0Tim");
    cD0Tim->setInterval(10);
    connect(cD0Tim, &QTimer::timeout, this, &Main::Tick);
}

void Main::BuildMenu() {
    auto tagged = [](QAction* action, const char* tag) {
        SetTag(action, tag);
        return action;
    };
    m_Options = menuBar()->addMenu("Options");
    SetTag(m_Options->menuAction(), "1000");
    m_Options->setEnabled(false);

    QMenu* grid = m_Options->addMenu("Grid");
    m_op[0] = tagged(grid->menuAction(), "1001");
    const char* gridCaptions[] = {"None", "Every stitch", "Every 5 stitches", "Every 10 stitches"};
    const char* gridTags[] = {"1010", "1011", "1012", "1013"};
    for (int i = 0; i < 4; ++i) m_Grd[i] = tagged(grid->addAction(gridCaptions[i]), gridTags[i]);

    QMenu* style = m_Options->addMenu("Stitches style");
    m_op[1] = tagged(style->menuAction(), "1002");
    m_Sty[0] = tagged(style->addAction("Flat"), "1020");
    m_Sty[1] = tagged(style->addAction("3D Effect"), "1021");
    m_Sty[2] = style->addSeparator();
    m_Sty[3] = tagged(style->addAction("Wide backstitches"), "1022");

    QMenu* size = m_Options->addMenu("Preview size");
    m_op[2] = tagged(size->menuAction(), "1003");
    const char* sizeCaptions[] = {"Small", "Large", "Whole"};
    const char* sizeTags[] = {"1030", "1031", "1032"};
    for (int i = 0; i < 3; ++i) m_siz[i] = tagged(size->addAction(sizeCaptions[i]), sizeTags[i]);
    size->addSeparator();
    m_fit[0] = tagged(size->addAction("Fit window"), "103E");
    m_fit[1] = tagged(size->addAction("Fit preview"), "103F");

    LanguageMenu = m_Options->addMenu("Language");
    m_op[3] = tagged(LanguageMenu->menuAction(), "1004");
    m_Lang.push_back(LanguageMenu->addAction(""));

    QMenu* icon = m_Options->addMenu("Icon");
    m_op[4] = tagged(icon->menuAction(), "100B");
    const char* iconCaptions[] = {"None", "Static", "Blinking"};
    const char* iconTags[] = {"10B0", "10B1", "10B2"};
    for (int i = 0; i < 3; ++i) m_ico[i] = tagged(icon->addAction(iconCaptions[i]), iconTags[i]);

    m_op[9] = m_Options->addSeparator();
    m_op[10] = tagged(m_Options->addAction("To clipboard"), "1005");
    m_op[10]->setShortcut(QKeySequence("Ctrl+C"));
    m_op[20] = m_Options->addSeparator();
    m_op[21] = tagged(m_Options->addAction("Folder content"), "1006");
    m_op[21]->setShortcut(QKeySequence("Ctrl+A"));
    m_op[22] = tagged(m_Options->addAction("Prev"), "1007");
    m_op[23] = tagged(m_Options->addAction("Next"), "1008");
    m_op[24] = m_Options->addSeparator();
    m_op[25] = tagged(m_Options->addAction("Prev"), "1009");
    m_op[26] = tagged(m_Options->addAction("Next"), "100A");
    m_op[50] = m_Options->addSeparator();
    m_op[52] = tagged(m_Options->addAction("About"), "1100");
    connect(m_op[52], &QAction::triggered, this, [this] {
        RunAboutCommand({this, eD0Dwn, cD0Prv, cD0Lbl[1], [this] { QuitViewer(); }});
    });

    for (auto* group : {&m_Grd, &m_Sty, &m_siz, &m_fit, &m_ico}) {
        for (auto& [index, action] : *group) {
            if (!action->isSeparator()) action->setCheckable(true);
        }
    }
    m_op[21]->setCheckable(true);
    for (int i : {24, 25, 26}) m_op[i]->setVisible(false);
}

void Main::MeasureWindow() {
    const int frameWidth = std::max(0, frameGeometry().width() - geometry().width());
    const int frameHeight = std::max(0, frameGeometry().height() - geometry().height());
    const int menuHeight = menuBar()->sizeHint().height();
    BorderWidth = TwipsPerPixelX * static_cast<Single>(frameWidth);
    NonClientHeight = TwipsPerPixelY * static_cast<Single>(frameHeight + menuHeight);
}

void Main::Load() {
    // Screen metrics.
    QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    TwipsPerPixelX = static_cast<Single>(1440.0 / (dpiX > 0 ? dpiX : 96.0));
    TwipsPerPixelY = static_cast<Single>(1440.0 / (dpiY > 0 ? dpiY : 96.0));
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    ScreenWidth = TwipsPerPixelX * static_cast<Single>(screenRect.width());
    ScreenHeight = TwipsPerPixelY * static_cast<Single>(screenRect.height());
    Surface.reset();

    // The controls the other parts use.
    InstallQtHostServices([this](const std::string& text) {
        cD0Lbl[0]->setText(AnsiToQString(text));
        cD0Lbl[0]->setVisible(!text.empty());
        cD0Lbl[0]->raise();
    });
    ShellView().ShowPreview = [this] { ShowPreview(); };
    ShellView().ShowItemStepping = [this](bool visible) {
        for (int i : {24, 25, 26}) m_op[i]->setVisible(visible);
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
    Quietly([] { LoadSettings(); });
    ComputePreviewArea(PreviewSize);
    Quietly([] { LoadLanguage(); });
    SetSlideDelay();
    SyncOptionChecks(*this);
    Quietly([this] { ApplyThemeToForm(this); });
    Quietly([] { InitShiftTables(); });
    setWindowTitle(WindowCaption);

    // First shown centred on the screen.
    resize(ToPixelsX(PreviewAreaWidth), ToPixelsY(PreviewAreaHeight));
    move(screenRect.center() - rect().center());

    const std::string path = GetCommandLinePath(Args);
    if (!IsSupportedFileName(path, ViewableFilesList)) {
        QuitViewer();
        return;
    }
    CurrentFile = path;
    ResetPatternModel();
    Quietly([] { LoadPaletteKeys(); });
    OpenFile();
    if (Ended) return;

    m_Options->setEnabled(true);
    Quietly([this] { FillLanguageMenu(); });
    cD0Tim->start();
}

void Main::FillLanguageMenu() {
    FillLanguageList(XFerLS, "");
    std::sort(XFerLS.begin(), XFerLS.end(), SortedListBefore);
    LanguageCount = static_cast<Integer>(std::min<size_t>(XFerLS.size(), 32767));
    for (Integer i = 0; i < LanguageCount; ++i) {
        if (i >= static_cast<Integer>(m_Lang.size())) m_Lang.push_back(LanguageMenu->addAction(""));
        QAction* entry = m_Lang[static_cast<size_t>(i)];
        entry->setText(AnsiToQString(XFerLS[static_cast<size_t>(i)]));
        entry->setCheckable(true);
        entry->setChecked(XFerLS[static_cast<size_t>(i)] == CurrentLanguage);
    }
}

void Main::QuitViewer() {
    if (Ended) return;
    Ended = true;
    cD0Tim->stop();
    Quietly([] { SaveSettings(); });
    Quietly([] { RemoveRunFolder(); });
    EndInstance();
    hide();
    if (EndProgram) EndProgram();
}

void Main::OpenFile() {
    OpenCurrentFile();
    ActOnHeldBackInput();
}

void Main::ActOnHeldBackInput() {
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

bool Main::KeyDown(int key, Qt::KeyboardModifiers) { return NavigationKeyDown(*this, key); }

bool Main::eventFilter(QObject* watched, QEvent* event) {
    if (Ended || !IsUserInput(event->type())) return QMainWindow::eventFilter(watched, event);
    if (Busy) {
        // Every command waits for the read to end; an Esc is kept for then.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            PendingEsc = true;
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (KeyDown(key->key(), key->modifiers())) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Main::closeEvent(QCloseEvent* event) {
    if (Ended) {
        event->accept();
        return;
    }
    event->ignore();
    if (Busy) {
        PendingQuit = true;
        return;
    }
    QuitViewer();
}

void Main::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
    QMainWindow::changeEvent(event);
}

void Main::Activate() {
    if (Ended) return;
    CentreCursorOnControl(cD0Prv, -1, -1);
}

void Main::Tick() {
    const bool shown = PatternShown != False;
    for (int i : {0, 1, 10}) m_op[i]->setEnabled(shown);
    NavigationTimerTick(*this);
}

void Main::ShowPreviewImage() { cD0Prv->setPixmap(QPixmap::fromImage(PreviewSurface().Image())); }

void Main::DrawErrorPanel(int width, int height) {
    QtDrawSurface& surface = PreviewSurface();
    surface.Resize(static_cast<float>(width), static_cast<float>(height));
    surface.Clear(0xFFFFFF);
    QImage image = surface.Image().copy();
    QPainter painter(&image);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const QString lines[4] = {AnsiToQString(GetLangText(0x2005)), QString(),
                              AnsiToQString(GetLangText(0x2006)), AnsiToQString(GetLangText(0x2007))};
    const QColor colours[4] = {QColor(255, 0, 0), QColor(), QColor(0, 0, 255), QColor(0, 0, 255)};
    const double lineHeight = metrics.height() * TwipsPerPixelY;
    double y = (height - 4 * lineHeight) / 2;
    for (int i = 0; i < 4; ++i, y += lineHeight) {
        if (lines[i].isEmpty()) continue;
        const double x = (width - metrics.horizontalAdvance(lines[i]) * TwipsPerPixelX) / 2;
        painter.setPen(colours[i]);
        painter.drawText(QPoint(ToPixelsX(x), ToPixelsY(y) + metrics.ascent()), lines[i]);
    }
    painter.end();
    surface.SetImage(image);
}

TwipSize Main::ShowPicture() {
    QImageReader reader(QFile::decodeName(Pattern.PicturePath.c_str()));
    reader.setAutoTransform(false);
    QImage picture = reader.read();
    if (picture.isNull()) {
        picture = QImage(std::max(1, ToPixelsX(PreviewAreaWidth)), std::max(1, ToPixelsY(PreviewAreaHeight)),
                         QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    const Single w = static_cast<Single>(picture.width()) * TwipsPerPixelX;
    const Single h = static_cast<Single>(picture.height()) * TwipsPerPixelY;
    CellSize = FitCellSize(w, h, PreviewSize);
    const TwipSize size = ContentPreviewSize(w, h, CellSize);
    QtDrawSurface& surface = PreviewSurface();
    surface.Resize(static_cast<float>(size.Width), static_cast<float>(size.Height));
    const int pw = std::max(1, WholePixels(size.Width, TwipsPerPixelX));
    const int ph = std::max(1, WholePixels(size.Height, TwipsPerPixelY));
    surface.SetImage(picture.scaled(pw, ph, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32));
    return size;
}

TwipSize Main::ComposeDrawing() {
    const int64_t last = std::min<int64_t>(Pattern.ColourCount, Pattern.Palette.UBound());
    for (int64_t i = 0; i <= last; ++i) Pattern.Palette[i].Rgb[1] &= 0xFFFFFF;
    ComputePaletteDisplayColours();
    cD0Lbl[1]->hide();
    CellSize = FitCellSize(Pattern.PatternWidth, Pattern.PatternHeight, PreviewSize);
    const TwipSize size = ContentPreviewSize(Pattern.PatternWidth, Pattern.PatternHeight, CellSize);
    QtDrawSurface& surface = PreviewSurface();
    surface.Resize(static_cast<float>(size.Width), static_cast<float>(size.Height));
    surface.Clear(Pattern.Palette[0].DisplayColours[1]);
    DrawSunkenFrame(surface);
    return size;
}

void Main::ShowPreview() {
    cD0Prv->hide();
    QCoreApplication::processEvents();

    bool versionSupported = false;
    Quietly([&] { versionSupported = IsVersionSupported(); });
    const bool pictureMode = Pattern.PictureMode != 0;
    bool pictureExists = false;
    if (pictureMode) Quietly([&] { pictureExists = FileExists(Pattern.PicturePath); });
    PreviewKind kind = ChoosePreviewKind(versionSupported, pictureExists);
    TwipSize size;
    if (kind == PreviewKind::Drawing) {
        try {
            size = ComposeDrawing();
        } catch (const std::exception&) {
            kind = PreviewKind::ErrorPanel;
        }
    } else if (kind == PreviewKind::Picture) {
        try {
            size = ShowPicture();
        } catch (const std::exception&) {
            kind = PreviewKind::ErrorPanel;
        }
    }
    if (kind == PreviewKind::ErrorPanel) {
        size = ErrorPanelSize();
        DrawErrorPanel(size.Width, size.Height);
    }
    PatternShown = kind == PreviewKind::ErrorPanel ? False : True;
    UpdatePreviewToolTip(*this);

    QtDrawSurface& surface = PreviewSurface();
    cD0Prv->setGeometry(0, 0, surface.PixelWidth(), surface.PixelHeight());
    FitWindow(size.Width, size.Height);

    cD0Prv->show();
    QCoreApplication::processEvents();
    if (kind == PreviewKind::Drawing) {
        try {
            RenderPatternPreview(surface, CellSize, PreviewOrigin, PreviewOrigin);
            DrawGrid(surface, CellSize, PreviewOrigin, PreviewOrigin);
        } catch (const std::exception&) {
            // A model the renderer cannot draw is shown as not read.
            Pattern.OriginFamily = FamilyNone;
            PatternShown = False;
            const TwipSize size = ErrorPanelSize();
            DrawErrorPanel(size.Width, size.Height);
            cD0Prv->setGeometry(0, 0, surface.PixelWidth(), surface.PixelHeight());
            FitWindow(size.Width, size.Height);
        }
    }
    Quietly([&] { DrawSunkenFrame(surface); });
    ShowPreviewImage();
    LastBlinkTime = Host().MonotonicSeconds();
    DrawOriginIcon();
}

void Main::FitWindow(Long previewWidth, Long previewHeight) {
    Long w = previewWidth;
    Long h = previewHeight;
    if (FitMode == 1) {
        w = RoundTwips(PreviewAreaWidth);
        h = RoundTwips(PreviewAreaHeight - InfoLineRoom);
    }

    // The information line under the preview; it wraps and grows downward.
    QLabel* info = cD0Lbl[1];
    info->setText("");
    std::string text;
    Quietly([&] { text = ComposeInfoLine(); });
    info->setText(AnsiToQString(text));
    const int infoWidth = std::max(1, ToPixelsX(w - InfoLineNarrower));
    const int infoHeight = std::max(ToPixelsY(InfoLineHeight), info->heightForWidth(infoWidth));
    info->setGeometry(ToPixelsX(InfoLineLeft), cD0Prv->height(), infoWidth, infoHeight);
    info->show();
    cD0Lbl[0]->setGeometry(info->geometry());
    cD0Lbl[0]->hide();

    // The window keeps its centre and stays on the screen.
    const Long infoTwips = RoundTwips(TwipsPerPixelY * static_cast<Single>(infoHeight));
    const Long width = RoundTwips(static_cast<Single>(w) + BorderWidth);
    const Long height = RoundTwips(static_cast<Single>(h) + NonClientHeight + static_cast<Single>(infoTwips) +
                                   InfoLineGap);
    const QRect frame = frameGeometry();
    const TwipRect old{RoundTwips(frame.x() * TwipsPerPixelX), RoundTwips(frame.y() * TwipsPerPixelY),
                       RoundTwips(frame.width() * TwipsPerPixelX), RoundTwips(frame.height() * TwipsPerPixelY)};
    const TwipRect place =
        PlaceWindow(old, width, height, RoundTwips(ScreenWidth), RoundTwips(ScreenHeight));
    const int menuHeight = menuBar()->sizeHint().height();
    const int clientWidth = std::max(1, ToPixelsX(place.Width - BorderWidth));
    const int clientHeight = std::max(1, ToPixelsY(place.Height - NonClientHeight)) + menuHeight;
    setFixedSize(clientWidth, clientHeight);
    move(ToPixelsX(place.Left), ToPixelsY(place.Top));

    if (FitMode == 1) {
        const int left = (clientWidth - cD0Prv->width()) / 2;
        cD0Prv->move(std::max(0, left), 0);
    }
}

void Main::DrawOriginIcon() {
    const int x = WholePixels(IconOffset, TwipsPerPixelX);
    const int y = WholePixels(IconOffset, TwipsPerPixelY);
    cD0Icn->move(x, y);
    const QImage under = PreviewSurface().Image().copy(x, y, OriginSpriteSize, OriginSpriteSize);
    IconPicture = LayOriginSprite(under, OriginSprite(Pattern.OriginFamily, Pattern.OriginVariant));
    cD0Icn->setPixmap(QPixmap::fromImage(IconPicture));
}
