#pragma once
// The preview's drawing surface on a QImage, painted with QPainter without
// antialiasing (text excepted). The window shows Image(); a refresh handler,
// called when redrawing is switched back on, lets it repaint. It is also the
// hidden page a text file is printed on: fonts are sized at the surface's
// twips per pixel, as on the screen.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "platform/PageSurface.h"
#include "platform/PixelLine.h"

class QtDrawSurface : public PageSurface {
public:
    QtDrawSurface(float twipsPerPixelX, float twipsPerPixelY);
    ~QtDrawSurface() override;
    QtDrawSurface(const QtDrawSurface&) = delete;
    QtDrawSurface& operator=(const QtDrawSurface&) = delete;

    // The picture as drawn so far (ends any painting in progress; the next drawing
    // call starts a new one).
    const QImage& Image();
    // Replaces the picture (its size too), for instance by a stretched picture.
    void SetImage(const QImage& image);
    // Called by SetRedraw(true), so the window can show the finished image.
    void SetRefreshHandler(std::function<void()> handler) { Refresh = std::move(handler); }
    bool RedrawOn() const { return Redraw; }

    int32_t PixelWidth() const override { return Img.Get().width(); }
    int32_t PixelHeight() const override { return Img.Get().height(); }
    void Resize(float widthTwips, float heightTwips) override;

    void Line(float x1, float y1, float x2, float y2, int32_t colour) override;
    void StitchLine(float x1, float y1, float x2, float y2, int32_t colour) override;
    void BoxOutline(float x1, float y1, float x2, float y2, int32_t colour) override;
    void FilledBox(float x1, float y1, float x2, float y2, int32_t colour) override;
    void Ellipse(float cx, float cy, float rx, float ry, int32_t colour) override;
    void Point(float x, float y, int32_t colour) override;
    void PixelLineTo(int32_t px, int32_t py) override;
    int32_t PixelX(float x) const override { return ToPixelX(x); }
    int32_t PixelY(float y) const override { return ToPixelY(y); }
    // Writes the pixels straight into the image (ends any painting in progress).
    void FillPixels(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour) override;
    int32_t SystemColour(int32_t index) const override;
    void SetRedraw(bool on) override;
    void Clear(int32_t colour) override;
    void SaveBitmap(const std::string& path) override;
    void LoadBitmap(const std::string& path) override;

    void SetFont(const std::string& name, float points) override;
    float TextWidth(const std::string& text) override;
    float TextHeight(const std::string& text) override;
    void Print(const std::string& text) override;

private:
    QPainter& Painter();
    void EndPainting();
    void ApplyPen(int32_t colour);
    // Fills the pixels from (l, t) up to (r, b) that lie in the image, straight into it
    // (ends any painting in progress).
    void WritePixels(int32_t l, int32_t t, int32_t r, int32_t b, int32_t colour);
    // Fills pixels with the painter in progress, or straight into the image when none is.
    void PaintPixels(int32_t l, int32_t t, int32_t r, int32_t b, int32_t colour);
    // The same for one pixel.
    void PutPixel(int32_t px, int32_t py, int32_t colour);
    // A 1-pixel line between pixels, the end pixel left out (platform/PixelLine.h).
    void WalkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour);
    int32_t ToPixelX(float x) const { return RoundToPixel(x, PixelsPerTwipX); }
    int32_t ToPixelY(float y) const { return RoundToPixel(y, PixelsPerTwipY); }
    // floor(twips / perPixel + 0.5), held within +-1e8 pixels; pixelsPerTwip is
    // 1 / perPixel. Called for every corner of every cell and both ends of every
    // line, so it multiplies instead of dividing and avoids the library floor; the
    // tiny bias keeps exact halves rounding up as the division would (a float input
    // is never that close below a half).
    static int32_t RoundToPixel(float twips, double pixelsPerTwip) {
        const double p = static_cast<double>(twips) * pixelsPerTwip + (0.5 + 1e-9);
        if (!(p < 1e8)) return p > 0 ? 100000000 : -100000000;  // also NaN
        if (p < -1e8) return -100000000;
        const int32_t i = static_cast<int32_t>(p);
        return i - (static_cast<double>(i) > p ? 1 : 0);
    }

    // The image with a view of its pixels to write straight into. The view is kept only
    // while nothing may have replaced or detached the pixels: every change of the image
    // other than through the view goes through Change(), which drops it.
    class ViewedImage {
    public:
        const QImage& Get() const { return Picture; }
        // The image to assign, fill or paint on.
        QImage& Change() {
            View.Bits = nullptr;
            return Picture;
        }
        // The pixels to write straight into, while no painter holds the image: detached
        // first, unless they are known to be (a copy of the image that Image() hands out
        // shares its pixels until then).
        const PixelImage& Pixels();

    private:
        QImage Picture{1, 1, QImage::Format_RGB32};
        PixelImage View{nullptr, 0, 0, 0};
    };
    ViewedImage Img;
    double PixelsPerTwipX, PixelsPerTwipY;
    std::unique_ptr<QPainter> Paint;
    int32_t Background = 0xFFFFFF;
    bool Redraw = true;
    std::function<void()> Refresh;
    QFont TextFont;
    // Pen last handed to the painter, so that runs of lines in one colour do not
    // rebuild it every time.
    int32_t PenRgb = -1, PenPixels = -1, PenLineStyle = -1;
};

// Colour value (red in the low byte) to a QColor and back, and to the image's pixel value.
QColor ToQColor(int32_t colour);
int32_t FromQColor(const QColor& colour);
inline QRgb ToQRgb(int32_t colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }
