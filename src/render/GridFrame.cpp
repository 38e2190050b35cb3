/*
 * The grid is laid over a finished pattern in one go: the spacing setting becomes a step in twips,
 * the line colour is taken from the background, then lines and centre ticks are drawn with redraw
 * off. Because that background is normally display colour 1 of palette entry 0, the palette's
 * display colours must be derived first. The frame is separate and works in pixels, so it first
 * converts the surface size from twips.
 */
#include "render/GridFrame.h"

#include <cmath>

#include "render/ColourMaths.h"
#include "render/Preview.h"
#include "platform/Host.h"
#include "services/Settings.h"

namespace {

// Step of the grid in cells across (or down, from that fabric count).
Single GridStep(Integer spacing, Integer fabricCount) {
    // Positive spacings are cell counts already, while negative ones are lengths of fabric turned
    // into cells. With a fabric count of 14, -1 gives 7 cells, -2 gives 14 and -3 about 5.51. An
    // unknown spacing gives 0, which the minimum step in DrawGrid then rejects.
    switch (spacing) {
        case 1:
        case 5:
        case 10: return spacing;
        case -1: return fabricCount * 0.5f;
        case -2: return fabricCount;
        case -3: return fabricCount / 2.54f;
        default: return 0;
    }
}

// The colour of the grid lines over the background b: two steps darker over a
// light background, two lighter over a dark one.
Long GridLineColour(Long background) {
    return GetContrastColour(background) == 0 ? ShadeColour(background, ShadeDarker)
                                              : ShadeColour(background, ShadeLighter);
}

void DrawGridLines(DrawSurface& picture, const PatternModel& model, Single scale, Single x0, Single y0, Single sx,
                   Single sy, Long colour) {
    // The lines span the surface less a margin of x0 or y0 on both sides, whereas their positions
    // follow the pattern size.
    const Single areaW = picture.ScaleWidth() - 2 * x0;
    const Single areaH = picture.ScaleHeight() - 2 * y0;
    const Single right = x0 + model.PatternWidth * scale;
    // The loop ends only because DrawGrid lets no step below 60 twips through. The far edge gets
    // its own line, as the step need not divide the width: 25 cells with a step of 10 give lines
    // at 0, 10 and 20, then the edge at 25.
    for (Single x = x0; x <= right; x += sx) picture.Line(x, y0, x, y0 + areaH, colour);
    picture.Line(right, y0, right, y0 + areaH, colour);
    const Single bottom = model.PatternHeight * scale;
    for (Single y = 0; y <= bottom; y += sy) picture.Line(x0, y0 + y, x0 + areaW, y0 + y, colour);
    picture.Line(x0, y0 + bottom, x0 + areaW, y0 + bottom, colour);
}

void DrawCentreTicks(DrawSurface& picture, const PatternModel& model, Single scale, Single x0, Single y0,
                     Long colour) {
    const Single w = picture.ScaleWidth(), h = picture.ScaleHeight();
    const Single cx = x0 + 0.5f * model.PatternWidth * scale;
    const Single cy = y0 + 0.5f * model.PatternHeight * scale;
    // The pen stays at this width on return; DrawGrid puts the old one back.
    picture.SetDrawWidth(3);
    picture.Line(45, cy, 99, cy, colour);
    picture.Line(w - 60, cy, w - 114, cy, colour);
    picture.Line(cx, 45, cx, 99, colour);
    picture.Line(cx, h - 60, cx, h - 114, colour);
}

}  // namespace

void DrawGrid(DrawSurface& picture, const PatternModel& model, Single scale, Single x0, Single y0) {
    const Integer spacing = GridSpacing[0];
    if (spacing == 0) return;
    RenderBusy = True;
    // Each axis has its own fabric count, so a step measured in fabric length can differ across
    // and down. A spacing of 10 at 6 twips a cell gives exactly 60 and is still drawn.
    const Single sx = GridStep(spacing, model.FabricCountX) * scale;
    const Single sy = GridStep(spacing, model.FabricCountY) * scale;
    // A step that is too small, or not a number at all, draws nothing.
    if (!(sx >= 60 && sy >= 60 && std::isfinite(sx) && std::isfinite(sy))) {
        RenderBusy = False;
        return;
    }
    SetBusyCursor(true);
    const int32_t savedStyle = picture.DrawStyle();
    const int32_t savedWidth = picture.DrawWidth();
    picture.SetRedraw(false);
    // Whatever happens while drawing, the picture ends shown with its pen as it was.
    auto finish = [&] {
        picture.SetRedraw(true);
        picture.SetDrawStyle(savedStyle);
        picture.SetDrawWidth(savedWidth);
        SetBusyCursor(false);
        RenderBusy = False;
    };
    try {
        const Long background = model.IsEmbroidery != 0 ? 0x909090 : model.Palette[0].DisplayColours[1];
        const Long colour = GridLineColour(background);
        DrawGridLines(picture, model, scale, x0, y0, sx, sy, colour);
        DrawCentreTicks(picture, model, scale, x0, y0, colour);
    } catch (...) {
        // A second failure while restoring is dropped here, so that the caller receives the first
        // one.
        try {
            finish();
        } catch (...) {
        }
        throw;
    }
    finish();
}

void DrawSunkenFrame(DrawSurface& picture) {
    // The size is rounded to whole pixels, and one is taken off to get the last pixel's
    // coordinate: 3000 twips at 15 per pixel are 200 pixels, so the last is 199.
    const Long right = static_cast<Long>(std::floor(picture.ScaleWidth() / picture.TwipsPerPixelX() + 0.5f)) - 1;
    const Long bottom = static_cast<Long>(std::floor(picture.ScaleHeight() / picture.TwipsPerPixelY() + 0.5f)) - 1;
    Draw3DEdge(picture, {0, 0, right, bottom});
}

void Draw3DEdge(DrawSurface& picture, const PixelRect& rect) {
    const Long l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    const int32_t savedFore = picture.ForeColour();
    const int32_t savedWidth = picture.DrawWidth();
    picture.SetDrawWidth(1);
    picture.SetForeColour(picture.SystemColour(SysColourButtonShadow));
    // Each ring is one continuous path from the top right corner, anticlockwise and back. The
    // colour changes at the bottom left without a new move, so the second half relies on the
    // position the first half left.
    picture.PixelMoveTo(r, t);
    picture.PixelLineTo(l, t);
    picture.PixelLineTo(l, b);
    picture.SetForeColour(picture.SystemColour(SysColourButtonHighlight));
    picture.PixelLineTo(r, b);
    picture.PixelLineTo(r, t);
    picture.SetForeColour(picture.SystemColour(SysColour3DDarkShadow));
    picture.PixelMoveTo(r - 1, t + 1);
    picture.PixelLineTo(l + 1, t + 1);
    picture.PixelLineTo(l + 1, b - 1);
    picture.SetForeColour(picture.SystemColour(SysColour3DLight));
    picture.PixelLineTo(r - 1, b - 1);
    picture.PixelLineTo(r - 1, t + 1);
    picture.SetForeColour(savedFore);
    picture.SetDrawWidth(savedWidth);
}
