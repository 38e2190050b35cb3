/*
 * A styled line is drawn by walking along the segment in steps whose length depends on the style,
 * placing a dash, dot, tick or wave point at each step. Plain lines skip the walk and are drawn in
 * one stroke. The double oval is computed once into a shared table and then drawn from it any
 * number of times, so BuildBeadOutline has to run before DrawBeadOutline and again when the size
 * changes.
 */
#include "render/LineStyles.h"

#include <cmath>
#include <utility>

#include "services/Conversions.h"

// With a single point, a draw before the first build only sets the current point and leaves no
// line.
std::vector<BeadOutlinePoint> BeadOutlinePoints(1);

namespace {

// Step, tick half-length and offset of the patterned styles.
struct StylePattern {
    Single D = 0, E = 0, G = 0;
};

// Dashes and dots have steps in twips that grow with the pen allowance w, while ticks and waves
// scale with the cell. At 144 twips a cell, ticks stand 72 apart and reach 57.6 to each side.
StylePattern PatternOf(Byte style, Single w, Single scale) {
    switch (style) {
        case StyleDashed: return {45 + w, 0, 0};
        case StyleDotted: return {45 + 2 * w, 0, 0};
        case StyleDashDot: return {45 + w, 0, 15};
        case StyleTicked: return {0.5f * scale, 0.4f * scale, 0};
        case StyleWave: return {0.1f * scale, 0.3f * scale, 0};
        default: return {60, 30, 30};  // StyleTickedDash
    }
}

// The segment from (X1, Y1) along (Ux, Uy).
struct Segment {
    // (Ux, Uy) has length 1, so the distance s is in twips whatever the slope.
    Single X1, Y1, Ux, Uy;
    Single Px(Single s) const { return X1 + Ux * s; }
    Single Py(Single s) const { return Y1 + Uy * s; }
};

void Tick(DrawSurface& picture, const Segment& g, Single s, Single e, Long colour) {
    const Single px = g.Px(s), py = g.Py(s);
    // (-Uy, Ux) is the direction turned by a right angle, so the tick crosses the line at s with e
    // on either side.
    picture.Line(px - g.Uy * e, py + g.Ux * e, px + g.Uy * e, py - g.Ux * e, colour);
}

void Dash(DrawSurface& picture, const Segment& g, Single from, Single to, Long colour) {
    picture.Line(g.Px(from), g.Py(from), g.Px(to), g.Py(to), colour);
}

}  // namespace

void DrawStyledSegment(DrawSurface& picture, Single scale, Single x1, Single y1, Single x2, Single y2, Long colour,
                       Byte lineStyle) {
    const Single w = picture.DrawWidth() >= 2 ? 15.0f : 0.0f;
    // Ordering the ends by x makes the slanted case work: the arctangent cannot tell a direction
    // from its opposite, and its cosine is positive, so the walk must run towards larger x.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    Byte style = lineStyle > StyleTickedDash ? Byte{StyleSolid} : lineStyle;
    // With the wider pen, dash-dot is drawn as plain dashes.
    if (style == StyleDashDot && w == 15) style = StyleDashed;
    const bool plain = scale < 45 || style == StyleSolid;
    if (plain || style == StyleTicked) picture.Line(x1, y1, x2, y2, colour);
    if (plain) return;

    const StylePattern p = PatternOf(style, w, scale);
    Segment g{x1, y1, 1, 0};
    Single length;
    if (y1 == y2) {
        length = x2 - x1;
    } else if (x1 == x2) {
        if (y1 > y2) std::swap(y1, y2);
        g = {x1, y1, 0, 1};
        length = y2 - y1;
    } else {
        // From (0, 0) to (300, 400) the direction is (0.6, 0.8) and the length 500.
        const double a = std::atan(static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1));
        g = {x1, y1, static_cast<Single>(std::cos(a)), static_cast<Single>(std::sin(a))};
        length = static_cast<Single>(
            std::sqrt(static_cast<double>(x2 - x1) * (x2 - x1) + static_cast<double>(y2 - y1) * (y2 - y1)));
    }
    // A step that does not advance would never end the walk.
    if (!(p.D > 0) || !std::isfinite(length)) return;

    // f flips at each step of the broken styles, alternating between drawing and leaving a gap.
    bool f = false;
    Single t = 0;
    for (;;) {
        switch (style) {
            case StyleDashed:
                // A dash is drawn only if it ends before the segment does. For length 200 and step
                // 45 the dashes are 0 to 45 and 90 to 135; the one at 180 is left out.
                if (!f && t < length - p.D) Dash(picture, g, t, t + p.D, colour);
                f = !f;
                break;
            case StyleDotted: picture.Point(g.Px(t), g.Py(t), colour); break;
            case StyleDashDot:
                if (f)
                    picture.Point(g.Px(t + p.G), g.Py(t + p.G), colour);
                else if (t < length - p.D)
                    Dash(picture, g, t, t + p.D, colour);
                f = !f;
                break;
            case StyleTicked: Tick(picture, g, t, p.E, colour); break;
            case StyleWave:
                // LineTo continues from the current point, so the first step must set it. Later
                // points lie across the line by at most p.E, rounded to a whole twip.
                if (t == 0) {
                    picture.SetCurrentPoint(x1, y1);
                } else if (t == length) {
                    picture.LineTo(x2, y2, colour);
                } else {
                    const Single v = static_cast<Single>(RoundHalfEven(p.E * std::cos(t)));
                    picture.LineTo(g.Px(t) - g.Uy * v, g.Py(t) + g.Ux * v, colour);
                }
                break;
            default:  // StyleTickedDash
                // f starts false, so this style opens with a gap: for length 200 the only dash
                // runs from 60 to 120, with its tick at 90.
                if (f && t < length - p.D) {
                    Dash(picture, g, t, t + p.D, colour);
                    Tick(picture, g, t + p.G, p.E, colour);
                }
                f = !f;
                break;
        }
        // Far out along a very long segment the step may no longer change t in
        // single precision; the walk ends there instead of standing still.
        const Single next = t + p.D;
        if (!(next > t) || next > length) break;
        t = next;
    }
}

void BuildBeadOutline(Single size) {
    const Single rx = 1.4f * size, ry = 0.7f * size;
    BeadOutlinePoints.assign(181, BeadOutlinePoint{});
    for (int k = 0; k <= 180; ++k) {
        const Single phi = static_cast<Single>(2 * k) * 0.0174533f;
        Single c = rx * std::cos(phi), s = ry * std::sin(phi);
        BeadOutlinePoint& pt = BeadOutlinePoints[static_cast<size_t>(k)];
        for (int which = 1; which <= 2; ++which) {
            // This turns the point by 75 degrees, whose cosine and sine are the two constants. The
            // second round repeats it with c and s shrunk to 0.8, which gives the inner oval.
            pt.X[which] = static_cast<Single>(0.258819 * c - 0.965926 * s);
            pt.Y[which] = static_cast<Single>(0.965926 * c + 0.258819 * s);
            c *= 0.8f;
            s *= 0.8f;
        }
    }
}

void DrawBeadOutline(DrawSurface& picture, Single x, Single y, Integer mirror, Long colour, Integer which) {
    for (size_t i = 0; i < BeadOutlinePoints.size(); ++i) {
        const BeadOutlinePoint& pt = BeadOutlinePoints[i];
        // Only the x offset takes the mirror factor, so the oval flips about its own centre and
        // stays at (x, y).
        const Single px = x + mirror * pt.X[which], py = y + pt.Y[which];
        if (i == 0)
            picture.SetCurrentPoint(px, py);
        else
            picture.LineTo(px, py, colour);
    }
}
