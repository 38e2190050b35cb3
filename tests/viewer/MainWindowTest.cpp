// The main window, offscreen: start-up, the preview composition, the error
// panel, the origin icon, the theme, and commands held back during a read.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "TestFormatRows.h"
#include "model/PatternModel.h"
#include "platform/SystemFolders.h"
#include "platform/qt/QtDrawSurface.h"
#include "services/AppPaths.h"
#include "services/Settings.h"
#include "services/c_Lang.h"
#include "viewer/window/MainWindow.h"
#include "viewer/window/OriginIcons.h"
#include "viewer/window/Theme.h"
#include "viewer/window/WindowControls.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/PreviewLayout.h"
#include "viewer/shell/ShellState.h"

namespace fs = std::filesystem;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kqv-window-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        Base = pattern;
        fs::create_directories(Base + "/prog/Languages");
        fs::create_directories(Base + "/config");
        fs::create_directories(Base + "/tmp");
        std::error_code ec;
        fs::copy(std::string(KQV_BIN_DIR) + "/Languages", Base + "/prog/Languages", ec);
        SystemFolders().ProgramFolder = [this] { return Base + "/prog"; };
        SystemFolders().AppDataFolder = [this] { return Base + "/config"; };
        SystemFolders().TempFolder = [this] { return Base + "/tmp"; };
        SystemFolders().RuntimeFolder = [] { return std::string(); };
        Pattern.LibraryFamily = 0;
    }
    void TearDown() override {
        Window.reset();
        ResetFormatTable();
        ResetSystemFolders();
        ResetPatternModel();
        fs::remove_all(Base);
    }

    // A reader for ext that runs body and gives family.
    static void AddReader(const std::string& ext, Integer family, std::function<void()> body) {
        FormatTable().insert(FormatTable().begin(),
                               TestRow(ext, TablesNone, [family, body]() -> Integer {
                                               body();
                                               return family;
                                           },
                                           false));
    }

    Main& Start(const std::string& path, std::function<void()> beforeLoad = {}) {
        Window = std::make_unique<Main>(std::vector<std::string>{"KorvalentaQV", path});
        Window->EndProgram = [] {};
        if (beforeLoad) beforeLoad();
        Window->Load();
        return *Window;
    }

    static int Px(Long twips) { return static_cast<int>(std::nearbyint(twips / TwipsPerPixelX)); }

    std::string Base;
    std::unique_ptr<Main> Window;
};

TEST_F(MainWindowTest, ChartOfKnownSizeGetsAFittedPreviewAndWindow) {
    AddReader("DST", FamilyEmbroidery, [] {
        Pattern.IsEmbroidery = True;
        Pattern.PatternWidth = 100;
        Pattern.PatternHeight = 50;
        Pattern.OriginVariant = 1;
    });
    Main& w = Start(Base + "/design.dst");
    ASSERT_FALSE(w.HasEnded());
    EXPECT_EQ(Pattern.OriginFamily, FamilyEmbroidery);
    EXPECT_EQ(PatternShown, True);
    EXPECT_EQ(TwipsPerPixelX, 15.0f);

    const Single cell = FitCellSize(100, 50, 0);
    EXPECT_FLOAT_EQ(CellSize, cell);
    const TwipSize size = ContentPreviewSize(100, 50, cell);
    EXPECT_EQ(w.cD0Prv->width(), Px(size.Width));
    EXPECT_EQ(w.cD0Prv->height(), Px(size.Height));
    EXPECT_EQ(w.cD0Prv->pos(), QPoint(0, 0));

    // The information line sits under the preview, as wide as the preview less 105 twips.
    QLabel* info = w.cD0Lbl[1];
    EXPECT_TRUE(info->isVisibleTo(&w));
    EXPECT_EQ(info->y(), w.cD0Prv->height());
    EXPECT_EQ(info->x(), 3);
    EXPECT_EQ(info->width(), Px(size.Width - 105));
    EXPECT_EQ(info->text().toStdString(), ComposeInfoLine());

    // The window is fitted to preview and line, and keeps the screen's centre.
    EXPECT_EQ(w.width(), Px(size.Width));
    EXPECT_EQ(w.height(), w.menuBar()->sizeHint().height() + w.cD0Prv->height() + info->height() + 3);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(w.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(w.frameGeometry().center().y(), screen.center().y(), 2);

    // Embroidery (not THR): sprite 13 over the corner; the timer runs, the menu is on.
    EXPECT_EQ(w.IconPicture, LayOriginSprite(w.PreviewSurface().Image().copy(6, 6, 32, 32), 13));
    EXPECT_TRUE(w.cD0Tim->isActive());
    EXPECT_TRUE(w.m_Options->isEnabled());
    EXPECT_FALSE(w.m_op[25]->isVisible());
}

TEST_F(MainWindowTest, FitPreviewKeepsTheAreaAndCentresThePreview) {
    AddReader("DST", FamilyEmbroidery, [] {
        Pattern.IsEmbroidery = True;
        Pattern.PatternWidth = 10;
        Pattern.PatternHeight = 100;
    });
    Main& w = Start(Base + "/tall.dst");
    const int fittedWidth = w.width();
    FitMode = 1;
    w.ShowPreview();
    EXPECT_GT(w.width(), fittedWidth);
    EXPECT_EQ(w.width(), Px(RoundTwips(PreviewAreaWidth)));
    EXPECT_LT(w.cD0Prv->width(), w.width() / 2);
    EXPECT_NEAR(w.cD0Prv->x() * 2 + w.cD0Prv->width(), w.width(), 1);
}

TEST_F(MainWindowTest, FailedReadShowsTheErrorPanel) {
    for (const char* path : {"/nowhere/missing.dst", "/nowhere/unknown.phd"}) {
        Main& w = Start(Base + path);
        ASSERT_FALSE(w.HasEnded()) << path;
        EXPECT_EQ(Pattern.OriginFamily, FamilyNone);
        EXPECT_EQ(PatternShown, False);
        const TwipSize size = ErrorPanelSize();
        EXPECT_EQ(w.cD0Prv->size(), QSize(Px(size.Width), Px(size.Height)));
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
        EXPECT_EQ(w.cD0Lbl[1]->y(), w.cD0Prv->height());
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
    Main& w = Start(Base + "/chart.smm");
    EXPECT_EQ(PatternShown, True);
    const Single cell = FitCellSize(200 * 15.0f, 100 * 15.0f, 0);
    const TwipSize size = ContentPreviewSize(3000, 1500, cell);
    EXPECT_EQ(w.cD0Prv->width(), Px(size.Width));
    EXPECT_EQ(qGreen(w.PreviewSurface().Image().pixel(w.cD0Prv->width() / 2, w.cD0Prv->height() / 2)), 200);

    fs::remove(picture);
    Window.reset();
    Main& again = Start(Base + "/chart.smm");
    EXPECT_EQ(PatternShown, False);
    EXPECT_EQ(again.cD0Prv->size(), QSize(Px(ErrorPanelSize().Width), Px(ErrorPanelSize().Height)));
}

TEST_F(MainWindowTest, PathThatIsNotViewableEndsAtOnce) {
    for (const char* path : {"", "/x/readme.doc"}) {
        Main& w = Start(path);
        EXPECT_TRUE(w.HasEnded()) << path;
        EXPECT_FALSE(fs::exists(RunTempFolder));
        EXPECT_TRUE(fs::exists(SettingsFile));
        Window.reset();
    }
}

TEST_F(MainWindowTest, QuitEmptiesAndRemovesTheRunFolder) {
    Main& w = Start(Base + "/a.dst");
    const std::string run = RunTempFolder;
    ASSERT_TRUE(fs::is_directory(run));
    std::ofstream(run + "/Prv2.bmp") << "x";
    w.close();
    EXPECT_TRUE(w.HasEnded());
    EXPECT_FALSE(fs::exists(run));
    EXPECT_FALSE(w.cD0Tim->isActive());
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
    Main& w = Start(Base + "/a.dst");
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
    Main& second = Start(Base + "/b.dst");
    EXPECT_FALSE(closedDuringRead);
    EXPECT_TRUE(second.HasEnded());
}

TEST_F(MainWindowTest, LanguageMenuListsTheFilesSortedAndChecksTheCurrentOne) {
    std::ofstream(Base + "/prog/Languages/Zulu.lng") << "2005\nx\n";
    std::ofstream(Base + "/prog/Languages/Deutsch.lng") << "2005\ny\n";
    Main& w = Start(Base + "/a.dst");
    ASSERT_GE(LanguageCount, 3);
    std::vector<std::string> captions;
    for (int i = 0; i < LanguageCount; ++i) captions.push_back(w.m_Lang[i]->text().toStdString());
    EXPECT_TRUE(std::is_sorted(captions.begin(), captions.end()));
    for (int i = 0; i < LanguageCount; ++i)
        EXPECT_EQ(w.m_Lang[i]->isChecked(), captions[i] == CurrentLanguage) << captions[i];
}

TEST_F(MainWindowTest, ThemeCaptionsAndColoursByTag) {
    Main& w = Start(Base + "/a.dst");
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

    // The window's own menu took its captions from the language file too.
    EXPECT_EQ(w.m_Options->title(), QString::fromLatin1(GetLangText(0x1000).c_str()));

    QWidget sized;
    sized.resize(400, 300);
    EXPECT_EQ(GetClientWidth(&sized, false), 401);
    EXPECT_EQ(GetClientWidth(&sized, true), 6015);
    EXPECT_EQ(GetClientHeight(&sized, true), 4515);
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

}  // namespace
