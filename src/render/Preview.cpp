/*
 * A render derives one PreviewFrame from the model, the settings and the caller's cell size, and
 * hands it to every pass so that all share the same scale. Passes paint over one another, so their
 * order decides what ends up on top. The bitmap of the lower layers is saved midway and the full
 * picture at the end. Pen state, redraw and busy flags are saved or set around the whole run and
 * put back on success and on failure.
 */
#include "render/Preview.h"

#include <cmath>
#include <cstdlib>

#include "services/AppPaths.h"
#include "services/Conversions.h"
#include "platform/Host.h"
#include "services/Settings.h"

Integer RenderBusy = False;

namespace {

constexpr Long LightGrey = 0xC0C0C0;

Integer DetailBitsFor(Single halfCell) {
    // The thresholds double and lower bits stay set, so the result is a run of ones: a half cell
    // of 72 twips gives 1 + 2 + 4 = 7.
    Integer bits = 0;
    if (halfCell >= 15) bits += 1;
    if (halfCell >= 30) bits += 2;
    if (halfCell >= 60) bits += 4;
    if (halfCell >= 120) bits += 8;
    if (halfCell >= 240) bits += 16;
    if (halfCell >= 480) bits += 32;
    return bits;
}

bool HasPointsAfterCells(const PatternModel& model) {
    return model.BackstitchCount > 0 || model.KnotCount > 0 || model.BeadCount > 0 || model.StitchPointCount > 0 ||
           model.QuiltPointCount > 0;
}

void DrawAllPasses(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f) {
    DrawShapesPass(picture, model, f);
    if (!f.IsDesign) {
        DrawCellPass(picture, model, f);
        DrawColourBoxPass(picture, model, f);
    }
    // This must stay between the boxes and the path or line passes, or the first bitmap would
    // already contain what is drawn on top.
    if (HasPointsAfterCells(model)) picture.SaveBitmap(PreviewCacheFiles[1]);
    // Embroidery is tested first, so a model with both flags set takes the stitch path.
    if (model.IsEmbroidery != 0)
        DrawStitchPathPass(picture, model, f);
    else if (model.IsQuilting != 0)
        DrawQuiltPathPass(picture, model, f);
    else
        DrawLinesKnotsBeadsPass(picture, model, f);
}

}  // namespace

PreviewFrame MakePreviewFrame(const PatternModel& model, Single cellSize, Single originX, Single originY) {
    PreviewFrame f;
    f.CellSize = cellSize;
    f.HalfCell = cellSize * 0.5f;
    f.OriginX = originX;
    f.OriginY = originY;
    f.QuiltScale = f.HalfCell * 0.02f;
    f.DetailBits = DetailBitsFor(f.HalfCell);
    f.IsDesign = model.IsEmbroidery != 0 || model.IsQuilting != 0;
    if (WideBackstitches[0] != 0)
        f.LineWidth = f.IsDesign ? 5 : 3;
    else
        f.LineWidth = GridSpacing[0] != 0 ? 2 : 1;
    const bool relief = ThreeDLevel[0] > 0;
    // Widths 5 and 3 arise only with wide backstitches, so relief needs both that setting and a 3D
    // level above 0.
    if (f.IsDesign)
        f.PassCount = relief && f.LineWidth == 5 ? DesignReliefPasses : 1;
    else
        f.PassCount = relief && f.LineWidth == 3 ? ChartReliefPasses : 1;
    return f;
}

void RenderPatternPreview(DrawSurface& picture, const PatternModel& model, Single cellSize, Single originX,
                          Single originY) {
    RenderBusy = True;
    SetBusyCursor(true);
    const DrawState saved = SaveDrawState(picture);
    bool redrawOff = false;
    try {
        picture.SetRedraw(false);
        // Set only once redraw is really off, and cleared once it is on again, so a failing save
        // of the second bitmap does not switch redraw on twice.
        redrawOff = true;
        const PreviewFrame f = MakePreviewFrame(model, cellSize, originX, originY);
        DrawAllPasses(picture, model, f);
        picture.SetRedraw(true);
        redrawOff = false;
        picture.SaveBitmap(PreviewCacheFiles[2]);
    } catch (...) {
        // Leave the picture and the shell as if the call had ended, then pass the failure on.
        try {
            if (redrawOff) picture.SetRedraw(true);
        } catch (...) {
        }
        RestoreDrawState(picture, saved);
        try {
            SetBusyCursor(false);
        } catch (...) {
        }
        RenderBusy = False;
        throw;
    }
    RestoreDrawState(picture, saved);
    SetBusyCursor(false);
    RenderBusy = False;
}

void DrawShapesPass(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f) {
    picture.SetFillColour(LightGrey);
    picture.SetFillMode(FillSolid);
    for (int i = 1; i <= model.ShapeCount; ++i) {
        const ShapeArea& s = model.Shapes[i];
        if (s.Shape == 1) {
            picture.BoxOutline(f.X(s.X1), f.Y(s.Y1), f.X(s.X2), f.Y(s.Y2), 0);
            continue;
        }
        // The inscribed ellipse, centred on a whole twip.
        const Single cx = static_cast<Single>(RoundHalfEven(f.OriginX + (s.X1 + s.X2) * 0.5f * f.HalfCell));
        const Single cy = static_cast<Single>(RoundHalfEven(f.OriginY + (s.Y1 + s.Y2) * 0.5f * f.HalfCell));
        // The corners may come in either order, hence the absolute value. With X1 = 2, X2 = 6, a
        // half cell of 72 and an origin of 144, the centre is at 432 and the radius is 144.
        const Single rx = std::abs(s.X2 - s.X1) * 0.5f * f.HalfCell;
        const Single ry = std::abs(s.Y2 - s.Y1) * 0.5f * f.HalfCell;
        picture.Ellipse(cx, cy, rx, ry, 0);
    }
}

void DrawColourBoxPass(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f) {
    for (int i = 1; i <= model.BoxCount; ++i) {
        const ColourBox& b = model.ColourBoxes[i];
        // Corners are in half cells, and the colour is the one ComputePaletteDisplayColours
        // stored.
        picture.BoxOutline(f.X(b.X1), f.Y(b.Y1), f.X(b.X2), f.Y(b.Y2), b.DisplayColour);
    }
}
