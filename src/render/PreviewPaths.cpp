// The path passes of a design: the needle path of a machine-embroidery design
// and the path of a quilting design, segment by segment, flat or in relief.
#include "render/Preview.h"

namespace {

struct PathPoint {
    Single X, Y;
    Byte Colour;
    Byte Kind;  // 0 sew to the point, 1 move to it, anything else: passed over
};

// A stitch in relief: a wide dark stroke whose middle two thirds carry the thread's
// colour and whose middle third a light highlight, with a thin dark line down its centre.
// A stitch of no length (a plotter's dot) is its point, one pen wide.
void DrawReliefSegment(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f, Single sx,
                       Single sy, Single ex, Single ey, Byte colourIndex) {
    const auto& slot = model.Palette[colourIndex].DisplayColours;
    if (sx == ex && sy == ey) {
        picture.SetDrawWidth(f.LineWidth);
        picture.Point(ex, ey, slot[1]);
        picture.SetDrawWidth(1);
        return;
    }
    const Single dx = ex - sx, dy = ey - sy;
    picture.SetDrawWidth(f.LineWidth);
    picture.Line(sx, sy, ex, ey, slot[6]);
    picture.Line(sx + dx * 0.1666f, sy + dy * 0.1666f, ex - dx * 0.1666f, ey - dy * 0.1666f, slot[1]);
    picture.Line(sx + dx * 0.3333f, sy + dy * 0.3333f, ex - dx * 0.3333f, ey - dy * 0.3333f, slot[5]);
    picture.SetDrawWidth(1);
    picture.Line(sx, sy, ex, ey, slot[6]);
}

// Walks the points 1 to count of a path; pointAt(i) gives the mapped point i, and
// drawSegment(sx, sy, ex, ey, colour index) draws a stitch.
template <class PointAt, class DrawSegment>
void WalkPath(DrawSurface& picture, Long count, PointAt pointAt, DrawSegment drawSegment) {
    picture.SetFillMode(FillTransparent);
    if (count < 1) return;  // no point to start from
    const PathPoint first = pointAt(1);
    picture.SetCurrentPoint(first.X, first.Y);
    for (Long i = 2; i <= count; ++i) {
        const PathPoint e = pointAt(i);
        if (e.Kind == 0) {
            drawSegment(picture.CurrentX(), picture.CurrentY(), e.X, e.Y, e.Colour);
            picture.SetCurrentPoint(e.X, e.Y);
        } else if (e.Kind == 1) {
            picture.SetCurrentPoint(e.X, e.Y);
        }
    }
}

// The path flat or in relief. A flat stitch is a line one pixel wide in the thread's
// colour, a stitch of no length its point: the surface tells the two apart, so that the
// millions of stitches of a design pay no test of their own for the few dots.
template <class PointAt>
void DrawPath(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f, Long count,
              PointAt pointAt) {
    if (f.PassCount == DesignReliefPasses) {
        WalkPath(picture, count, pointAt, [&](Single sx, Single sy, Single ex, Single ey, Byte colour) {
            DrawReliefSegment(picture, model, f, sx, sy, ex, ey, colour);
        });
        return;
    }
    picture.SetDrawWidth(1);
    WalkPath(picture, count, pointAt, [&](Single sx, Single sy, Single ex, Single ey, Byte colour) {
        picture.StitchLine(sx, sy, ex, ey, model.Palette[colour].DisplayColours[1]);
    });
}

}  // namespace

void DrawStitchPathPass(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f) {
    const BoundedList<StitchPoint>& points = model.StitchPoints;
    DrawPath(picture, model, f, model.StitchPointCount, [&](Long i) {
        const StitchPoint& p = points[i];
        return PathPoint{f.X(p.X), f.Y(p.Y), p.Colour, p.Kind};
    });
}

void DrawQuiltPathPass(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f) {
    const BoundedList<QuiltPoint>& points = model.QuiltPoints;
    DrawPath(picture, model, f, model.QuiltPointCount, [&](Long i) {
        const QuiltPoint& p = points[i];
        return PathPoint{f.OriginX + static_cast<Single>(p.X) * f.QuiltScale,
                         f.OriginY + static_cast<Single>(p.Y) * f.QuiltScale, 1, p.Jump};
    });
}
