#include "platform/qt/QtDrawSurface.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "base/RunError.h"
#include "platform/PixelLine.h"
#include "platform/qt/AnsiText.h"

namespace {

// Largest image side we allocate; a larger request is a caller's fault, not a reason
// to exhaust memory.
constexpr int32_t MaxPixels = 32767;

Qt::PenStyle QtLineStyle(int32_t style, int32_t width) {
    if (style == PenInvisible) return Qt::NoPen;
    if (width > 1) return Qt::SolidLine;  // patterned pens are 1 pixel wide
    switch (style) {
        case PenDash: return Qt::DashLine;
        case PenDot: return Qt::DotLine;
        case PenDashDot: return Qt::DashDotLine;
        case PenDashDotDot: return Qt::DashDotDotLine;
        default: return Qt::SolidLine;
    }
}

}  // namespace

QColor ToQColor(int32_t colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

int32_t FromQColor(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

QtDrawSurface::QtDrawSurface(float twipsPerPixelX, float twipsPerPixelY)
    : PageSurface(twipsPerPixelX, twipsPerPixelY), PixelsPerTwipX(1.0 / TppX), PixelsPerTwipY(1.0 / TppY) {
    Img.Change().fill(ToQColor(Background));
}

QtDrawSurface::~QtDrawSurface() { EndPainting(); }

QPainter& QtDrawSurface::Painter() {
    if (!Paint) {
        Paint = std::make_unique<QPainter>(&Img.Change());  // a painter may detach the image
        Paint->setRenderHint(QPainter::Antialiasing, false);
        PenRgb = PenPixels = PenLineStyle = -1;
    }
    return *Paint;
}

void QtDrawSurface::EndPainting() {
    if (Paint) {
        Paint->end();
        Paint.reset();
    }
}

const QImage& QtDrawSurface::Image() {
    EndPainting();
    return Img.Get();
}

void QtDrawSurface::SetImage(const QImage& image) {
    EndPainting();
    QImage& img = Img.Change();
    img = image.convertToFormat(QImage::Format_RGB32);
    // The surface counts its own pixels, whatever ratio the image was painted at.
    img.setDevicePixelRatio(1);
}

void QtDrawSurface::Resize(float widthTwips, float heightTwips) {
    int32_t w = std::clamp(ToPixelX(widthTwips), 1, MaxPixels);
    int32_t h = std::clamp(ToPixelY(heightTwips), 1, MaxPixels);
    EndPainting();
    QImage next(w, h, QImage::Format_RGB32);
    if (next.isNull()) RaiseError(ErrOutOfMemory);
    next.fill(ToQColor(Background));
    Img.Change() = std::move(next);
}

void QtDrawSurface::ApplyPen(int32_t colour) {
    QPainter& p = Painter();
    int32_t rgb = colour & 0xFFFFFF;
    if (rgb == PenRgb && PenWidth == PenPixels && PenStyle == PenLineStyle) return;
    QPen pen(ToQColor(rgb));
    pen.setWidth(PenWidth);
    pen.setStyle(QtLineStyle(PenStyle, PenWidth));
    // Wide pens end round, like a drawn thread; 1-pixel lines leave out their end pixel.
    pen.setCapStyle(PenWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    PenRgb = rgb;
    PenPixels = PenWidth;
    PenLineStyle = PenStyle;
}

void QtDrawSurface::WritePixels(int32_t l, int32_t t, int32_t r, int32_t b, int32_t colour) {
    // The painter must not hold the image while its pixels are written here.
    EndPainting();
    const PixelImage& img = Img.Pixels();
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, img.Width);
    b = std::min(b, img.Height);
    const uint32_t pixel = ToQRgb(colour);
    for (int32_t y = t; y < b && l < r; ++y) {
        uint32_t* line = img.Bits + y * img.Stride;
        std::fill(line + l, line + r, pixel);
    }
}

void QtDrawSurface::PaintPixels(int32_t l, int32_t t, int32_t r, int32_t b, int32_t colour) {
    // Into the painting in progress, else straight into the image as the pixel lines go:
    // a box or a dot neither starts a painter nor ends one.
    if (!Paint) {
        WritePixels(l, t, r, b, colour);
        return;
    }
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, PixelWidth());
    b = std::min(b, PixelHeight());
    if (r > l && b > t) Paint->fillRect(QRect(l, t, r - l, b - t), ToQColor(colour));
}

void QtDrawSurface::FillPixels(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour) {
    WritePixels(left, top, right, bottom, colour);
}

const PixelImage& QtDrawSurface::ViewedImage::Pixels() {
    if (!View.Bits || !Picture.isDetached())
        View = {reinterpret_cast<uint32_t*>(Picture.bits()), Picture.bytesPerLine() / 4, Picture.width(),
                Picture.height()};
    return View;
}

void QtDrawSurface::WalkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
    // The painter must not hold the image while its pixels are written here.
    EndPainting();
    WalkPixelLine(Img.Pixels(), x1, y1, x2, y2, ToQRgb(colour));
}

void QtDrawSurface::Line(float x1, float y1, float x2, float y2, int32_t colour) {
    CurX = x2;
    CurY = y2;
    if (PenStyle == PenInvisible) return;
    if (PenWidth == 1 && QtLineStyle(PenStyle, 1) == Qt::SolidLine) {
        // Solid 1-pixel lines, the bulk of a design, are walked straight into the image.
        WalkLine(ToPixelX(x1), ToPixelY(y1), ToPixelX(x2), ToPixelY(y2), colour);
        return;
    }
    ApplyPen(colour);
    Painter().drawLine(QPoint(ToPixelX(x1), ToPixelY(y1)), QPoint(ToPixelX(x2), ToPixelY(y2)));
}

void QtDrawSurface::StitchLine(float x1, float y1, float x2, float y2, int32_t colour) {
    if (PenWidth != 1 || QtLineStyle(PenStyle, 1) != Qt::SolidLine) {
        DrawSurface::StitchLine(x1, y1, x2, y2, colour);
        return;
    }
    CurX = x2;
    CurY = y2;
    const int32_t px1 = ToPixelX(x1), py1 = ToPixelY(y1), px2 = ToPixelX(x2), py2 = ToPixelY(y2);
    // Only a line that stays within one pixel, which paints nothing, can be a dot.
    if (px1 != px2 || py1 != py2)
        WalkLine(px1, py1, px2, py2, colour);
    else if (x1 == x2 && y1 == y2)
        PutPixel(px2, py2, colour);
}

void QtDrawSurface::PutPixel(int32_t px, int32_t py, int32_t colour) {
    if (Paint) {
        PaintPixels(px, py, px + 1, py + 1, colour);
        return;
    }
    const PixelImage& img = Img.Pixels();
    if (px >= 0 && py >= 0 && px < img.Width && py < img.Height) img.Bits[py * img.Stride + px] = ToQRgb(colour);
}

void QtDrawSurface::FilledBox(float x1, float y1, float x2, float y2, int32_t colour) {
    int32_t l = ToPixelX(x1), r = ToPixelX(x2);
    int32_t t = ToPixelY(y1), b = ToPixelY(y2);
    if (l == r || t == b) return;  // narrower than a pixel: the neighbours cover it
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    PaintPixels(l, t, r, b, colour);
}

void QtDrawSurface::BoxOutline(float x1, float y1, float x2, float y2, int32_t colour) {
    int32_t l = ToPixelX(x1), r = ToPixelX(x2);
    int32_t t = ToPixelY(y1), b = ToPixelY(y2);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // A box of no extent still shows as a line or a dot.
    if (r == l) ++r;
    if (b == t) ++b;
    if (Fill == FillSolid) PaintPixels(l, t, r, b, FillRgb);
    if (PenStyle == PenInvisible) return;
    int32_t w = PenWidth;
    PaintPixels(l, t, r, std::min(t + w, b), colour);
    PaintPixels(l, std::max(b - w, t), r, b, colour);
    PaintPixels(l, t, std::min(l + w, r), b, colour);
    PaintPixels(std::max(r - w, l), t, r, b, colour);
}

void QtDrawSurface::Ellipse(float cx, float cy, float rx, float ry, int32_t colour) {
    QPainter& p = Painter();
    if (PenStyle == PenInvisible)
        p.setPen(Qt::NoPen);
    else
        ApplyPen(colour);
    if (Fill == FillSolid)
        p.setBrush(ToQColor(FillRgb));
    else
        p.setBrush(Qt::NoBrush);
    QPointF centre(static_cast<double>(cx) / TppX, static_cast<double>(cy) / TppY);
    p.drawEllipse(centre, std::fabs(static_cast<double>(rx)) / TppX, std::fabs(static_cast<double>(ry)) / TppY);
    p.setBrush(Qt::NoBrush);
    PenRgb = -1;  // the pen may have been replaced
}

void QtDrawSurface::Point(float x, float y, int32_t colour) {
    CurX = x;
    CurY = y;
    int32_t px = ToPixelX(x), py = ToPixelY(y);
    int32_t l = px - PenWidth / 2, t = py - PenWidth / 2;
    PaintPixels(l, t, l + PenWidth, t + PenWidth, colour);
}

void QtDrawSurface::PixelLineTo(int32_t px, int32_t py) {
    WalkLine(PixX, PixY, px, py, ForeRgb);
    PixX = px;
    PixY = py;
}

int32_t QtDrawSurface::SystemColour(int32_t index) const {
    QPalette pal = QGuiApplication::palette();
    switch (index) {
        case SysColourButtonShadow: return FromQColor(pal.color(QPalette::Dark));
        case SysColourButtonHighlight: return FromQColor(pal.color(QPalette::Light));
        case SysColour3DDarkShadow: return FromQColor(pal.color(QPalette::Shadow));
        case SysColour3DLight: return FromQColor(pal.color(QPalette::Midlight));
        default: return FromQColor(pal.color(QPalette::Window));
    }
}

void QtDrawSurface::SetRedraw(bool on) {
    Redraw = on;
    if (on && Refresh) Refresh();
}

void QtDrawSurface::Clear(int32_t colour) {
    EndPainting();
    Background = colour & 0xFFFFFF;
    Img.Change().fill(ToQColor(Background));  // filling detaches a shared image
    CurX = CurY = 0;
}

void QtDrawSurface::SaveBitmap(const std::string& path) {
    EndPainting();
    if (!Img.Get().save(FileNameToQString(path), "BMP")) RaiseError(ErrPathNotFound);
}

void QtDrawSurface::LoadBitmap(const std::string& path) {
    QString name = FileNameToQString(path);
    if (!QFileInfo(name).isFile()) RaiseError(ErrFileNotFound);
    QImage loaded;
    if (!loaded.load(name, "BMP") || loaded.width() > MaxPixels || loaded.height() > MaxPixels)
        RaiseError(ErrInvalidPicture);
    EndPainting();
    Img.Change() = loaded.convertToFormat(QImage::Format_RGB32);
}

void QtDrawSurface::SetFont(const std::string& name, float points) {
    // A point is 20 twips; like the window system, the font gets a whole number of pixels.
    const double pixels = std::round(static_cast<double>(points) * 20.0 / TppY);
    TextFont = QFont(AnsiToQString(name));
    TextFont.setPixelSize(static_cast<int>(std::clamp(pixels, 1.0, 1000.0)));
}

float QtDrawSurface::TextWidth(const std::string& text) {
    return static_cast<float>(QFontMetrics(TextFont).horizontalAdvance(AnsiToQString(text))) * TppX;
}

float QtDrawSurface::TextHeight(const std::string&) {
    return static_cast<float>(QFontMetrics(TextFont).height()) * TppY;
}

void QtDrawSurface::Print(const std::string& text) {
    const QFontMetrics metrics(TextFont);
    QPainter& p = Painter();
    p.setFont(TextFont);
    p.setPen(ToQColor(ForeRgb));
    PenRgb = -1;  // the pen was replaced
    p.drawText(QPoint(ToPixelX(CurX), ToPixelY(CurY) + metrics.ascent()), AnsiToQString(text));
    CurX = 0;
    CurY += static_cast<float>(metrics.height()) * TppY;
}
