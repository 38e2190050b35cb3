// The line pass of a chart: backstitch lines, then French knots, then beads, flat
// or in relief (wide lines under the 3D look).
#include <algorithm>

#include "render/LineStyles.h"
#include "render/Preview.h"

namespace {

// Display colour of pass p: the fill on pass 1, the light bevel on pass 2.
Long PassColour(const PatternModel& model, Byte colourIndex, Integer pass) {
    return model.Palette[colourIndex].DisplayColours[pass == 1 ? 1 : 5];
}

// Each line gets all its passes before the next begins, so where lines cross, the later one covers
// the earlier one's highlight too.
void DrawBackstitches(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f) {
    for (Long i = 1; i <= model.BackstitchCount; ++i) {
        const BackstitchLine& l = model.Backstitches[i];
        for (int p = 1; p <= f.PassCount; ++p) {
            // The second pass is a thin highlight over the wide first stroke. It leaves the draw
            // width at 1, which is why DrawLinesKnotsBeadsPass sets the width again before the
            // knots.
            picture.SetDrawWidth(p == 1 ? f.LineWidth : 1);
            DrawStyledSegment(picture, f.CellSize, f.X(l.X1), f.Y(l.Y1), f.X(l.X2), f.Y(l.Y2),
                              PassColour(model, l.Colour, p), l.Style);
        }
    }
}

void DrawKnots(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f, Single knotRadius) {
    for (Long i = 1; i <= model.KnotCount; ++i) {
        const KnotMark& k = model.Knots[i];
        const Byte kind = k.Kind;
        // Set for every knot, since the kinds differ: 0 and 1 are filled, the others are outlines.
        picture.SetFillMode(kind <= 1 ? FillSolid : FillTransparent);
        const Single x = f.X(k.X), y = f.Y(k.Y);
        // Kinds up to 3 are ellipses: 0 a circle of the given radius, 1 a circle of fixed radius
        // 15, 2 twice as tall, 3 twice as wide. Higher kinds take the bead outline, mirrored for
        // kind 5.
        if (kind <= 3) {
            Single rx = knotRadius, ry = knotRadius;
            if (kind == 1)
                rx = ry = 15;
            else if (kind == 2)
                ry = 2 * knotRadius;
            else if (kind == 3)
                rx = 2 * knotRadius;
            for (int p = 1; p <= f.PassCount; ++p) {
                const Long colour = PassColour(model, k.Colour, p);
                // The fill colour stays that of pass 1, so the smaller ellipse of pass 2 changes
                // only the colour handed to Ellipse.
                if (p == 1) picture.SetFillColour(colour);
                const Single scale = p == 1 ? 1.0f : 0.7f;
                picture.Ellipse(x, y, rx * scale, ry * scale, colour);
            }
        } else {
            const Integer mirror = kind == 5 ? -1 : 1;
            for (int p = 1; p <= f.PassCount; ++p)
                DrawBeadOutline(picture, x, y, mirror, PassColour(model, k.Colour, p), p);
        }
    }
}

void DrawBeads(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f, Single beadRadius) {
    for (Long i = 1; i <= model.BeadCount; ++i) {
        const BeadMark& b = model.Beads[i];
        for (int p = 1; p <= f.PassCount; ++p) {
            const Long colour = PassColour(model, b.Colour, p);
            if (p == 1) picture.SetFillColour(colour);
            const Single scale = p == 1 ? 1.0f : 0.7f;
            picture.Ellipse(f.X(b.X), f.Y(b.Y), beadRadius / 1.5f * scale, beadRadius * scale, colour);
        }
    }
}

}  // namespace

void DrawLinesKnotsBeadsPass(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f) {
    picture.SetDrawWidth(f.LineWidth);
    picture.SetFillMode(FillTransparent);
    DrawBackstitches(picture, model, f);

    picture.SetDrawWidth(f.LineWidth);
    // With HalfCell 40 and LineWidth 3 the knot radius is 20 * 1.25 = 25 and the bead radius 37.5;
    // DrawBeads then makes its ellipses 25 by 37.5 in radius.
    const Single knotRadius = std::max(15.0f, f.HalfCell * 0.5f) * (f.LineWidth > 1 ? 1.25f : 1.0f);
    const Single beadRadius = knotRadius * 1.5f;
    // The outline has to be built before DrawKnots, whose kinds above 3 are drawn with it.
    BuildBeadOutline(beadRadius);
    DrawKnots(picture, model, f, knotRadius);
    BeadOutlinePoints.assign(1, BeadOutlinePoint{});

    // The knots may have left the fill transparent, and DrawBeads sets only the fill colour.
    picture.SetFillMode(FillSolid);
    DrawBeads(picture, model, f, beadRadius);
}
