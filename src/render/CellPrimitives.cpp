/*
 * Paints the parts of a chart cell on a drawing surface: a flat box, a pair of diagonals and a
 * stepped triangle. Palette colours come from an entry's display slots, with slot 1 as the fill
 * and slots 5 and 6 as the light and dark edges. The fill goes down before the bevels, which would
 * otherwise be covered.
 */
#include "render/CellPrimitives.h"

#include "services/Settings.h"

namespace {

Long Slot(const PatternModel& model, Integer colourIndex, int slot) {
    return model.Palette[colourIndex].DisplayColours[slot];
}

Single Sign(Single v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

bool ThreeDLookOn() { return ThreeDLevel[0] != 0; }

void DrawFlatCell(DrawSurface& picture, const PatternModel& model, Single x, Single y, Single w, Single h,
                  Integer colourIndex) {
    picture.FilledBox(x, y, x + w, y + h, Slot(model, colourIndex, 1));
    // Only the width is tested: a box 30 twips wide gets bevels whatever its height, one 29 wide
    // stays flat.
    if (!ThreeDLookOn() || !(w > 29 || w < -29)) return;
    const Single px = picture.TwipsPerPixelX(), py = picture.TwipsPerPixelY();
    const Long light = Slot(model, colourIndex, 5), dark = Slot(model, colourIndex, 6);
    picture.Line(x + w - px, y + py, x + px, y + py, light);
    picture.Line(x + px, y + py, x + px, y + h - py, light);
    picture.Line(x + px, y + h - py, x + w - px, y + h - py, dark);
    picture.Line(x + w - px, y + h - py, x + w - px, y + py, dark);
}

void DrawCrossLines(DrawSurface& picture, Single x, Single y, Single w, Single h, Long colour) {
    const int32_t saved = picture.DrawWidth();
    picture.SetDrawWidth(2);
    picture.Line(x, y, x + w, y + h, colour);
    picture.Line(x + w, y, x, y + h, colour);
    picture.SetDrawWidth(saved);
}

void DrawTriangleFill(DrawSurface& picture, const PatternModel& model, Single x, Single y, Single w, Single h,
                      Integer colourIndex, Integer detail) {
    const Long c = colourIndex == 0 ? picture.ForeColour() : Slot(model, colourIndex, 1);
    if (detail & 1) picture.FilledBox(x, y, x + w, y + h, c);
    for (int bit = 1; bit <= 5; ++bit) {
        if (!(detail & (1 << bit))) continue;
        // Each box has its far corner on the hypotenuse. For bit 1, t is 0.5, giving boxes of 0.5w
        // by 1.5h and 1.5w by 0.5h; t = 1 is left to bit 0.
        const int steps = 1 << bit;  // t = k / steps for k = 1 .. steps - 1
        for (int k = 1; k < steps; ++k) {
            const Single t = static_cast<Single>(k) / static_cast<Single>(steps);
            picture.FilledBox(x, y, x + t * w, y + (2 - t) * h, c);
            picture.FilledBox(x, y, x + (2 - t) * w, y + t * h, c);
        }
    }
    if (colourIndex == 0 || !ThreeDLookOn()) return;
    const Single sx = Sign(w), sy = Sign(h);
    const Single tx = picture.TwipsPerPixelX(), ty = picture.TwipsPerPixelY();
    const Single xs = x + sx * tx, ys = y + sy * ty;
    const Long light = Slot(model, colourIndex, 5), dark = Slot(model, colourIndex, 6);
    // With a negative height this leg is the figure's bottom edge, so it takes the dark colour;
    // the next line does the same for a right-hand leg.
    picture.Line(xs, ys, xs + 2 * (w - sx * tx), ys, sy == -1 ? dark : light);
    picture.Line(xs, ys, xs, ys + 2 * (h - sy * ty), sx == -1 ? dark : light);
}
