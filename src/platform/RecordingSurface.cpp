/*
 * Turns each drawing request into a DrawCall appended to Calls, through the shared helper Record,
 * which stamps it with the pen and fill state of that moment. Line, Point, PixelLineTo, Print and
 * Clear then move the inherited drawing position, so a later call that starts from it carries on
 * where the last one ended. Setting the font and measuring text leave no record. Saving and
 * loading do touch the file system, and turn to RaiseError before they record anything.
 */
#include "platform/RecordingSurface.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/RunError.h"

RecordingSurface::RecordingSurface(int32_t pixelWidth, int32_t pixelHeight, float twipsPerPixelX,
                                   float twipsPerPixelY)
    : PageSurface(twipsPerPixelX, twipsPerPixelY),
      Width(pixelWidth < 1 ? 1 : pixelWidth),
      Height(pixelHeight < 1 ? 1 : pixelHeight) {}

// Returns copies, so changing them leaves Calls as it was.
std::vector<DrawCall> RecordingSurface::CallsOf(DrawOp op) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : Calls)
        if (c.Op == op) out.push_back(c);
    return out;
}

// The reference points into Calls and holds only until the next call is recorded, since the vector
// may move its elements as it grows.
DrawCall& RecordingSurface::Record(DrawOp op, float x1, float y1, float x2, float y2, int32_t colour,
                                   const std::string& path) {
    DrawCall c;
    c.Op = op;
    c.X1 = x1;
    c.Y1 = y1;
    c.X2 = x2;
    c.Y2 = y2;
    c.Colour = colour;
    c.PenWidth = PenWidth;
    c.PenStyle = PenStyle;
    c.Fill = Fill;
    c.FillColour = FillRgb;
    c.Path = path;
    Calls.push_back(std::move(c));
    return Calls.back();
}

void RecordingSurface::Resize(float widthTwips, float heightTwips) {
    // Rounds to the nearest pixel and keeps at least 1: at 15 twips a pixel, 100 twips give
    // floor(6.67 + 0.5) = 7, and 0 twips give 1.
    Width = std::max(1, static_cast<int32_t>(std::floor(widthTwips / TppX + 0.5f)));
    Height = std::max(1, static_cast<int32_t>(std::floor(heightTwips / TppY + 0.5f)));
    // Keeps the twips as asked for, not the rounded size.
    Record(DrawOp::Resize, 0, 0, widthTwips, heightTwips, 0);
}

void RecordingSurface::Line(float x1, float y1, float x2, float y2, int32_t colour) {
    Record(DrawOp::Line, x1, y1, x2, y2, colour);
    CurX = x2;
    CurY = y2;
}

void RecordingSurface::BoxOutline(float x1, float y1, float x2, float y2, int32_t colour) {
    Record(DrawOp::BoxOutline, x1, y1, x2, y2, colour);
}

void RecordingSurface::FilledBox(float x1, float y1, float x2, float y2, int32_t colour) {
    Record(DrawOp::FilledBox, x1, y1, x2, y2, colour);
}

void RecordingSurface::Ellipse(float cx, float cy, float rx, float ry, int32_t colour) {
    Record(DrawOp::Ellipse, cx, cy, rx, ry, colour);
}

void RecordingSurface::Point(float x, float y, int32_t colour) {
    Record(DrawOp::Point, x, y, x, y, colour);
    CurX = x;
    CurY = y;
}

void RecordingSurface::PixelLineTo(int32_t px, int32_t py) {
    // The start must be recorded before PixX and PixY move on to the end.
    Record(DrawOp::PixelLine, static_cast<float>(PixX), static_cast<float>(PixY), static_cast<float>(px),
           static_cast<float>(py), ForeRgb);
    PixX = px;
    PixY = py;
}

void RecordingSurface::FillPixels(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour) {
    Record(DrawOp::PixelBox, static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
           static_cast<float>(bottom), colour);
}

int32_t RecordingSurface::SystemColour(int32_t index) const {
    switch (index) {
        case SysColourButtonShadow: return 0x808080;
        case SysColourButtonHighlight: return 0xFFFFFF;
        case SysColour3DDarkShadow: return 0x404040;
        case SysColour3DLight: return 0xC0C0C0;
        default: return 0xC0C0C0;
    }
}

void RecordingSurface::SetRedraw(bool on) {
    Redraw = on;
    Record(DrawOp::Redraw, 0, 0, 0, 0, on ? 1 : 0);
}

void RecordingSurface::Clear(int32_t colour) {
    Record(DrawOp::Clear, 0, 0, 0, 0, colour);
    CurX = CurY = 0;
}

void RecordingSurface::SaveBitmap(const std::string& path) {
    if (FailSaves) RaiseError(ErrPathNotFound);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) RaiseError(ErrPathNotFound);
    // The count leaves out this save: after two calls the file says 2, and the save becomes the
    // third.
    out << "recorded image, " << Calls.size() << " calls\n";
    Record(DrawOp::Save, 0, 0, 0, 0, 0, path);
}

void RecordingSurface::LoadBitmap(const std::string& path) {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    // The contents are not read, and the surface keeps its size.
    if (!std::filesystem::is_regular_file(path, ec)) RaiseError(ErrFileNotFound);
    Record(DrawOp::Load, 0, 0, 0, 0, 0, path);
}

void RecordingSurface::SetFont(const std::string& name, float points) {
    FontName = name;
    FontPoints = points;
}

float RecordingSurface::TextWidth(const std::string& text) { return static_cast<float>(text.size()) * CharWidth; }

float RecordingSurface::TextHeight(const std::string&) { return LineHeight; }

void RecordingSurface::Print(const std::string& text) {
    // TextWidth and LineHeight give the far corner: 3 bytes of 100 twips from CurX 50 end at 350.
    // The text is set at once, while the reference still holds.
    Record(DrawOp::Print, CurX, CurY, CurX + TextWidth(text), CurY + LineHeight, ForeRgb).Text = text;
    CurX = 0;
    CurY += LineHeight;
}
