#pragma once
// A drawing surface that keeps a list of the calls made on it instead of pixels,
// for tests of the drawing code. Every figure is recorded with the drawing state
// in force when it was drawn. SaveBitmap writes a small text file (so that the
// files a drawing leaves behind can be checked) and fails as a real save would
// when the folder is missing; FailSaves makes every save fail.
//
// Text has fixed metrics: every byte is CharWidth twips wide and every line
// LineHeight twips high, whatever the font.
#include <string>
#include <vector>

#include "platform/PageSurface.h"

enum class DrawOp {
    Line,
    BoxOutline,
    FilledBox,
    Ellipse,
    Point,
    PixelLine,
    Clear,
    Resize,
    Save,
    Load,
    Redraw,
    Print,
    PixelBox
};

struct DrawCall {
    DrawOp Op = DrawOp::Line;
    // Line, boxes: the two corners as given; Ellipse: centre and semi-axes;
    // Point: the point; PixelLine: from and to in pixels; Resize: the size in twips;
    // Print: the point the text was printed at.
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t Colour = 0;    // the figure's colour; PixelLine, Print: the fore colour; Redraw: 1 on, 0 off
    int32_t PenWidth = 1;  // the state at the time of the call
    int32_t PenStyle = 0;
    int32_t Fill = 0;
    int32_t FillColour = 0;
    std::string Path;  // Save and Load
    std::string Text;  // Print
};

class RecordingSurface final : public PageSurface {
public:
    // A surface of the given size in pixels.
    RecordingSurface(int32_t pixelWidth = 640, int32_t pixelHeight = 480, float twipsPerPixelX = 15,
                     float twipsPerPixelY = 15);

    std::vector<DrawCall> Calls;
    bool FailSaves = false;
    float CharWidth = 100;   // twips per byte of text
    float LineHeight = 270;  // twips per line of text
    std::string FontName;    // as last set
    float FontPoints = 0;

    // The calls of one kind, in order.
    std::vector<DrawCall> CallsOf(DrawOp op) const;
    bool IsRedrawOn() const { return Redraw; }

    int32_t PixelWidth() const override { return Width; }
    int32_t PixelHeight() const override { return Height; }
    void Resize(float widthTwips, float heightTwips) override;

    void Line(float x1, float y1, float x2, float y2, int32_t colour) override;
    void BoxOutline(float x1, float y1, float x2, float y2, int32_t colour) override;
    void FilledBox(float x1, float y1, float x2, float y2, int32_t colour) override;
    void Ellipse(float cx, float cy, float rx, float ry, int32_t colour) override;
    void Point(float x, float y, int32_t colour) override;
    void PixelLineTo(int32_t px, int32_t py) override;
    // Recorded as PixelBox with X1, Y1, X2, Y2 the pixel corners left, top, right, bottom.
    void FillPixels(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour) override;
    // The classic Windows values: 16 &H808080, 20 &HFFFFFF, 21 &H404040, 22 &HC0C0C0.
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
    DrawCall& Record(DrawOp op, float x1, float y1, float x2, float y2, int32_t colour,
                     const std::string& path = {});
    int32_t Width, Height;
    bool Redraw = true;
};
