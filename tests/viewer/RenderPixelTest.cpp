// The renderer, grid and frame on the real image surface.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "model/PatternModel.h"
#include "platform/qt/QtDrawSurface.h"
#include "TestFormatRows.h"
#include "render/ColourMaths.h"
#include "render/GridFrame.h"
#include "render/Preview.h"
#include "services/AppPaths.h"
#include "services/Settings.h"
#include "readers/FormatTable.h"
#include "viewer/shell/ShellState.h"

namespace {

int32_t At(QtDrawSurface& s, int x, int y) { return FromQColor(QColor(s.Image().pixel(x, y))); }

class RenderPixels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        SavedRunFolder = RunTempFolder;
        RunTempFolder = Dir.path().toStdString();
        PreviewCacheFiles[1] = RunTempFolder + "/Prv1.bmp";
        PreviewCacheFiles[2] = RunTempFolder + "/Prv2.bmp";
        ResetPatternModel(Pattern);
        ThreeDLevel[0] = 0;
        WideBackstitches[0] = 0;
        GridSpacing[0] = 0;
        // A 3 x 2 chart at 150 twips (10 pixels) a cell: red, green, a half stitch.
        Pattern.PatternWidth = 3;
        Pattern.PatternHeight = 2;
        Pattern.Grid.Redim(3, 2);
        Pattern.ColourCount = 2;
        Pattern.Palette[1].Rgb[1] = 0x0000FF;
        Pattern.Palette[2].Rgb[1] = 0x00FF00;
        Fill(1, 1, 1, 1, 1, 1);
        Fill(2, 1, 2, 2, 2, 2);
        Fill(3, 2, 1, 0, 0, 1);
        ComputePaletteDisplayColours(Pattern);
        Surface.Resize(3 * 150 + 303, 2 * 150 + 303);
        Surface.Clear(Pattern.Palette[0].DisplayColours[1]);
    }
    void TearDown() override {
        RunTempFolder = SavedRunFolder;
        ResetPatternModel(Pattern);
        GridSpacing[0] = 0;
    }
    static void Fill(int x, int y, Byte tl, Byte tr, Byte bl, Byte br) {
        GridCell& c = Pattern.Grid(x, y);
        c.Quarter[0] = tl;
        c.Quarter[1] = tr;
        c.Quarter[2] = bl;
        c.Quarter[3] = br;
    }
    QTemporaryDir Dir;
    std::string SavedRunFolder;
    QtDrawSurface Surface{15, 15};
};

}  // namespace

TEST_F(RenderPixels, CellsTileOnTheirPixelsOverTheFabric) {
    RenderPatternPreview(Surface, Pattern, 150, 144, 144);
    // Cell (1, 1) covers pixels 10 to 19 (144 twips is pixel 9.6, rounded to 10).
    EXPECT_EQ(At(Surface, 10, 10), 0x0000FF);
    EXPECT_EQ(At(Surface, 19, 19), 0x0000FF);
    EXPECT_EQ(At(Surface, 20, 10), 0x00FF00);
    EXPECT_EQ(At(Surface, 9, 10), 0xFFFFFF);
    // The half stitch in cell (3, 2): TL and BR squares red, the rest fabric.
    EXPECT_EQ(At(Surface, 31, 21), 0x0000FF);
    EXPECT_EQ(At(Surface, 38, 28), 0x0000FF);
    EXPECT_EQ(At(Surface, 38, 21), 0xFFFFFF);
    EXPECT_EQ(At(Surface, 31, 28), 0xFFFFFF);
    // An empty cell keeps the fabric.
    EXPECT_EQ(At(Surface, 25, 25), 0xFFFFFF);
}

TEST_F(RenderPixels, StoredDrawingHoldsNoGridAndTheGridRedrawsOverIt) {
    GridSpacing[0] = 1;
    RenderPatternPreview(Surface, Pattern, 150, 144, 144);
    DrawGrid(Surface, Pattern, 150, 144, 144);
    DrawSunkenFrame(Surface);
    // Grid lines on the cell edges in the fabric's two-steps-darker grey.
    EXPECT_EQ(At(Surface, 20, 15), 0xA3A3A3);
    EXPECT_EQ(At(Surface, 15, 20), 0xA3A3A3);
    // The frame's outer ring: shadow at the top left, highlight at the bottom right.
    EXPECT_EQ(At(Surface, 0, 0), Surface.SystemColour(SysColourButtonShadow));
    EXPECT_EQ(At(Surface, Surface.PixelWidth() - 1, Surface.PixelHeight() - 1),
              Surface.SystemColour(SysColourButtonHighlight));

    QtDrawSurface stored(15, 15);
    stored.LoadBitmap(PreviewCacheFiles[2]);
    EXPECT_EQ(stored.PixelWidth(), Surface.PixelWidth());
    EXPECT_EQ(At(stored, 20, 15), 0x00FF00);  // under the grid line: the cell
    EXPECT_EQ(At(stored, 0, 0), 0xFFFFFF);    // no frame
    DrawGrid(stored, Pattern, 150, 144, 144);
    EXPECT_EQ(At(stored, 20, 15), 0xA3A3A3);
}

// A plot of dots, the pen put down and lifted on each point: each dot is a stitch of no
// length, and the preview shows it as its point in the thread's colour.
TEST_F(RenderPixels, APlotOfDotsShowsEachDot) {
    const std::string path = RunTempFolder + "/dots.plt";
    const std::string plot =
        "IN;SP1;PA400,400;PD;PA400,400;PU;PA800,400;PD;PA800,400;PU;PA800,800;PD;PA800,800;PU;";
    ResetPatternModel(Pattern);
    ASSERT_TRUE(ReadWithChoice(Pattern, ReadSource::Memory(path, plot), ReaderOf("PLT")));
    ComputePaletteDisplayColours(Pattern);
    const int32_t thread = Pattern.Palette[1].DisplayColours[1];
    const int32_t fabric = Pattern.Palette[0].DisplayColours[1];
    ASSERT_NE(thread, fabric);
    // Dots 100 design units apart: 200 half-cell units of half a pixel at 15 twips a cell.
    Surface.Resize(200 * 7.5f + 303, 200 * 7.5f + 303);
    Surface.Clear(fabric);
    RenderPatternPreview(Surface, Pattern, 15, 144, 144);
    EXPECT_EQ(At(Surface, 10, 110), thread);
    EXPECT_EQ(At(Surface, 110, 110), thread);
    EXPECT_EQ(At(Surface, 110, 10), thread);
    EXPECT_EQ(At(Surface, 60, 110), fabric);  // nothing between them: a jump
    EXPECT_EQ(At(Surface, 10, 10), fabric);
}
