// The main window, offscreen: start-up, the preview composition, the error
// panel, the origin icon, the theme, and commands held back during a read.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "InfoLineText.h"
#include "PatternViewerWriter.h"
#include "PictureWriter.h"
#include "ScratchSystemFolders.h"
#include "TestFormatRows.h"
#include "model/PatternModel.h"
#include "platform/SystemFolders.h"
#include "platform/qt/QtDrawSurface.h"
#include "services/AppPaths.h"
#include "services/Settings.h"
#include "services/Language.h"
#include "viewer/window/MainWindow.h"
#include "viewer/window/OriginIcons.h"
#include "viewer/window/Theme.h"
#include "viewer/window/WindowControls.h"
#include "viewer/window/WindowPlacement.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/PreviewLayout.h"
#include "viewer/shell/ShellState.h"
#include "viewer/shell/StartUp.h"

namespace fs = std::filesystem;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Base + "/prog/Languages");
        std::error_code ec;
        fs::copy(std::string(KQV_BIN_DIR) + "/Languages", Base + "/prog/Languages", ec);
        Pattern.LibraryFamily = 0;
    }
    void TearDown() override {
        Window.reset();
        ResetFormatTable();
        ResetPatternModel(Pattern);
    }

    // A reader for ext that runs body and gives family.
    static void AddReader(const std::string& ext, Integer family, std::function<void()> body) {
        FormatTable().insert(FormatTable().begin(), TestRow(
                                                        ext, TablesNone,
                                                        [family, body]() -> Integer {
                                                            body();
                                                            return family;
                                                        },
                                                        false));
    }

    // A DST reader that gives an embroidery design of width by height, then runs more.
    static void AddDesignReader(Long width, Long height, std::function<void()> more = {}) {
        AddReader("DST", FamilyEmbroidery, [width, height, more] {
            Pattern.IsEmbroidery = True;
            Pattern.PatternWidth = width;
            Pattern.PatternHeight = height;
            Pattern.OriginVariant = 1;
            if (more) more();
        });
    }

    MainWindow& Start(const std::string& path, std::function<void()> beforeLoad = {}) {
        Window = std::make_unique<MainWindow>(std::vector<std::string>{"KorvalentaQV", path});
        Window->EndProgram = [] {};
        if (beforeLoad) beforeLoad();
        Window->Load();
        return *Window;
    }

    // The program as built, and a home, run and temporary folder of the test's own.
    static QString ProgramPath() { return QString::fromStdString(std::string(KQV_BIN_DIR) + "/KorvalentaQV"); }
    QProcessEnvironment ProgramEnvironment() const {
        fs::create_directories(Base + "/home");
        fs::create_directories(Base + "/run");
        fs::permissions(Base + "/run", fs::perms::owner_all);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", QString::fromStdString(Base + "/home"));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(Base + "/home/.config"));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(Base + "/run"));
        env.insert("TMPDIR", QString::fromStdString(Base + "/tmp"));
        return env;
    }

    static int Px(Long twips) { return static_cast<int>(std::nearbyint(twips / TwipsPerPixelX)); }

    // Starts the window on a Pattern Viewer file that carries the picture.
    MainWindow& StartOnPicture(const std::string& picture) {
        pvfwriter::ViewerFile file;
        file.Picture = picture;
        std::ofstream(Base + "/picture.pvf", std::ios::binary | std::ios::trunc) << pvfwriter::PvfFile(file);
        return Start(Base + "/picture.pvf");
    }
    // The preview of a picture of width x height pixels when it is shown, else the error panel.
    static QSize PicturePreview(int width, int height, bool shown) {
        const Single w = width * TwipsPerPixelX, h = height * TwipsPerPixelY;
        const TwipSize size = shown ? ContentPreviewSize(w, h, FitCellSize(w, h, 0)) : ErrorPanelSize();
        return QSize(Px(size.Width), Px(size.Height));
    }

    ScratchSystemFolders Scratch;
    const std::string Base = Scratch.Base;
    std::unique_ptr<MainWindow> Window;
};

TEST_F(MainWindowTest, ChartOfKnownSizeGetsAFittedPreviewAndWindow) {
    AddDesignReader(100, 50);
    MainWindow& w = Start(Base + "/design.dst");
    ASSERT_FALSE(w.HasEnded());
    EXPECT_EQ(Pattern.OriginFamily, FamilyEmbroidery);
    EXPECT_EQ(PatternShown, True);
    EXPECT_EQ(TwipsPerPixelX, 15.0f);

    const Single cell = FitCellSize(100, 50, 0);
    EXPECT_FLOAT_EQ(CellSize, cell);
    const TwipSize size = ContentPreviewSize(100, 50, cell);
    EXPECT_EQ(w.PreviewPicture->width(), Px(size.Width));
    EXPECT_EQ(w.PreviewPicture->height(), Px(size.Height));
    EXPECT_EQ(w.PreviewPicture->pos(), QPoint(0, 0));

    // The information line sits under the preview, as wide as the preview less 105 twips.
    QLabel* info = w.InfoLineLabel;
    EXPECT_TRUE(info->isVisibleTo(&w));
    EXPECT_EQ(info->y(), w.PreviewPicture->height());
    EXPECT_EQ(info->x(), 3);
    EXPECT_EQ(info->width(), Px(size.Width - 105));
    EXPECT_EQ(info->text().toStdString(), InfoLineText());

    // The window is fitted to preview and line, and keeps the screen's centre.
    EXPECT_EQ(w.width(), Px(size.Width));
    EXPECT_EQ(w.height(), w.menuBar()->sizeHint().height() + w.PreviewPicture->height() + info->height() + 3);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(w.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(w.frameGeometry().center().y(), screen.center().y(), 2);

    // Embroidery (not THR): sprite 13 over the corner; the timer runs, the menu is on.
    EXPECT_EQ(w.IconPicture, LayOriginSprite(w.PreviewSurface().Image().copy(6, 6, 32, 32), 13));
    EXPECT_TRUE(w.TickTimer->isActive());
    EXPECT_TRUE(w.OptionsMenu->isEnabled());
    EXPECT_FALSE(w.OptionEntries[25]->isVisible());
}

// On a screen of ratio 2 (a desktop scale of 200 %) the preview and the origin icon
// are shown from pictures of twice the pixels each way, at their logical size. The
// test runs its own program again at that scale.
TEST_F(MainWindowTest, PreviewAndIconAreShownAtTheScreensPixelRatio) {
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 2) {
        ASSERT_FALSE(qEnvironmentVariableIsSet("KQV_TEST_AT_RATIO_TWO")) << "the scale factor gave no ratio of 2";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_SCALE_FACTOR", "2");
        env.insert("KQV_TEST_AT_RATIO_TWO", "1");
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_filter=MainWindowTest.PreviewAndIconAreShownAtTheScreensPixelRatio"});
        ASSERT_TRUE(run.waitForFinished(60000));
        const std::string output = run.readAll().toStdString();
        EXPECT_EQ(run.exitCode(), 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
    AddDesignReader(100, 50);
    MainWindow& w = Start(Base + "/a.dst");
    ASSERT_EQ(PatternShown, True);
    ASSERT_EQ(w.DevicePixelRatio(), 2);
    const QImage& drawing = w.PreviewSurface().Image();
    const QPixmap preview = w.PreviewPicture->pixmap();
    EXPECT_EQ(preview.devicePixelRatio(), 2);
    EXPECT_EQ(preview.size(), drawing.size());
    EXPECT_EQ(preview.deviceIndependentSize().toSize(), w.PreviewPicture->size());
    EXPECT_EQ(drawing.size(), 2 * w.PreviewPicture->size());
    const QPixmap icon = w.OriginIconLabel->pixmap();
    EXPECT_EQ(icon.devicePixelRatio(), 2);
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(icon.deviceIndependentSize().toSize(), QSize(32, 32));
    EXPECT_EQ(w.IconPicture, LayOriginSprite(drawing.copy(12, 12, 64, 64), 13));
}

TEST_F(MainWindowTest, FitPreviewKeepsTheAreaAndCentresThePreview) {
    AddDesignReader(10, 100);
    MainWindow& w = Start(Base + "/tall.dst");
    const int fittedWidth = w.width();
    FitMode = 1;
    w.ShowPreview();
    EXPECT_GT(w.width(), fittedWidth);
    EXPECT_EQ(w.width(), Px(RoundTwips(PreviewAreaWidth)));
    EXPECT_LT(w.PreviewPicture->width(), w.width() / 2);
    EXPECT_NEAR(w.PreviewPicture->x() * 2 + w.PreviewPicture->width(), w.width(), 1);
}

TEST_F(MainWindowTest, FailedReadShowsTheErrorPanel) {
    for (const char* path : {"/nowhere/missing.dst", "/nowhere/unknown.phd"}) {
        MainWindow& w = Start(Base + path);
        ASSERT_FALSE(w.HasEnded()) << path;
        EXPECT_EQ(Pattern.OriginFamily, FamilyNone);
        EXPECT_EQ(PatternShown, False);
        const TwipSize size = ErrorPanelSize();
        EXPECT_EQ(w.PreviewPicture->size(), QSize(Px(size.Width), Px(size.Height)));
        // White panel with red and blue text; sprite 1 for nothing readable.
        const QImage image = w.PreviewSurface().Image();
        bool red = false, blue = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                red |= qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
                blue |= qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
            }
        }
        EXPECT_TRUE(red && blue);
        EXPECT_EQ(w.IconPicture, LayOriginSprite(image.copy(6, 6, 32, 32), 1));
        EXPECT_EQ(w.InfoLineLabel->y(), w.PreviewPicture->height());
    }
}

TEST_F(MainWindowTest, PictureIsScaledAndAMissingOneIsTheErrorPanel) {
    const std::string picture = Base + "/page.png";
    QImage source(200, 100, QImage::Format_RGB32);
    source.fill(QColor(0, 200, 0));
    ASSERT_TRUE(source.save(QString::fromStdString(picture)));
    AddReader("SMM", FamilyKnitting, [picture] {
        Pattern.PictureMode = 2;
        Pattern.PicturePath = picture;
    });
    MainWindow& w = Start(Base + "/chart.smm");
    EXPECT_EQ(PatternShown, True);
    const Single cell = FitCellSize(200 * 15.0f, 100 * 15.0f, 0);
    const TwipSize size = ContentPreviewSize(3000, 1500, cell);
    EXPECT_EQ(w.PreviewPicture->width(), Px(size.Width));
    EXPECT_EQ(qGreen(
                  w.PreviewSurface().Image().pixel(w.PreviewPicture->width() / 2, w.PreviewPicture->height() / 2)),
              200);

    // A missing picture and one that cannot be decoded show the error panel.
    for (const std::string& bytes : {std::string(), std::string("\x89PNG\r\n\x1a\nnot a picture")}) {
        fs::remove(picture);
        if (!bytes.empty()) std::ofstream(picture, std::ios::binary) << bytes;
        Window.reset();
        MainWindow& again = Start(Base + "/chart.smm");
        EXPECT_EQ(PatternShown, False) << bytes.size();
        EXPECT_EQ(again.PreviewPicture->size(), QSize(Px(ErrorPanelSize().Width), Px(ErrorPanelSize().Height)));
    }
}

// A 16 x 16 JPEG, baseline or progressive, whose frame header claims width x height.
std::string JpegClaiming(int width, int height, bool progressive) {
    QImage source(16, 16, QImage::Format_RGB32);
    source.fill(QColor(0, 200, 0));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(source)) return "";
    const qsizetype frame = jpeg.indexOf(progressive ? "\xFF\xC2" : "\xFF\xC0");
    if (frame <= 0) return "";
    for (const auto& [at, value] : {std::pair{frame + 5, height}, std::pair{frame + 7, width}}) {  // big-endian
        jpeg[at] = static_cast<char>(value >> 8);
        jpeg[at + 1] = static_cast<char>(value & 0xFF);
    }
    return jpeg.toStdString();
}

// A JPEG picture of the picture writer's, of components of full sampling, whose first
// scan holds inFirstScan of them (0: all) and is followed by emptyScans without data.
std::string WrittenJpeg(int width, int height, int components, bool progressive, int inFirstScan = 0,
                        int emptyScans = 0) {
    picturewriter::JpegPicture p;
    p.Width = width;
    p.Height = height;
    p.Components.assign(static_cast<size_t>(components), picturewriter::Sampling{});
    p.Progressive = progressive;
    p.InFirstScan = inFirstScan;
    p.EmptyScans = emptyScans;
    return picturewriter::Jpeg(p);
}

// A picture is decoded at the size the preview shows it. One that claims more than
// the image library's limit at four bytes a pixel (128 MB: 8192 x 4096) is not
// decoded at all and shows the error panel: a progressive JPEG would still cost
// about two bytes for every pixel claimed.
TEST_F(MainWindowTest, PictureClaimingAHugeSizeShowsTheErrorPanel) {
    ASSERT_EQ(QImageReader::allocationLimit(), 128);
    struct Case {
        int Width, Height;
        bool Progressive, Shown;
    };
    const Case cases[] = {
        {8192, 4096, false, true}, {8192, 4097, false, false},  {30000, 30000, false, false},
        {2000, 1000, true, true},  {20000, 20000, true, false}, {46000, 46000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) +
                     (c.Progressive ? " progressive" : " baseline"));
        const std::string picture = JpegClaiming(c.Width, c.Height, c.Progressive);
        ASSERT_FALSE(picture.empty());
        MainWindow& w = StartOnPicture(picture);
        EXPECT_EQ(PatternShown, c.Shown ? True : False);
        EXPECT_EQ(w.PreviewPicture->size(), PicturePreview(c.Width, c.Height, c.Shown));
        EXPECT_EQ(w.PreviewSurface().Image().size(), w.PreviewPicture->size());
        Window.reset();
    }
}

// A picture that the bounds refuse keeps the file's information line, which ends
// with why it is not shown; a picture that is shown gives no reason.
TEST_F(MainWindowTest, APictureTooLargeToShowSaysSoOnTheInformationLine) {
    StartOnPicture(JpegClaiming(30000, 30000, false));
    EXPECT_EQ(PatternShown, False);
    EXPECT_EQ(Pattern.OriginFamily, FamilyPcStitch);
    ASSERT_FALSE(ComposeInfoLineFields().empty());
    EXPECT_EQ(ComposeInfoLineFields().back(), "its picture is too large to show");
    Window.reset();
    StartOnPicture(JpegClaiming(16, 16, false));
    EXPECT_EQ(PatternShown, True);
    EXPECT_EQ(InfoLineText().find("its picture"), std::string::npos);
}

// What the decoder holds counts against the image library's limit, here 1 MiB: a
// JPEG picture of several scans keeps 128 bytes for each 8 x 8 block of every
// component; other pictures are decoded whole, and a picture not in 32-bit pixels
// is converted for scaling (palette and grey pictures hold 6 bytes a pixel, 16-bit
// ones 8 or more, 8-bit colour 4); an icon's PNG image counts at its own size.
// Each picture here is within the limit at four bytes a pixel.
TEST_F(MainWindowTest, PictureWhoseDecoderWouldHoldTooMuchShowsTheErrorPanel) {
    namespace pw = picturewriter;
    struct Limit {
        Limit() { QImageReader::setAllocationLimit(1); }
        ~Limit() { QImageReader::setAllocationLimit(128); }
    } limit;
    auto jpeg = [](int side, int components, bool progressive, int inFirstScan = 0) {
        return WrittenJpeg(side, side, components, progressive, inFirstScan);
    };
    const struct {
        const char* What;
        std::string Picture;
        int Side;
        bool Shown;
    } cases[] = {
        {"progressive CMYK, 45 x 45 blocks", jpeg(360, 4, true), 360, true},
        {"progressive CMYK, 46 x 46 blocks", jpeg(368, 4, true), 368, false},
        {"progressive, three components", jpeg(420, 3, true), 420, false},
        {"CMYK in one scan", jpeg(368, 4, false), 368, true},
        {"a first scan of one component of three", jpeg(420, 3, false, 1), 420, false},
        {"palette PNG", pw::Png(410, 410, 8, 3), 410, true},
        {"larger palette PNG", pw::Png(430, 430, 8, 3), 430, false},
        {"grey PNG", pw::Png(430, 430, 8, 0), 430, false},
        {"16-bit colour PNG", pw::Png(360, 360, 16, 2), 360, true},
        {"larger 16-bit colour PNG", pw::Png(368, 368, 16, 2), 368, false},
        {"8-bit colour PNG", pw::Png(510, 510, 8, 2), 510, true},
        {"palette bitmap", pw::Rle8Bitmap(410, 410), 410, true},
        {"larger palette bitmap", pw::Rle8Bitmap(430, 430), 430, false},
        {"an icon holding the larger palette PNG", pw::Icon(pw::Png(430, 430, 8, 3)), 32, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MainWindow& w = StartOnPicture(c.Picture);
        EXPECT_EQ(PatternShown, c.Shown ? True : False);
        EXPECT_EQ(w.PreviewPicture->size(), PicturePreview(c.Side, c.Side, c.Shown));
        Window.reset();
    }
}

// Each scan of a JPEG picture goes through every block of its components, however few
// bytes it holds: a picture of more blocks in all than the bound (16 Mi: 32 passes over
// the 0.5 Mi blocks of 8192 x 4096 pixels in one component) is not decoded and shows
// the error panel, whether it holds a thousand empty scans of 10 bytes or 80,000, and
// whatever segment of no length comes before them. An arithmetic-coded scan counts its
// blocks at their cost, 30 times, and each byte of its data as 16 blocks: 8192 x 4096
// in one such scan reach the bound with 32 KiB of data.
TEST_F(MainWindowTest, PictureWhoseScansGoThroughTooManyBlocksShowsTheErrorPanel) {
    auto grey = [](int width, int height, int emptyScans) {
        return WrittenJpeg(width, height, 1, true, 0, emptyScans);
    };
    auto greyAfter = [](const std::string& opening, bool afterFirstScan, bool arithmetic, int emptyScans) {
        picturewriter::JpegPicture p;
        p.Width = p.Height = 5792;
        p.Components = {picturewriter::Sampling{}};
        p.Progressive = true;
        p.Arithmetic = arithmetic;
        (afterFirstScan ? p.AfterFirstScan : p.BeforeFrame) = opening;
        p.EmptyScans = emptyScans;
        p.Refinement = arithmetic ? 0x10 : 0;
        return picturewriter::Jpeg(p);
    };
    auto arithmeticOfData = [](int bytes) {
        picturewriter::JpegPicture p;
        p.Width = 8192;
        p.Height = 4096;
        p.Components = {picturewriter::Sampling{}};
        p.Arithmetic = true;
        p.ArithmeticData = bytes;
        return picturewriter::Jpeg(p);
    };
    const std::string emptyComment("\xFF\xFE\x00\x00", 4);
    const struct {
        const char* What;
        std::string Picture;
        int Width, Height;
        bool Shown;
    } cases[] = {
        {"8192 x 4096 in 30 empty scans after its first: 16 Mi blocks", grey(8192, 4096, 30), 8192, 4096, true},
        {"in 31", grey(8192, 4096, 31), 8192, 4096, false},
        {"5792 x 5792 in 1000", grey(5792, 5792, 1000), 5792, 5792, false},
        {"5792 x 5792 in 20,000", grey(5792, 5792, 20000), 5792, 5792, false},
        {"1000 x 1000 in 80,000", grey(1000, 1000, 80000), 1000, 1000, false},
        {"5792 x 5792 in 1000 after a comment of length 0", greyAfter(emptyComment, false, false, 1000), 5792,
         5792, false},
        {"the comment after the first scan", greyAfter(emptyComment, true, false, 1000), 5792, 5792, false},
        {"arithmetic-coded 5792 x 5792 in 30 empty refinement scans", greyAfter("", false, true, 30), 5792, 5792,
         false},
        {"in 2", greyAfter("", false, true, 2), 5792, 5792, false},
        {"in its DC scan alone", greyAfter("", false, true, 0), 5792, 5792, true},
        {"arithmetic-coded 8192 x 4096 in one scan of 32 KiB", arithmeticOfData(32 * 1024), 8192, 4096, true},
        {"of a byte more", arithmeticOfData(32 * 1024 + 1), 8192, 4096, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MainWindow& w = StartOnPicture(c.Picture);
        EXPECT_EQ(PatternShown, c.Shown ? True : False);
        EXPECT_EQ(w.PreviewPicture->size(), PicturePreview(c.Width, c.Height, c.Shown));
        Window.reset();
    }
}

// The pixels of an image that differ from the background colour.
int InkPixels(const QImage& image, QColor background) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += image.pixelColor(x, y) != background;
    return ink;
}

// The accents of capitals rise above the font's ascent, and a "j" reaches left of its
// start: the information line shows them whole, every pixel that its text paints where
// nothing clips it.
TEST_F(MainWindowTest, InformationLineShowsEveryGlyphWhole) {
    AddDesignReader(1000, 500);
    const std::string name = "j\xC3\x89\xC3\x85\xC3\x9C\xC3\x96 \xC5\xB8.dst";  // jÉÅÜÖ Ÿ.dst
    std::ofstream(Base + "/" + name) << "x";
    MainWindow& w = Start(Base + "/" + name);
    ASSERT_FALSE(w.HasEnded());
    QLabel* info = w.InfoLineLabel;
    ASSERT_TRUE(info->text().startsWith(QString::fromStdString(name))) << info->text().toStdString();
    const QMargins margins = info->contentsMargins();
    EXPECT_GT(margins.top(), 0) << "the accents rise above the ascent";
    EXPECT_EQ(info->width(),
              Px(ContentPreviewSize(1000, 500, CellSize).Width - 105) + margins.left() + margins.right());

    const QImage shown = info->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    const QColor background = info->palette().color(info->backgroundRole());
    QImage whole(shown.size() + QSize(80, 80) * ratio, QImage::Format_ARGB32_Premultiplied);
    whole.setDevicePixelRatio(ratio);
    whole.fill(background);
    QPainter painter(&whole);
    painter.setFont(info->font());
    painter.setPen(info->palette().color(info->foregroundRole()));
    painter.drawText(info->contentsRect().translated(40, 40), Qt::AlignLeft | Qt::AlignTop, info->text());
    painter.end();
    const int ink = InkPixels(whole, background);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(InkPixels(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), background), ink);
}

// A file that cannot be read at all shows the error panel, and its information line
// says why in place of the unknown format.
TEST_F(MainWindowTest, InformationLineSaysWhyAFileCannotBeRead) {
    std::ofstream(Base + "/empty.dst");
    ASSERT_EQ(::mkfifo((Base + "/pipe.dst").c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {{"nope.dst", "nope.dst - No such file or directory"},
                                                         {"empty.dst", "empty.dst - Empty file"},
                                                         {"pipe.dst", "pipe.dst - Not a regular file"}};
    for (const auto& [name, line] : cases) {
        SCOPED_TRACE(name);
        MainWindow& w = Start(Base + "/" + name);
        EXPECT_FALSE(w.HasEnded());
        EXPECT_EQ(PatternShown, False);
        EXPECT_EQ(w.PreviewPicture->size(), QSize(Px(ErrorPanelSize().Width), Px(ErrorPanelSize().Height)));
        EXPECT_EQ(w.InfoLineLabel->text().toStdString(), line);
        Window.reset();
    }
}

TEST_F(MainWindowTest, PathThatIsNotViewableEndsAtOnceSayingWhy) {
    fs::create_directories(Base + "/x.dst");  // a folder, whatever its name
    for (const std::string& path : {std::string(), std::string("/x/readme.doc"), Base, Base + "/x.dst"}) {
        MainWindow& w = Start(path);
        EXPECT_TRUE(w.HasEnded()) << path;
        EXPECT_EQ(w.ExitStatus(), CommandLineRefusedStatus) << path;
        EXPECT_FALSE(w.RefusalLine().empty());
        EXPECT_EQ(w.RefusalLine(), CommandLineRefusal(path));
        EXPECT_FALSE(fs::exists(RunTempFolder));
        EXPECT_TRUE(fs::exists(SettingsFile));
        Window.reset();
    }
    // A viewable path ends normally.
    MainWindow& w = Start(Base + "/a.dst");
    w.QuitViewer();
    EXPECT_EQ(w.ExitStatus(), 0);
    EXPECT_EQ(w.RefusalLine(), "");
}

// The program itself answers its command line before it needs a display: with
// none (no platform, no X11 or Wayland display named), with one that is not
// there, and with one.
TEST_F(MainWindowTest, ProgramAnswersItsCommandLineWithOrWithoutADisplay) {
    const std::string sample = std::string(KQV_FIXTURES) + "/../../samples/sample.dst";
    const QString sampleArg = QString::fromStdString(sample);
    fs::create_directories(Base + "/folder.dst");
    const std::string tryHelp = "Try 'KorvalentaQV --help' for more information.\n";
    struct Case {
        QStringList Args;
        int Status;
        std::string Out, Err;  // whole output; an Err ending in "*" is a start only
        bool NeedsNoDisplay;   // a window would open where there is a display
    };
    const std::vector<Case> cases = {
        // A folder, whatever its name; options as GNU programs take them.
        {{QString::fromStdString(Base + "/folder.dst")},
         CommandLineRefusedStatus,
         "",
         "KorvalentaQV: " + Base + "/folder.dst: is a folder, not a pattern file\n",
         false},
        {{"--foo"}, CommandLineRefusedStatus, "", "KorvalentaQV: unrecognized option '--foo'\n" + tryHelp, false},
        {{"-x", sampleArg},
         CommandLineRefusedStatus,
         "",
         "KorvalentaQV: unrecognized option '-x'\n" + tryHelp,
         false},
        {{sampleArg, "-style"},
         CommandLineRefusedStatus,
         "",
         "KorvalentaQV: option '-style' requires an argument\n" + tryHelp,
         false},
        {{"--", "--help"},
         CommandLineRefusedStatus,
         "",
         "KorvalentaQV: --help: not a kind of file the viewer shows\n",
         false},
        {{sampleArg, sampleArg},
         CommandLineRefusedStatus,
         "",
         "KorvalentaQV: extra operand '" + sample + "'\n" + tryHelp,
         false},
        {{sampleArg, "--version"},
         0,
         "Korvalenta Vivaz Duru version " + FormatVersion(ProgramVersionNumber) + "\n",
         "",
         false},
        // The window system's own options are known without a display too.
        {{"-style", "fusion", sampleArg}, 1, "", "KorvalentaQV: cannot connect to the display\n", true},
        {{"--reverse", "-stylesheet=none.qss", "--", sampleArg},
         1,
         "",
         "KorvalentaQV: cannot connect to the display\n",
         true},
        {{}, CommandLineRefusedStatus, "", "KorvalentaQV: no file given (" + UsageLine() + ")\n", false},
        {{"/x/readme.doc"}, CommandLineRefusedStatus, "", "KorvalentaQV: /x/readme.doc: *", false},
        {{QString::fromStdString(Base)},
         CommandLineRefusedStatus,
         "",
         "KorvalentaQV: " + Base + ": is a folder*",
         false},
        {{"--help"}, 0, "usage: KorvalentaQV FILE | --help | --version\n", "", false},
        {{"--version"},
         0,
         "Korvalenta Vivaz Duru version " + FormatVersion(ProgramVersionNumber) + "\n",
         "",
         false},
        {{QString::fromStdString(sample)}, 1, "", "KorvalentaQV: cannot connect to the display\n", true},
    };
    QProcessEnvironment noDisplay = ProgramEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) noDisplay.remove(name);
    // An X11 display named but not there: the window system itself fails to start.
    QProcessEnvironment deadDisplay = noDisplay;
    deadDisplay.insert("DISPLAY", ":9999");
    const std::pair<const char*, QProcessEnvironment> environments[] = {{"no display", noDisplay},
                                                                        {"a display that is not there",
                                                                         deadDisplay},
                                                                        {"offscreen", ProgramEnvironment()}};
    for (const auto& [where, environment] : environments) {
        const bool display = std::string(where) == "offscreen";
        for (const Case& c : cases) {
            if (display && c.NeedsNoDisplay) continue;
            SCOPED_TRACE(where + (": " + c.Args.join(' ').toStdString()));
            QProcess run;
            run.setProcessEnvironment(environment);
            run.start(ProgramPath(), c.Args);
            ASSERT_TRUE(run.waitForFinished(30000));
            EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(run.exitCode(), c.Status);
            EXPECT_EQ(run.readAllStandardOutput().toStdString(), c.Out);
            const std::string err = run.readAllStandardError().toStdString();
            if (!c.Err.empty() && c.Err.back() == '*') {
                EXPECT_EQ(err.substr(0, c.Err.size() - 1), c.Err.substr(0, c.Err.size() - 1));
                EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
                EXPECT_EQ(err.back(), '\n');
            } else {
                EXPECT_EQ(err, c.Err);
            }
        }
    }
}

// The program itself on the names a shell or a file manager hands over: the design
// is drawn from the exact path; a file it cannot open, or that its reader refuses, is
// named on standard error, and the window stays with its error panel.
TEST_F(MainWindowTest, ProgramOpensTheFileItsCommandLineNames) {
    const std::string sample = std::string(KQV_FIXTURES) + "/../../samples/sample.dst";
    const std::string designs = Base + "/designs";
    fs::create_directories(designs);
    for (const char* name : {"quote\"s.dst", "two  blanks.dst", "my design.dst", "locked.dst", "-odd-name.dst"})
        fs::copy_file(sample, designs + "/" + name);
    std::ofstream(designs + "/empty.dst");
    std::ofstream(designs + "/refused.pvf") << "no viewer file at all, but long";
    pvfwriter::ViewerFile large;
    large.Picture = JpegClaiming(30000, 30000, false);
    std::ofstream(designs + "/large.pvf", std::ios::binary) << pvfwriter::PvfFile(large);
    ASSERT_EQ(::mkfifo((designs + "/pipe.dst").c_str(), 0600), 0);
    fs::permissions(designs + "/locked.dst", fs::perms::none);
    const bool root = ::geteuid() == 0;
    struct Case {
        QStringList Args;
        bool Drawn;
        std::string Error;  // the line on standard error, without its line feed
    };
    const QString d = QString::fromStdString(designs);
    const std::vector<Case> cases = {
        {{d + "/quote\"s.dst"}, true, ""},
        {{d + "/two  blanks.dst"}, true, ""},
        {{d + "/my", "design.dst"}, true, ""},
        // The window system takes its own options off the command line first.
        {{"-style", "fusion", d + "/my design.dst"}, true, ""},
        // After "--" a name that starts with "-" is a name (run in the designs folder).
        {{"--", "-odd-name.dst"}, true, ""},
        {{d + "/quotes.dst"},
         false,
         "KorvalentaQV: cannot open " + designs + "/quotes.dst: No such file or directory"},
        // Root may read a file of mode 000 (the reason itself is tested as another user).
        {{d + "/locked.dst"},
         root,
         root ? "" : "KorvalentaQV: cannot open " + designs + "/locked.dst: Permission denied"},
        {{d + "/pipe.dst"}, false, "KorvalentaQV: cannot open " + designs + "/pipe.dst: Not a regular file"},
        {{d + "/empty.dst"}, false, "KorvalentaQV: " + designs + "/empty.dst: Empty file"},
        // A file its reader refuses says why.
        {{d + "/refused.pvf"}, false, "KorvalentaQV: cannot read " + designs + "/refused.pvf: no PVF pattern"},
        // A file read whose picture is too large to show says so.
        {{d + "/large.pvf"},
         false,
         "KorvalentaQV: cannot show " + designs + "/large.pvf: its picture is too large to show"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Args.join(" | ").toStdString());
        // Each run has a runtime folder of its own: a viewer ended by a signal
        // leaves its run folder behind.
        const std::string runtime = Base + "/run" + std::to_string(i);
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        auto drawn = [&] {
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(runtime + "/KorvalentaQV", ec))
                if (fs::exists(entry.path() / "Prv2.bmp")) return true;
            return false;
        };
        QProcessEnvironment env = ProgramEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
        QProcess run;
        run.setProcessEnvironment(env);
        run.setWorkingDirectory(d);
        run.start(ProgramPath(), c.Args);
        ASSERT_TRUE(run.waitForStarted(30000));
        // Drawn, or the error line read and the window given time to show the panel.
        QString err;
        for (int wait = 0; wait < 300 && run.state() == QProcess::Running && !drawn(); ++wait) {
            run.waitForReadyRead(100);
            err += QString::fromLocal8Bit(run.readAllStandardError());
            if (!c.Drawn && err.contains("KorvalentaQV: ")) {
                QTest::qWait(500);
                break;
            }
        }
        EXPECT_EQ(run.state(), QProcess::Running);
        EXPECT_EQ(drawn(), c.Drawn);
        run.terminate();
        ASSERT_TRUE(run.waitForFinished(30000));
        err += QString::fromLocal8Bit(run.readAllStandardError());
        // The viewer's own lines (the platform may add notes of its own).
        std::string own;
        for (const QString& line : err.split('\n'))
            if (line.startsWith("KorvalentaQV: ")) own += line.toStdString() + "\n";
        EXPECT_EQ(own, c.Error.empty() ? "" : c.Error + "\n");
    }
}

// The program itself at a desktop scale of 200 %: the stored drawing of a chart
// with grid, a design and a quilting path has about twice the pixels each way that
// it has at 100 %, and no colour that the drawing at 100 % lacks (nothing smoothed).
TEST_F(MainWindowTest, ProgramDrawsThePreviewAtDevicePixels) {
    fs::create_directories(Base + "/home/.config/KorvalentaQV");
    std::ofstream(Base + "/home/.config/KorvalentaQV/KorvalentaQV.cfg") << "[Korvalenta Vivaz Duru]\nGridSize=1\n";
    const auto drawing = [this](const std::string& file, const char* scale) {
        const std::string runtime = Base + "/run-" + scale + "-" + fs::path(file).extension().string().substr(1);
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        QProcessEnvironment env = ProgramEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
        env.insert("QT_SCALE_FACTOR", scale);
        QProcess run;
        run.setProcessEnvironment(env);
        run.start(ProgramPath(), {QString::fromStdString(file)});
        std::string stored;
        for (int wait = 0; wait < 300 && stored.empty() && run.state() != QProcess::NotRunning; ++wait) {
            QTest::qWait(100);
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(runtime + "/KorvalentaQV", ec))
                if (fs::exists(entry.path() / "Prv2.bmp")) stored = (entry.path() / "Prv2.bmp").string();
        }
        // Read once the viewer has shown the preview, so that the file is complete.
        QTest::qWait(500);
        QImage image(QString::fromStdString(stored));
        run.terminate();
        run.waitForFinished(30000);
        return image;
    };
    const std::string samples = std::string(KQV_FIXTURES) + "/../../samples";
    for (const std::string& file : {std::string(KQV_FIXTURES) + "/sample-chart.uxs", samples + "/sample.dst",
                                    std::string(KQV_FIXTURES) + "/sample-path.hqf"}) {
        SCOPED_TRACE(file);
        const QImage single = drawing(file, "1"), twice = drawing(file, "2");
        ASSERT_FALSE(single.isNull());
        ASSERT_FALSE(twice.isNull());
        // Within the little that the menu bar's height, measured in logical pixels at
        // each scale, takes from the preview area.
        EXPECT_NEAR(twice.width(), 2 * single.width(), 2 + single.width() / 50);
        EXPECT_NEAR(twice.height(), 2 * single.height(), 2 + single.height() / 50);
        QSet<QRgb> colours;
        for (int y = 0; y < single.height(); ++y)
            for (int x = 0; x < single.width(); ++x) colours.insert(single.pixel(x, y));
        int foreign = 0;
        for (int y = 0; y < twice.height(); ++y)
            for (int x = 0; x < twice.width(); ++x) foreign += colours.contains(twice.pixel(x, y)) ? 0 : 1;
        EXPECT_EQ(foreign, 0);
    }
}

TEST_F(MainWindowTest, NarrowDesignGetsAReadableWindowWithThePreviewCentred) {
    // A satin column 3.6 by 90 mm.
    AddDesignReader(36, 900);
    MainWindow& w = Start(Base + "/satin.dst");
    ASSERT_EQ(PatternShown, True);
    const int previewWidth = Px(ContentPreviewSize(36, 900, CellSize).Width);
    EXPECT_EQ(w.PreviewPicture->width(), previewWidth);
    ASSERT_LT(previewWidth, 60);

    // The menu keeps its title in one row, the information line has room for a
    // readable line, and the preview sits in the middle.
    const int lineWidth = QFontMetrics(w.font()).averageCharWidth() * ReadableInfoLineChars;
    EXPECT_GE(w.width(), w.menuBar()->sizeHint().width());
    EXPECT_GE(w.InfoLineLabel->width(), lineWidth);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.menuBar()->height(), w.menuBar()->sizeHint().height());
    EXPECT_NEAR(w.PreviewPicture->x() * 2 + w.PreviewPicture->width(), w.width(), 1);
    EXPECT_LE(w.InfoLineLabel->height(), 3 * QFontMetrics(w.InfoLineLabel->font()).lineSpacing());
    EXPECT_EQ(w.height(),
              w.menuBar()->sizeHint().height() + w.PreviewPicture->height() + w.InfoLineLabel->height() + 3);
}

// File names are the system's (UTF-8); the texts of pattern and language files are
// Windows-1252.
TEST_F(MainWindowTest, FileNamesInAnyScriptBesideWindows1252Texts) {
    AddDesignReader(100, 50, [] { Pattern.Title = "M\xFCller \x80"; });  // "Müller €" in Windows-1252
    for (const char* name :
         {"\xC3\xA4 b.dst",
          "\xC5\x98\xC3\xA1"
          "dek \xC4\x8D.1.dst",
          "\xE5\x88\xBA\xE7\xB9\x8D\xE3\x81\xAE\xE5\x9B\xB3\xE6\xA1\x88.dst", "<b>bold &amp; plain.dst"}) {
        MainWindow& w = Start(Base + "/" + name);
        const QString shown = w.InfoLineLabel->text();
        const QString fileName = QString::fromUtf8(name);
        EXPECT_TRUE(shown.startsWith(fileName + " - ")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(" - \xC2\xABM\xC3\xBCller \xE2\x82\xAC\xC2\xBB")))
            << shown.toStdString();
        EXPECT_EQ(w.InfoLineLabel->textFormat(), Qt::PlainText);
        Window.reset();
    }
}

// A language file is chosen by the name the menu lists: a name in another script,
// an extension in upper case.
TEST_F(MainWindowTest, LanguageChosenFromTheMenuIsLoaded) {
    struct Case {
        std::string Name, FileName, Options;
    };
    const std::string czech =
        "\xC4\x8C"
        "e\xC5\xA1"
        "tina";  // "Čeština"
    const Case cases[] = {
        {czech, czech + ".lng", "&Volby"},
        {"Deutsch", "Deutsch.LNG", "&Optionen"},
    };
    for (const Case& c : cases) {
        std::ofstream(Base + "/prog/Languages/" + c.FileName) << "1000\n" << c.Options << "\n";
        MainWindow& w = Start(Base + "/a.dst");
        QAction* entry = nullptr;
        for (QAction* language : w.LanguageEntries)
            if (language->text() == QString::fromUtf8(c.Name.c_str())) entry = language;
        ASSERT_NE(entry, nullptr) << c.FileName;
        entry->trigger();
        EXPECT_EQ(CurrentLanguage, c.Name);
        EXPECT_TRUE(entry->isChecked());
        EXPECT_EQ(w.OptionsMenu->title().toStdString(), c.Options);
        EXPECT_EQ(LanguageFileMissing, False);
        Window.reset();
    }
}

TEST_F(MainWindowTest, QuitEmptiesAndRemovesTheRunFolder) {
    MainWindow& w = Start(Base + "/a.dst");
    const std::string run = RunTempFolder;
    ASSERT_TRUE(fs::is_directory(run));
    std::ofstream(run + "/Prv2.bmp") << "x";
    w.close();
    EXPECT_TRUE(w.HasEnded());
    EXPECT_FALSE(fs::exists(run));
    EXPECT_FALSE(w.TickTimer->isActive());
}

TEST_F(MainWindowTest, CommandsDuringAReadWaitForItsEnd) {
    // Esc and a close request during the read: the read finishes, then the viewer quits.
    bool endedDuringRead = true;
    AddReader("DST", FamilyEmbroidery, [this, &endedDuringRead] {
        QTest::keyClick(Window.get(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        endedDuringRead = Window->HasEnded();
        Pattern.IsEmbroidery = True;
        Pattern.PatternWidth = 5;
        Pattern.PatternHeight = 5;
    });
    MainWindow& w = Start(Base + "/a.dst");
    EXPECT_FALSE(endedDuringRead);
    EXPECT_TRUE(w.HasEnded());
    Window.reset();

    bool closedDuringRead = true;
    FormatTable().erase(FormatTable().begin());
    AddReader("DST", FamilyEmbroidery, [this, &closedDuringRead] {
        QCloseEvent close;
        QCoreApplication::sendEvent(Window.get(), &close);
        closedDuringRead = Window->HasEnded();
    });
    MainWindow& second = Start(Base + "/b.dst");
    EXPECT_FALSE(closedDuringRead);
    EXPECT_TRUE(second.HasEnded());
}

TEST_F(MainWindowTest, LanguageMenuListsTheFilesSortedAndChecksTheCurrentOne) {
    std::ofstream(Base + "/prog/Languages/Zulu.lng") << "2005\nx\n";
    std::ofstream(Base + "/prog/Languages/Deutsch.lng") << "2005\ny\n";
    MainWindow& w = Start(Base + "/a.dst");
    ASSERT_GE(LanguageCount, 3);
    std::vector<std::string> captions;
    for (int i = 0; i < LanguageCount; ++i) captions.push_back(w.LanguageEntries[i]->text().toStdString());
    EXPECT_TRUE(std::is_sorted(captions.begin(), captions.end()));
    for (int i = 0; i < LanguageCount; ++i)
        EXPECT_EQ(w.LanguageEntries[i]->isChecked(), captions[i] == CurrentLanguage) << captions[i];
}

TEST_F(MainWindowTest, ThemeCaptionsAndColoursByTag) {
    MainWindow& w = Start(Base + "/a.dst");
    QWidget form;
    auto* plain = new QLabel("designed", &form);
    auto* greyed = new QLabel("designed", &form);
    auto* keepPlus = new QLabel("designed", &form);
    auto* keepStar = new QLabel("designed", &form);
    SetTag(plain, "2005");
    SetTag(greyed, "2005*");
    SetTag(keepPlus, "+");
    SetTag(keepStar, "*");
    ApplyThemeToForm(&form);
    const QString text = QString::fromLatin1(GetLangText(0x2005).c_str());
    EXPECT_EQ(plain->text(), text);
    EXPECT_EQ(greyed->text(), text);
    EXPECT_EQ(keepPlus->text(), "designed");
    EXPECT_EQ(GetTag(keepPlus), "");
    EXPECT_EQ(keepStar->text(), "designed");
    const auto colourOf = [](QLabel* l) {
        const QColor c = l->palette().color(QPalette::WindowText);
        return static_cast<Long>(c.red() | (c.green() << 8) | (c.blue() << 16));
    };
    EXPECT_EQ(colourOf(plain), GetThemeTextColour());
    EXPECT_EQ(colourOf(greyed), GetThemeGreyColour());

    // The window's own menu took its captions from the language file too, with
    // the access key the file marks ("&Options": Alt+O).
    EXPECT_EQ(w.OptionsMenu->title(), "&Options");
    EXPECT_EQ(GetLangText(0x1000), "Options");

    QWidget sized;
    sized.resize(400, 300);
    EXPECT_EQ(GetClientWidth(&sized, false), 401);
    EXPECT_EQ(GetClientWidth(&sized, true), 6015);
    EXPECT_EQ(GetClientHeight(&sized, true), 4515);
}

// On X11 with a window manager (tests/viewer/under-window-manager.sh runs this on
// Xvfb with openbox); skipped elsewhere. The frame arrives after the window is
// shown; the window is fitted to it once and then never moves of itself.
TEST_F(MainWindowTest, UnderAWindowManagerTheWindowKeepsItsPlace) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs X11 with a window manager";
    // Twenty designs in the folder, wide and narrow by turns.
    AddDesignReader(900, 900, [] {
        if (CurrentFile.find("narrow") != std::string::npos) Pattern.PatternWidth = 36;
    });
    fs::create_directories(Base + "/designs");
    for (int i = 10; i < 30; ++i)
        std::ofstream(Base + "/designs/" + std::to_string(i) + (i % 2 ? "narrow" : "wide") + ".dst") << "x";
    MainWindow& w = Start(Base + "/designs/10wide.dst");
    w.show();
    // A busy machine can take seconds to map the first window and frame it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&w] { return MeasuredFrame(w) != QMargins(); }, 30000));
    QTest::qWait(300);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint centre = w.frameGeometry().center();
    EXPECT_NEAR(centre.x(), screen.center().x(), 1);
    EXPECT_NEAR(centre.y(), screen.center().y(), 1);
    EXPECT_EQ(BorderWidth, TwipsPerPixelX * static_cast<Single>(w.frameGeometry().width() - w.width()));

    for (int step = 0; step < 20; ++step) {
        w.KeyDown(Qt::Key_Down, Qt::NoModifier);
        QTest::qWait(150);
        EXPECT_NEAR(w.frameGeometry().center().x(), centre.x(), 1) << step;
        EXPECT_NEAR(w.frameGeometry().center().y(), centre.y(), 1) << step;
    }
    w.close();
}

TEST(OriginIconTest, SpriteShowsThePreviewAroundIt) {
    QImage background(32, 32, QImage::Format_RGB32);
    background.fill(QColor(10, 20, 30));
    for (int n = 1; n <= OriginSpriteCount; ++n) {
        const QImage icon = LayOriginSprite(background, n);
        EXPECT_EQ(icon.pixel(0, 0), background.pixel(0, 0)) << n;  // transparent corner
        EXPECT_NE(icon.pixel(16, 16), background.pixel(16, 16)) << n;
    }
    EXPECT_EQ(LayOriginSprite(background, 0), background);
    EXPECT_EQ(OriginSpriteMasks().size(), QSize(32 * 14, 32));
    EXPECT_EQ(OriginSpriteImages().size(), QSize(32 * 14, 32));
}

// At ratio 2 the box under the icon has 64 x 64 device pixels: each sprite pixel
// covers a block of 2 x 2 of them, the same as the sprite at ratio 1.
TEST(OriginIconTest, SpriteAtRatioTwoTakesEachPixelAsABlock) {
    QImage single(32, 32, QImage::Format_RGB32), twice(64, 64, QImage::Format_RGB32);
    single.fill(QColor(10, 20, 30));
    twice.fill(QColor(10, 20, 30));
    for (int n = 1; n <= OriginSpriteCount; ++n) {
        SCOPED_TRACE(n);
        const QImage small = LayOriginSprite(single, n), large = LayOriginSprite(twice, n);
        ASSERT_EQ(large.size(), QSize(64, 64));
        int differing = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) differing += large.pixel(x, y) != small.pixel(x / 2, y / 2);
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
