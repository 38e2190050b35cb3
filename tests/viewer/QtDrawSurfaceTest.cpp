#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/qt/QtDrawSurface.h"
#include "base/RunError.h"

namespace {

// Colour at pixel (x, y), red in the low byte.
int32_t At(QtDrawSurface& s, int x, int y) { return FromQColor(QColor(s.Image().pixel(x, y))); }

// A white surface of w by h pixels at 15 twips per pixel.
struct Canvas : QtDrawSurface {
    Canvas(int w, int h) : QtDrawSurface(15, 15) {
        Resize(w * 15.0f, h * 15.0f);
        Clear(0xFFFFFF);
    }
};

}  // namespace

TEST(QtDrawSurface, ColoursKeepRedInTheLowByte) {
    QtDrawSurface s(15, 15);
    s.Resize(30, 30);
    s.Clear(0x0000FF);  // pure red
    EXPECT_EQ(s.Image().pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(At(s, 1, 1), 0x0000FF);
    EXPECT_EQ(ToQColor(0x7F123456), QColor(0x56, 0x34, 0x12));
}

TEST(QtDrawSurface, FilledBoxesTileWithoutGapOrOverlapWhateverTheCornerOrder) {
    QtDrawSurface s(15, 15);
    s.Resize(20 * 15, 4 * 15);
    s.Clear(0xFFFFFF);
    // Cells 2.3 twips wide: most are narrower than a pixel, yet every pixel column of
    // the row gets exactly one cell's colour.
    const float cell = 2.3f;
    for (int c = 0; c < 130; ++c) {
        float l = c * cell, r = l + cell;
        int32_t colour = (c % 2) ? 0x000001 : 0x000002;
        if (c % 3 == 0) s.FilledBox(r, 60, l, 0, colour);  // swapped corners
        else s.FilledBox(l, 0, r, 60, colour);
    }
    for (int x = 0; x < 19; ++x) EXPECT_NE(At(s, x, 1), 0xFFFFFF) << x;

    Canvas b(10, 10);
    b.FilledBox(30, 30, 75, 60, 0x00FF00);
    EXPECT_EQ(At(b, 2, 2), 0x00FF00);
    EXPECT_EQ(At(b, 4, 3), 0x00FF00);
    EXPECT_EQ(At(b, 5, 2), 0xFFFFFF);  // right edge excluded
    EXPECT_EQ(At(b, 2, 4), 0xFFFFFF);  // bottom edge excluded
    EXPECT_EQ(At(b, 1, 2), 0xFFFFFF);
}

TEST(QtDrawSurface, BoxOutlineFramesAndFillsByFillMode) {
    Canvas s(10, 10);
    s.SetFillColour(0xC0C0C0);
    s.SetFillMode(FillSolid);
    s.BoxOutline(120, 120, 15, 15, 0);  // pixels 1..7
    EXPECT_EQ(At(s, 1, 1), 0);
    EXPECT_EQ(At(s, 7, 4), 0);
    EXPECT_EQ(At(s, 4, 7), 0);
    EXPECT_EQ(At(s, 4, 4), 0xC0C0C0);
    EXPECT_EQ(At(s, 8, 4), 0xFFFFFF);

    s.Clear(0xFFFFFF);
    s.SetFillMode(FillTransparent);
    s.BoxOutline(15, 15, 120, 120, 0x0000FF);
    EXPECT_EQ(At(s, 1, 4), 0x0000FF);
    EXPECT_EQ(At(s, 4, 4), 0xFFFFFF);
}

TEST(QtDrawSurface, LinesLeaveTheCurrentPointAtTheirEnd) {
    Canvas s(12, 12);
    s.SetCurrentPoint(15, 30);
    s.LineTo(135, 30, 0);
    EXPECT_FLOAT_EQ(s.CurrentX(), 135);
    EXPECT_EQ(At(s, 1, 2), 0);
    EXPECT_EQ(At(s, 8, 2), 0);
    s.Line(30, 150, 30, 60, 0x0000FF);  // vertical, upward
    EXPECT_EQ(At(s, 2, 6), 0x0000FF);
    EXPECT_FLOAT_EQ(s.CurrentY(), 60);
    s.SetDrawWidth(3);
    s.Line(15, 120, 150, 120, 0x00FF00);
    EXPECT_EQ(At(s, 5, 7), 0x00FF00);
    EXPECT_EQ(At(s, 5, 9), 0x00FF00);  // three pixels wide
}

TEST(QtDrawSurface, PointsAreAsLargeAsThePen) {
    Canvas s(10, 10);
    s.Point(75, 75, 0);
    EXPECT_EQ(At(s, 5, 5), 0);
    EXPECT_EQ(At(s, 4, 5), 0xFFFFFF);
    s.SetDrawWidth(3);
    s.Point(30, 30, 0);
    EXPECT_EQ(At(s, 1, 1), 0);
    EXPECT_EQ(At(s, 3, 3), 0);
    EXPECT_EQ(At(s, 4, 4), 0xFFFFFF);
}

TEST(QtDrawSurface, EllipsesFillOnlyWhenTheFillModeIsSolid) {
    Canvas s(20, 20);
    s.SetFillMode(FillSolid);
    s.SetFillColour(0xC0C0C0);
    s.Ellipse(150, 150, 90, 45, 0);  // 6 by 3 pixels
    EXPECT_EQ(At(s, 10, 10), 0xC0C0C0);
    EXPECT_EQ(At(s, 10, 5), 0xFFFFFF);
    EXPECT_EQ(At(s, 3, 10), 0xFFFFFF);
    s.Clear(0xFFFFFF);
    s.SetFillMode(FillTransparent);
    s.Ellipse(150, 150, 90, 45, 0);
    EXPECT_EQ(At(s, 10, 10), 0xFFFFFF);
}

TEST(QtDrawSurface, PixelLinesLeaveOutTheirEndPixel) {
    Canvas s(6, 6);
    s.SetForeColour(0x808080);
    s.PixelMoveTo(5, 0);
    s.PixelLineTo(0, 0);
    s.PixelLineTo(0, 5);
    EXPECT_EQ(At(s, 5, 0), 0x808080);
    EXPECT_EQ(At(s, 0, 0), 0x808080);
    EXPECT_EQ(At(s, 0, 4), 0x808080);
    EXPECT_EQ(At(s, 0, 5), 0xFFFFFF);
}

TEST(QtDrawSurface, BitmapsSaveAndLoadBackAndFailLoudly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string path = dir.filePath("Prv2.bmp").toStdString();
    Canvas s(8, 5);
    s.FilledBox(0, 0, 45, 45, 0x123456);
    s.SaveBitmap(path);

    QtDrawSurface t(15, 15);
    t.LoadBitmap(path);
    EXPECT_EQ(t.PixelWidth(), 8);
    EXPECT_EQ(t.PixelHeight(), 5);
    EXPECT_FLOAT_EQ(t.ScaleWidth(), 120);
    EXPECT_EQ(At(t, 1, 1), 0x123456);
    EXPECT_EQ(At(t, 4, 4), 0xFFFFFF);

    auto number = [](auto&& f) {
        try { f(); } catch (const RunError& e) { return e.Number; }
        return 0;
    };
    EXPECT_EQ(number([&] { s.SaveBitmap(dir.filePath("missing/Prv1.bmp").toStdString()); }), 76);
    EXPECT_EQ(number([&] { t.LoadBitmap(dir.filePath("none.bmp").toStdString()); }), 53);
    EXPECT_EQ(t.PixelWidth(), 8);  // a failed load keeps the picture
}

TEST(QtDrawSurface, RedrawOnCallsTheRefreshHandler) {
    QtDrawSurface s(15, 15);
    int refreshed = 0;
    s.SetRefreshHandler([&] { ++refreshed; });
    s.SetRedraw(false);
    EXPECT_FALSE(s.RedrawOn());
    EXPECT_EQ(refreshed, 0);
    s.SetRedraw(true);
    EXPECT_EQ(refreshed, 1);
}
