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
    Integer bits = 0;
    if (halfCell >= 15) bits += 1;
    if (halfCell >= 30) bits += 2;
    if (halfCell >= 60) bits += 4;
    if (halfCell >= 120) bits += 8;
    if (halfCell >= 240) bits += 16;
    if (halfCell >= 480) bits += 32;
    return bits;
}

bool HasPointsAfterCells() {
    return Pattern.BackstitchCount > 0 || Pattern.KnotCount > 0 || Pattern.BeadCount > 0 ||
           Pattern.StitchPointCount > 0 || Pattern.QuiltPointCount > 0;
}

void DrawAllPasses(DrawSurface& picture, const PreviewFrame& f) {
    DrawShapesPass(picture, f);
    if (!f.IsDesign) {
        DrawCellPass(picture, f);
        DrawColourBoxPass(picture, f);
    }
    if (HasPointsAfterCells()) picture.SaveBitmap(PreviewCacheFiles[1]);
    if (Pattern.IsEmbroidery != 0) DrawStitchPathPass(picture, f);
    else if (Pattern.IsQuilting != 0) DrawQuiltPathPass(picture, f);
    else DrawLinesKnotsBeadsPass(picture, f);
}

}  // namespace

PreviewFrame MakePreviewFrame(Single cellSize, Single originX, Single originY) {
    PreviewFrame f;
    f.CellSize = cellSize;
    f.HalfCell = cellSize * 0.5f;
    f.OriginX = originX;
    f.OriginY = originY;
    f.QuiltScale = f.HalfCell * 0.02f;
    f.DetailBits = DetailBitsFor(f.HalfCell);
    f.IsDesign = Pattern.IsEmbroidery != 0 || Pattern.IsQuilting != 0;
    if (WideBackstitches[0] != 0) f.LineWidth = f.IsDesign ? 5 : 3;
    else f.LineWidth = GridSpacing[0] != 0 ? 2 : 1;
    const bool relief = ThreeDLevel[0] > 0;
    if (f.IsDesign) f.PassCount = relief && f.LineWidth == 5 ? 3 : 1;
    else f.PassCount = relief && f.LineWidth == 3 ? 2 : 1;
    return f;
}

void RenderPatternPreview(DrawSurface& picture, Single cellSize, Single originX, Single originY) {
    RenderBusy = True;
    SetBusyCursor(true);
    const DrawState saved = SaveDrawState(picture);
    bool redrawOff = false;
    try {
        picture.SetRedraw(false);
        redrawOff = true;
        const PreviewFrame f = MakePreviewFrame(cellSize, originX, originY);
        DrawAllPasses(picture, f);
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

void DrawShapesPass(DrawSurface& picture, const PreviewFrame& f) {
    picture.SetFillColour(LightGrey);
    picture.SetFillMode(FillSolid);
    for (Integer i = 1; i <= Pattern.ShapeCount; ++i) {
        const ShapeArea& s = Pattern.Shapes[i];
        if (s.Shape == 1) {
            picture.BoxOutline(f.X(s.X1), f.Y(s.Y1), f.X(s.X2), f.Y(s.Y2), 0);
            continue;
        }
        // The inscribed ellipse, centred on a whole twip.
        const Single cx = static_cast<Single>(RoundHalfEven(f.OriginX + (s.X1 + s.X2) * 0.5f * f.HalfCell));
        const Single cy = static_cast<Single>(RoundHalfEven(f.OriginY + (s.Y1 + s.Y2) * 0.5f * f.HalfCell));
        const Single rx = std::abs(s.X2 - s.X1) * 0.5f * f.HalfCell;
        const Single ry = std::abs(s.Y2 - s.Y1) * 0.5f * f.HalfCell;
        picture.Ellipse(cx, cy, rx, ry, 0);
    }
}

void DrawColourBoxPass(DrawSurface& picture, const PreviewFrame& f) {
    for (Integer i = 1; i <= Pattern.BoxCount; ++i) {
        const ColourBox& b = Pattern.ColourBoxes[i];
        picture.BoxOutline(f.X(b.X1), f.Y(b.Y1), f.X(b.X2), f.Y(b.Y2), b.DisplayColour);
    }
}
