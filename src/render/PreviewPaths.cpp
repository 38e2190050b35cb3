// The path passes of a design: the needle path of a machine-embroidery design
// and the path of a quilting design, segment by segment, flat or in relief.
#include "render/Preview.h"

namespace {

struct PathPoint {
    Single X, Y;
    Byte Colour;
    Byte Kind;  // 0 sew to the point, 1 move to it, anything else: passed over
};

void DrawSegment(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f, Single sx, Single sy,
                 Single ex, Single ey, Byte colourIndex) {
    const auto& slot = model.Palette[colourIndex].DisplayColours;
    if (sx == ex && sy == ey) {
        // A stitch of no length (a plotter's dot) is its point, one pen wide.
        picture.SetDrawWidth(f.PassCount == 3 ? f.LineWidth : 1);
        picture.Point(ex, ey, slot[1]);
        picture.SetDrawWidth(1);
        return;
    }
    if (f.PassCount != 3) {
        picture.SetDrawWidth(1);
        picture.Line(sx, sy, ex, ey, slot[1]);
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

// Walks the points 1 to count of a path; pointAt(i) gives the mapped point i.
template <class PointAt>
void DrawPath(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f, Long count,
              PointAt pointAt) {
    picture.SetFillMode(FillTransparent);
    if (count < 1) return;  // no point to start from
    const PathPoint first = pointAt(1);
    picture.SetCurrentPoint(first.X, first.Y);
    for (Long i = 2; i <= count; ++i) {
        const PathPoint e = pointAt(i);
        if (e.Kind == 0) {
            DrawSegment(picture, model, f, picture.CurrentX(), picture.CurrentY(), e.X, e.Y, e.Colour);
            picture.SetCurrentPoint(e.X, e.Y);
        } else if (e.Kind == 1) {
            picture.SetCurrentPoint(e.X, e.Y);
        }
    }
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
