#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
        if (c % 3 == 0)
            s.FilledBox(r, 60, l, 0, colour);  // swapped corners
        else
            s.FilledBox(l, 0, r, 60, colour);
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

namespace {

// Pixels of solid 1-pixel lines on a 12 x 12 image, as "x,y" pairs: from the start
// pixel toward the end pixel, which is left out; along the longer axis every pixel,
// on the shorter one the nearest, a half away from the start; clipped to the image
// without moving the pixels inside it.
struct PixelLineCase {
    int X1, Y1, X2, Y2;
    const char* Pixels;
};
const PixelLineCase PixelLineCases[] = {
    // Lengths 0, 1 and 2.
    {5, 5, 5, 5, ""},
    {5, 5, 6, 5, "5,5"},
    {5, 5, 4, 4, "5,5"},
    {5, 5, 5, 3, "5,5 5,4"},
    {5, 5, 7, 6, "5,5 6,6"},
    {5, 5, 6, 7, "5,5 6,6"},
    // One line in every octant.
    {6, 6, 11, 8, "6,6 7,6 8,7 9,7 10,8"},
    {6, 6, 8, 11, "6,6 6,7 7,8 7,9 8,10"},
    {6, 6, 4, 11, "6,6 6,7 5,8 5,9 4,10"},
    {6, 6, 1, 8, "6,6 5,6 4,7 3,7 2,8"},
    {6, 6, 1, 4, "6,6 5,6 4,5 3,5 2,4"},
    {6, 6, 4, 1, "6,6 6,5 5,4 5,3 4,2"},
    {6, 6, 8, 1, "6,6 6,5 7,4 7,3 8,2"},
    {6, 6, 11, 4, "6,6 7,6 8,5 9,5 10,4"},
    // Clipped: out over the left edge and in over it, over the top, bottom and
    // right edges, at the corners, wholly outside, and across the whole image.
    {2, 3, -3, 5, "2,3 1,3 0,4"},
    {-3, 5, 2, 3, "0,4 1,3"},
    {4, 1, 6, -4, "4,1 4,0"},
    {9, 10, 11, 15, "9,10 9,11"},
    {10, 2, 14, 3, "10,2 11,2"},
    {0, 0, -1, 0, "0,0"},
    {11, 11, 12, 12, "11,11"},
    {-4, -3, -1, -1, ""},
    {-30, 6, 40, 7, "0,6 1,6 2,6 3,6 4,6 5,7 6,7 7,7 8,7 9,7 10,7 11,7"},
    {5, -20, 6, 30, "5,0 5,1 5,2 5,3 5,4 6,5 6,6 6,7 6,8 6,9 6,10 6,11"},
    {-100000, -99000, 100000, 101000, ""},
};

// The pixels that are not white, row by row.
std::string PaintedPixels(QtDrawSurface& s) {
    std::string out;
    for (int y = 0; y < s.PixelHeight(); ++y)
        for (int x = 0; x < s.PixelWidth(); ++x)
            if (At(s, x, y) != 0xFFFFFF)
                out += (out.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
    return out;
}

// A list of pixels in the same order, row by row.
std::string SortedPixels(const std::string& pixels) {
    std::vector<std::pair<int, int>> list;
    for (size_t at = 0; at < pixels.size();) {
        size_t end = pixels.find(' ', at);
        if (end == std::string::npos) end = pixels.size();
        const std::string pair = pixels.substr(at, end - at);
        const size_t comma = pair.find(',');
        list.push_back({std::stoi(pair.substr(comma + 1)), std::stoi(pair.substr(0, comma))});
        at = end + 1;
    }
    std::sort(list.begin(), list.end());
    std::string out;
    for (auto [y, x] : list) out += (out.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
    return out;
}

}  // namespace

TEST(QtDrawSurface, SolidThinLinesAndPixelLinesPaintTheSameSpecifiedPixels) {
    for (const PixelLineCase& c : PixelLineCases) {
        const std::string expected = SortedPixels(c.Pixels);
        Canvas line(12, 12);
        line.Line(c.X1 * 15.0f, c.Y1 * 15.0f, c.X2 * 15.0f, c.Y2 * 15.0f, 0x0000FF);
        EXPECT_EQ(PaintedPixels(line), expected) << c.X1 << "," << c.Y1 << " to " << c.X2 << "," << c.Y2;
        Canvas inside(12, 12);  // solid inside the figure is solid at 1 pixel
        inside.SetDrawStyle(PenInsideSolid);
        inside.SetCurrentPoint(c.X1 * 15.0f, c.Y1 * 15.0f);
        inside.LineTo(c.X2 * 15.0f, c.Y2 * 15.0f, 0x0000FF);
        EXPECT_EQ(PaintedPixels(inside), expected) << c.X1 << "," << c.Y1 << " to " << c.X2 << "," << c.Y2;
        Canvas pixel(12, 12);
        pixel.SetForeColour(0);
        pixel.PixelMoveTo(c.X1, c.Y1);
        pixel.PixelLineTo(c.X2, c.Y2);
        EXPECT_EQ(PaintedPixels(pixel), expected) << c.X1 << "," << c.Y1 << " to " << c.X2 << "," << c.Y2;
    }
}

namespace {

// Stitches of a flat path, a one-pixel pen, on a 10 x 8 image, in pixels (15 twips a
// pixel): a stitch is its line, the end pixel left out, and a stitch of no length its
// point; a stitch that moves within one pixel paints nothing.
struct StitchCase {
    const char* Name;
    float X1, Y1, X2, Y2;  // in pixels
    const char* Pixels;
};
const StitchCase StitchCases[] = {
    {"horizontal", 2, 3, 6, 3, "2,3 3,3 4,3 5,3"},
    {"horizontal, leftward", 6, 3, 2, 3, "6,3 5,3 4,3 3,3"},
    {"vertical", 4, 1, 4, 5, "4,1 4,2 4,3 4,4"},
    {"vertical, upward", 4, 5, 4, 1, "4,5 4,4 4,3 4,2"},
    {"diagonal", 1, 1, 4, 4, "1,1 2,2 3,3"},
    {"within one pixel", 2.0f, 2.0f, 2.2f, 2.3f, ""},
    {"shorter than a pixel, over a pixel's edge", 2.4f, 2.0f, 2.6f, 2.0f, "2,2"},
    {"one point", 5, 5, 5, 5, "5,5"},
    {"one point off the pixel's centre", 5.3f, 4.8f, 5.3f, 4.8f, "5,5"},
    {"one point on the last column", 9, 2, 9, 2, "9,2"},
    {"one point on the last row", 3, 7, 3, 7, "3,7"},
    {"one point in the last corner", 9, 7, 9, 7, "9,7"},
    {"one point past the last column", 10, 2, 10, 2, ""},
    {"one point past the last row", 3, 8, 3, 8, ""},
    {"one point before the first column", -1, 2, -1, 2, ""},
};

}  // namespace

TEST(QtDrawSurface, StitchesOfAOnePixelPenPaintTheirLineOrTheirPoint) {
    for (const StitchCase& c : StitchCases) {
        // On an image of its own, and with a painting in progress (a white dashed line
        // leaves the picture as it is but holds a painter).
        for (const bool painting : {false, true}) {
            Canvas s(10, 8);
            if (painting) {
                s.SetDrawStyle(PenDash);
                s.Line(0, 0, 150, 120, 0xFFFFFF);
                s.SetDrawStyle(PenSolid);
            }
            s.StitchLine(c.X1 * 15, c.Y1 * 15, c.X2 * 15, c.Y2 * 15, 0x0000FF);
            EXPECT_EQ(PaintedPixels(s), SortedPixels(c.Pixels)) << c.Name << (painting ? ", painting" : "");
            EXPECT_FLOAT_EQ(s.CurrentX(), c.X2 * 15) << c.Name;
            EXPECT_FLOAT_EQ(s.CurrentY(), c.Y2 * 15) << c.Name;
        }
    }
}

// The stitches write straight into the image's pixels. A copy of the picture taken
// before keeps its own pixels, whatever replaced or detached the surface's image since.
TEST(QtDrawSurface, StitchesLeaveACopyOfThePictureAsItWasTaken) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string bitmap = dir.filePath("grey.bmp").toStdString();
    {
        Canvas grey(10, 8);
        grey.Clear(0x808080);
        grey.SaveBitmap(bitmap);
    }
    struct Change {
        const char* Name;
        std::function<void(QtDrawSurface&)> Apply;
    };
    const Change changes[] = {
        {"none", [](QtDrawSurface&) {}},
        {"Clear", [](QtDrawSurface& s) { s.Clear(0x00FF00); }},
        {"SetImage",
         [](QtDrawSurface& s) {
             QImage image(10, 8, QImage::Format_RGB32);
             image.fill(QColor(0x80, 0x80, 0x80));
             s.SetImage(image);
         }},
        {"Resize", [](QtDrawSurface& s) { s.Resize(12 * 15, 9 * 15); }},
        {"a painter's drawing",
         [](QtDrawSurface& s) {
             s.SetFillMode(FillSolid);
             s.Ellipse(30, 30, 15, 15, 0x00FF00);
         }},
        {"LoadBitmap", [&](QtDrawSurface& s) { s.LoadBitmap(bitmap); }},
    };
    for (const Change& change : changes) {
        Canvas s(10, 8);
        s.StitchLine(0, 0, 60, 0, 0x0000FF);  // the surface now writes straight into its pixels
        const QImage copy = s.Image();
        const QImage taken = copy.copy();
        change.Apply(s);
        s.StitchLine(60, 90, 120, 90, 0xFF0000);
        EXPECT_EQ(copy, taken) << change.Name;
        for (int x = 4; x < 8; ++x) EXPECT_EQ(At(s, x, 6), 0xFF0000) << change.Name << ", " << x;
    }
}

TEST(QtDrawSurface, DashedPensKeepTheirPattern) {
    Canvas s(40, 8);
    s.SetDrawStyle(PenDash);
    s.Line(0, 30, 600, 30, 0);
    int gaps = 0;
    for (int x = 0; x < 39; ++x) gaps += At(s, x, 2) == 0xFFFFFF;
    EXPECT_GT(gaps, 0);
    EXPECT_LT(gaps, 39);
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
        try {
            f();
        } catch (const RunError& e) {
            return e.Number;
        }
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
