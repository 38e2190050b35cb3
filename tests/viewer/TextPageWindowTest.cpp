// A text file in the real window, offscreen: it is printed on an A4 page at the
// screen's resolution, saved as a bitmap and shown as a picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "ScratchSystemFolders.h"
#include "TestFormatRows.h"
#include "ByteWriter.h"
#include "model/PatternModel.h"
#include "platform/Host.h"
#include "platform/SystemFolders.h"
#include "platform/qt/QtHost.h"
#include "readers/textpage/TextPage.h"
#include "services/AppPaths.h"
#include "viewer/shell/ShellState.h"
#include "viewer/window/MainWindow.h"

namespace fs = std::filesystem;

namespace {

// The two lines end in CRLF. They also supply the ink that ExpectTextPage counts: shorter text
// could fall below its 20 dark pixels.
const char PageText[] = "Thread colours for the rose border\r\nDMC 321 red, DMC 699 green\r\n";

class TextPageWindow : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Base + "/notes");
        // fs::copy makes the Languages folder itself but not its parent, so Base/prog has to exist
        // by now.
        fs::copy(std::string(KQV_BIN_DIR) + "/Languages", Base + "/prog/Languages", fs::copy_options::recursive);
        SavedRunTemp = RunTempFolder;
        Path = Base + "/notes/colours.txt";
        bytes::WriteFile(Path, PageText);
    }
    void TearDown() override {
        // The window goes first, so none is alive while the host services and the global pattern
        // are reset. The second test never creates one, and reset() on an empty pointer does
        // nothing.
        Window.reset();
        ResetHostServices();
        ResetPatternModel(Pattern);
        RunTempFolder = SavedRunTemp;
    }

    ScratchSystemFolders Scratch;
    // Members are initialised in declaration order, so Scratch must stay above Base.
    const std::string Base = Scratch.Base;
    std::string Path, SavedRunTemp;
    std::unique_ptr<MainWindow> Window;
};

// The saved page: a bitmap of A4 proportions, white but for dark text that starts
// at the top-left margin (720 twips in from each edge).
void ExpectTextPage(const std::string& path, float twipsPerPixel) {
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), "bmp");
    const QImage page = reader.read();
    // A fatal assertion in a helper leaves only the helper; the calling test carries on.
    ASSERT_FALSE(page.isNull());
    // At 15 twips a pixel 11905 twips give 793.67, so 794 pixels; at 10 they give 1190.5, so 1191.
    EXPECT_EQ(page.width(), qRound(11905 / twipsPerPixel));
    EXPECT_NEAR(static_cast<double>(page.height()) / page.width(), 16838.0 / 11905.0, 0.005);

    const int margin = qRound(720 / twipsPerPixel);
    int darkNearMargin = 0, darkOutside = 0;
    for (int y = 0; y < margin * 2; ++y)
        for (int x = 0; x < page.width(); ++x) {
            // Only the top band, two margins high, is scanned: rows 0 to 95 at 15 twips a pixel,
            // where the margin is 48. Dark pixels in columns 47 to 191 count as text, and those
            // left of or above 47 as outside, which allows one pixel of rounding.
            if (qGray(page.pixel(x, y)) >= 100) continue;
            if (x < margin - 1 || y < margin - 1)
                ++darkOutside;
            else if (x < margin * 4)
                ++darkNearMargin;
        }
    EXPECT_GT(darkNearMargin, 20);
    EXPECT_EQ(darkOutside, 0);
}

TEST_F(TextPageWindow, ATextFileIsShownAsAPageOfText) {
    Window = std::make_unique<MainWindow>(std::vector<std::string>{"KorvalentaQV", Path});
    Window->EndProgram = [] {};
    Window->Load();
    Window->TickTimer->stop();
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));

    EXPECT_EQ(Pattern.OriginFamily, FamilyTextPage);
    EXPECT_EQ(Pattern.PictureMode, 3);
    EXPECT_EQ(PatternShown, True);
    ExpectTextPage(Pattern.PicturePath, TwipsPerPixelX);
}

TEST_F(TextPageWindow, ThePageFollowsTheScreenResolution) {
    for (float twipsPerPixel : {15.0f, 10.0f}) {
        SCOPED_TRACE(twipsPerPixel);
        RunTempFolder = Base + "/tmp";
        InstallQtPageSurface(twipsPerPixel, twipsPerPixel);
        CurrentFile = Path;
        // Each resolution starts from a reset pattern, so the page checked belongs to this pass.
        ResetPatternModel(Pattern);
        ASSERT_TRUE(ReadWithChoice(Pattern, ReadSource::File(CurrentFile), ReaderOf("TXT", 1)));
        ExpectTextPage(Pattern.PicturePath, twipsPerPixel);
    }
}

}  // namespace
