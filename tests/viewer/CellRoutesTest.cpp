// The two routes of the cell pass paint the same pixels: the pixel route that
// charts of cells smaller than a pixel take, and the cell-by-cell route.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "../core/RenderTestSupport.h"
#include "model/PatternModel.h"
#include "platform/qt/QtDrawSurface.h"
#include "render/ColourMaths.h"
#include "render/Preview.h"
#include "services/Settings.h"
#include "viewer/shell/ShellState.h"

namespace {

constexpr float Tpp = 15;  // twips per pixel

class CellRoutes : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        UseTwelveColours();
    }
    static void UseTwelveColours() {
        Pattern.ColourCount = 12;
        for (int i = 1; i <= 12; ++i) Pattern.Palette[i].Rgb[1] = static_cast<Long>(0x10305 * i * 37) & 0xFFFFFF;
        ComputePaletteDisplayColours(Pattern);
    }
    // Full cells in 12 colours in bands and blocks, with empty cells between.
    static void FillFull(int w, int h) {
        for (int y = 1; y <= h; ++y)
            for (int x = 1; x <= w; ++x) {
                const int v = (x / 3 + y / 2 + (x * y) % 5) % 13;
                for (int q = 0; q < 4; ++q) Pattern.Grid(x, y).Quarter[q] = static_cast<Byte>(v);
            }
    }
    // A surface for the chart at this cell size, with stripes already on it that
    // the empty cells must leave alone.
    static void Prepare(QtDrawSurface& s, float cell, float origin) {
        s.Resize(Pattern.PatternWidth * cell + 2 * origin + 15, Pattern.PatternHeight * cell + 2 * origin + 15);
        s.Clear(Pattern.Palette[0].DisplayColours[1]);
        for (int y = 0; y < s.PixelHeight(); y += 7) s.FillPixels(0, y, s.PixelWidth(), y + 2, 0x808080);
    }
    // Both routes on fresh surfaces; true when the pixel route took the chart.
    static bool DrawBoth(float cell, float origin, QImage& byCell, QImage& byPixel) {
        const PreviewFrame f = MakePreviewFrame(Pattern, cell, origin, origin);
        QtDrawSurface a(Tpp, Tpp), b(Tpp, Tpp);
        Prepare(a, cell, origin);
        Prepare(b, cell, origin);
        DrawCellsOneByOne(a, Pattern, f);
        const bool pixelRoute = DrawSmallFullCells(b, Pattern, f);
        if (!pixelRoute) DrawCellsOneByOne(b, Pattern, f);
        byCell = a.Image().copy();
        byPixel = b.Image().copy();
        return pixelRoute;
    }
    // The pixel route takes the chart and paints what the cells paint one by one.
    static void ExpectSamePixels(float cell, float origin) {
        QImage byCell, byPixel;
        ASSERT_TRUE(DrawBoth(cell, origin, byCell, byPixel)) << cell;
        EXPECT_TRUE(byCell == byPixel) << cell << " twips a cell from " << origin;
    }
    // Columns whose rounded right edge lies past the next column's rounded left
    // edge, so that two cells paint one pixel and the order decides.
    static int OverlappingColumns(float cell, float origin) {
        const PreviewFrame f = MakePreviewFrame(Pattern, cell, origin, origin);
        QtDrawSurface s(Tpp, Tpp);
        int n = 0;
        for (Integer c = 1; c < Pattern.PatternWidth; ++c)
            if (s.PixelX(f.CellLeft(c) + cell) > s.PixelX(f.CellLeft(static_cast<Integer>(c + 1)))) ++n;
        return n;
    }
};

}  // namespace

TEST_F(CellRoutes, FullCellsGiveTheSamePixelsAtEveryCellSize) {
    MakeChart(97, 61);
    FillFull(97, 61);
    struct Case {
        float pixels;
        float origin;
        int threeD;
        bool pixelRoute;
    };
    const Case cases[] = {
        {0.3f, 144, 0, true},  {0.5f, 144, 0, true},  {0.9f, 144, 1, true},  {0.17f, 137.3f, 0, true},
        {1.0f, 144, 0, false}, {1.5f, 144, 1, false}, {3.0f, 144, 0, false},
    };
    for (const Case& c : cases) {
        ThreeDLevel[0] = static_cast<Integer>(c.threeD);
        QImage byCell, byPixel;
        EXPECT_EQ(DrawBoth(c.pixels * Tpp, c.origin, byCell, byPixel), c.pixelRoute) << c.pixels;
        EXPECT_TRUE(byCell == byPixel) << c.pixels << " pixels a cell";
    }
}

TEST_F(CellRoutes, OddSizesAndOriginsGiveTheSamePixels) {
    MakeChart(73, 41);
    FillFull(73, 41);
    int sizes = 0;
    for (float cell = 0.7f; cell < Tpp; cell += 0.731f)
        for (float origin : {144.0f, 151.37f, 7.5f}) {
            ExpectSamePixels(cell, origin);
            ++sizes;
        }
    EXPECT_GT(sizes, 40);
}

TEST_F(CellRoutes, OverlapsOfRoundedEdgesGoToTheCellPaintedLast) {
    // Far from the picture's corner the rounded right edge of a cell may lie one
    // pixel past the rounded left edge of the next (the edges are single precision),
    // so two columns and two rows paint one pixel and the ring order decides. Find
    // such charts and compare them.
    MakeChart(120, 120);
    FillFull(120, 120);
    int checked = 0;
    for (float origin = 20000; origin < 40000 && checked < 4; origin += 997.13f)
        for (float cell = 0.5f; cell < Tpp && checked < 4; cell += 0.0731f) {
            if (OverlappingColumns(cell, origin) == 0) continue;
            ExpectSamePixels(cell, origin);
            ++checked;
        }
    EXPECT_EQ(checked, 4);
}

TEST_F(CellRoutes, PartialStitchesKeepTheCellByCellRoute) {
    // A half stitch, quarters, three-quarter stitches and small stitches among full
    // cells: the pixel route declines, and the pass draws what the cells draw.
    struct Cell {
        Byte tl, tr, bl, br, flags;
    };
    const Cell partial[] = {
        {1, 0, 0, 1, 0}, {2, 0, 0, 0, 0}, {3, 3, 3, 0, 0}, {4, 4, 4, 5, 0},
        {6, 0, 0, 7, 0}, {1, 2, 3, 4, 0}, {5, 5, 5, 5, 2}, {0, 8, 8, 0, 0},
    };
    for (const Cell& p : partial)
        for (float pixels : {0.3f, 0.5f, 0.9f, 1.0f, 1.5f, 3.0f}) {
            ResetPatternModel(Pattern);
            UseTwelveColours();
            MakeChart(40, 30);
            FillFull(40, 30);
            for (int i = 0; i < 12; ++i) {
                GridCell& g = Pattern.Grid(1 + (i * 7) % 40, 1 + (i * 5) % 30);
                g.Quarter[0] = p.tl;
                g.Quarter[1] = p.tr;
                g.Quarter[2] = p.bl;
                g.Quarter[3] = p.br;
                g.QuarterFlags = p.flags;
            }
            const PreviewFrame f = MakePreviewFrame(Pattern, pixels * Tpp, 144, 144);
            QtDrawSurface a(Tpp, Tpp), b(Tpp, Tpp);
            Prepare(a, f.CellSize, 144);
            Prepare(b, f.CellSize, 144);
            EXPECT_FALSE(DrawSmallFullCells(a, Pattern, f));
            DrawCellsOneByOne(a, Pattern, f);
            DrawCellPass(b, Pattern, f);
            EXPECT_TRUE(a.Image() == b.Image())
                << int(p.tl) << int(p.tr) << int(p.bl) << int(p.br) << " at " << pixels;
        }
}
