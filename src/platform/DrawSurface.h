#pragma once
// The drawing surface of the preview picture: an off-screen image that keeps
// what is drawn on it, that the window shows, and that can be saved as a
// bitmap file. The renderer, the grid and the frame draw only through this
// interface, so they run without a display.
//
// Units: coordinates and sizes in twips (1/1440 inch, single precision),
// measured from the image's top-left corner, x to the right and y downward.
// One pixel is TwipsPerPixelX() twips across and TwipsPerPixelY() down (15 at
// 96 dpi). A twip coordinate lands on pixel floor(x / TwipsPerPixelX() + 0.5).
// Pen widths are whole pixels. Nothing is antialiased, so that boxes sharing an
// edge tile exactly: a filled box covers the pixels from its rounded left edge
// up to but not including its rounded right edge (likewise top to bottom).
//
// Colours are 32-bit values with red in bits 0-7, green in 8-15 and blue in
// 16-23; the top byte is ignored.
//
// Drawing state (each readable, settable and restorable): pen width, line
// style, fill mode and fill colour (the interior of box outlines and ellipses),
// fore colour (the colour of the pixel lines), and the
// current point, which every line and point leaves at its end.
//
// Failures (a bitmap that cannot be saved or loaded) raise RunError.
//
// The viewer's implementation is QtDrawSurface (platform/qt/QtDrawSurface.h):
//     QtDrawSurface prv(TwipsPerPixelX, TwipsPerPixelY);
//     prv.Resize(widthTwips, heightTwips);
//     prv.SetRefreshHandler([&] { label->setPixmap(QPixmap::fromImage(prv.Image())); });
//     prv.Clear(fabric);  ... RenderPatternPreview(prv, model, ...); DrawGrid(prv, model, ...);
//     const QImage& img = prv.Image();        // the persistent picture to show or copy
// Tests use RecordingSurface (platform/RecordingSurface.h), which keeps the
// calls and the state instead of pixels.
#include <cmath>
#include <cstdint>
#include <string>

// Fill modes of box outlines and ellipses.
enum : int32_t {
    FillSolid = 0,       // the interior takes the fill colour
    FillTransparent = 1  // the interior is left as it is
};

// Line styles of the pen (apply to 1-pixel lines): 0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot, 5 invisible, 6 solid inside the figure.
enum : int32_t {
    PenSolid = 0,
    PenDash = 1,
    PenDot = 2,
    PenDashDot = 3,
    PenDashDotDot = 4,
    PenInvisible = 5,
    PenInsideSolid = 6
};

// System colours the sunken frame uses.
enum : int32_t {
    SysColourButtonShadow = 16,
    SysColourButtonHighlight = 20,
    SysColour3DDarkShadow = 21,
    SysColour3DLight = 22
};

class DrawSurface {
public:
    virtual ~DrawSurface() = default;

    // Size of the image, in twips and in pixels.
    virtual int32_t PixelWidth() const = 0;
    virtual int32_t PixelHeight() const = 0;
    float TwipsPerPixelX() const { return TppX; }
    float TwipsPerPixelY() const { return TppY; }
    float ScaleWidth() const { return static_cast<float>(PixelWidth()) * TppX; }
    float ScaleHeight() const { return static_cast<float>(PixelHeight()) * TppY; }
    // New size in twips, rounded to whole pixels (at least 1 by 1); the image is
    // filled with the background colour (that of the last Clear, white before any).
    virtual void Resize(float widthTwips, float heightTwips) = 0;

    // Drawing state.
    int32_t DrawWidth() const { return PenWidth; }  // pen width in pixels, at least 1
    void SetDrawWidth(int32_t pixels) { PenWidth = pixels < 1 ? 1 : pixels; }
    int32_t DrawStyle() const { return PenStyle; }  // Pen... line style
    void SetDrawStyle(int32_t style) { PenStyle = style; }
    int32_t FillMode() const { return Fill; }  // FillSolid or FillTransparent
    void SetFillMode(int32_t mode) { Fill = mode; }
    int32_t FillColour() const { return FillRgb; }
    void SetFillColour(int32_t colour) { FillRgb = colour; }
    int32_t ForeColour() const { return ForeRgb; }
    void SetForeColour(int32_t colour) { ForeRgb = colour; }
    float CurrentX() const { return CurX; }
    float CurrentY() const { return CurY; }
    void SetCurrentPoint(float x, float y) {
        CurX = x;
        CurY = y;
    }

    // Figures. Corners may come in any order.
    // A line from (x1, y1) to (x2, y2) at the pen width; the current point becomes (x2, y2).
    // A solid line 1 pixel wide leaves out its end pixel, as the pixel lines do, so a
    // path of lines paints every joint once and a line of length 0 paints nothing.
    virtual void Line(float x1, float y1, float x2, float y2, int32_t colour) = 0;
    // A line from the current point to (x, y), which becomes the current point.
    void LineTo(float x, float y, int32_t colour) { Line(CurX, CurY, x, y, colour); }
    // A stitch from (x1, y1) to (x2, y2): the line, or, when both ends are one point, a
    // dot the size of the pen there (as Point). The current point becomes (x2, y2).
    virtual void StitchLine(float x1, float y1, float x2, float y2, int32_t colour) {
        if (x1 == x2 && y1 == y2)
            Point(x2, y2, colour);
        else
            Line(x1, y1, x2, y2, colour);
    }
    // A box outline at the pen width, inside the box; its interior takes the fill
    // colour when the fill mode is solid.
    virtual void BoxOutline(float x1, float y1, float x2, float y2, int32_t colour) = 0;
    // A box filled with the colour, outline and interior.
    virtual void FilledBox(float x1, float y1, float x2, float y2, int32_t colour) = 0;
    // An ellipse by centre and semi-axes, outlined at the pen width; its interior
    // takes the fill colour when the fill mode is solid.
    virtual void Ellipse(float cx, float cy, float rx, float ry, int32_t colour) = 0;
    // A dot the size of the pen centred on (x, y), which becomes the current point.
    virtual void Point(float x, float y, int32_t colour) = 0;

    // Pixel boxes, for drawing code that works out whole pixels itself. The pixel
    // a twip coordinate lands on, as every figure rounds it:
    virtual int32_t PixelX(float x) const { return RoundTwips(x, TppX); }
    virtual int32_t PixelY(float y) const { return RoundTwips(y, TppY); }
    // The pixels from (left, top) up to but not including (right, bottom), clipped
    // to the image, in the colour: what FilledBox draws once its corners are
    // rounded. By default drawn as that FilledBox.
    virtual void FillPixels(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour) {
        FilledBox(static_cast<float>(left) * TppX, static_cast<float>(top) * TppY,
                  static_cast<float>(right) * TppX, static_cast<float>(bottom) * TppY, colour);
    }

    // Pixel lines of the sunken frame: 1 pixel wide in the fore colour, in pixel
    // coordinates; each line leaves out its end pixel, which the next one begins with.
    void PixelMoveTo(int32_t px, int32_t py) {
        PixX = px;
        PixY = py;
    }
    virtual void PixelLineTo(int32_t px, int32_t py) = 0;
    // The system colour with that number (SysColour...).
    virtual int32_t SystemColour(int32_t index) const = 0;

    // Redraw switch: while off the window does not repaint; switching on shows the image.
    virtual void SetRedraw(bool on) = 0;

    // The whole image.
    // Fills the image with the colour, which becomes the background colour; the
    // current point goes to (0, 0).
    virtual void Clear(int32_t colour) = 0;
    // Saves the image as a Windows bitmap (replacing the file); raises RunError on failure.
    virtual void SaveBitmap(const std::string& path) = 0;
    // Replaces the image by the bitmap file, taking its size; raises RunError when the
    // file is missing or unreadable (the image is then left as it was).
    virtual void LoadBitmap(const std::string& path) = 0;

protected:
    // floor(twips / perPixel + 0.5), held within +-1e8 pixels.
    static int32_t RoundTwips(float twips, float perPixel) {
        const double p = std::floor(static_cast<double>(twips) / perPixel + 0.5);
        if (!(p < 1e8)) return p > 0 ? 100000000 : -100000000;  // also NaN
        return p < -1e8 ? -100000000 : static_cast<int32_t>(p);
    }
    DrawSurface(float twipsPerPixelX, float twipsPerPixelY)
        : TppX(twipsPerPixelX > 0 ? twipsPerPixelX : 15.0f), TppY(twipsPerPixelY > 0 ? twipsPerPixelY : 15.0f) {}

    float TppX, TppY;
    int32_t PenWidth = 1;
    int32_t PenStyle = PenSolid;
    int32_t Fill = FillTransparent;
    int32_t FillRgb = 0;
    int32_t ForeRgb = 0;
    float CurX = 0, CurY = 0;
    int32_t PixX = 0, PixY = 0;  // current point of the pixel lines
};

// The drawing state that the renderer and the grid remember and put back.
struct DrawState {
    int32_t DrawWidth = 1;
    int32_t DrawStyle = PenSolid;
    int32_t FillMode = FillTransparent;
    int32_t FillColour = 0;
    int32_t ForeColour = 0;
};

inline DrawState SaveDrawState(const DrawSurface& s) {
    return {s.DrawWidth(), s.DrawStyle(), s.FillMode(), s.FillColour(), s.ForeColour()};
}

inline void RestoreDrawState(DrawSurface& s, const DrawState& st) {
    s.SetDrawWidth(st.DrawWidth);
    s.SetDrawStyle(st.DrawStyle);
    s.SetFillMode(st.FillMode);
    s.SetFillColour(st.FillColour);
    s.SetForeColour(st.ForeColour);
}
