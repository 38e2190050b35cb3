#include "readers/embroidery/DxfSketch.h"

#include <cmath>

#include "base/RunError.h"
#include "readers/embroidery/BulgeArc.h"
#include "readers/embroidery/EmbroideryFrame.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// The counterclockwise turn from one angle to another, within [0, 2 pi).
double TurnFrom(double from, double to) {
    const double d = std::fmod(to - from, 2 * Pi);
    return d < 0 ? d + 2 * Pi : d;
}

}  // namespace

void DxfSketch::Widen(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) RaiseError(ErrOverflow);
    if (Points.empty()) {
        Box = Extent{x, x, y, y};
        return;
    }
    if (x < Box.MinX) Box.MinX = x;
    if (x > Box.MaxX) Box.MaxX = x;
    if (y < Box.MinY) Box.MinY = y;
    if (y > Box.MaxY) Box.MaxY = y;
}

// The arc from a to b bulges beyond both: its points at 0, 90, 180 and 270 degrees
// about its centre widen the box when the arc passes them.
void DxfSketch::WidenByArc(const Point& a, const Point& b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double chord = std::hypot(dx, dy);
    if (b.Bulge == 0 || chord == 0) return;
    const double k = b.Bulge;
    // The centre lies off the chord's middle, to the left of a to b for a positive bulge.
    const double off = (1 - k * k) / (4 * k);
    const double cx = (a.X + b.X) / 2 - dy * off, cy = (a.Y + b.Y) / 2 + dx * off;
    const double r = chord * (1 + k * k) / (4 * std::abs(k));
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return;
    const double start = std::atan2(a.Y - cy, a.X - cx);
    const double sweep = 4 * std::atan(k);
    for (int q = 0; q < 4; ++q) {
        const double angle = q * Pi / 2;
        const double turn = sweep > 0 ? TurnFrom(start, angle) : TurnFrom(angle, start);
        if (turn <= std::abs(sweep)) Widen(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
}

void DxfSketch::Push(const Point& p) {
    if (static_cast<double>(Points.size()) >= MostSketchPoints) RaiseError(ErrOutOfMemory);
    Widen(p.X, p.Y);
    if (p.Bulge != 0 && !Points.empty()) WidenByArc(Points.back(), p);
    Points.push_back(p);
}

void DxfSketch::Append(double x, double y, double bulge, Integer colour, Byte kind) {
    if (kind == 0 && !Points.empty() && Points.back().Colour != colour) {
        const Point& last = Points.back();
        Push(Point{last.X, last.Y, 0, colour, 1});
    }
    Push(Point{x, y, bulge, colour, kind});
}

bool DxfSketch::EndsAt(double x, double y, Integer colour) const {
    if (Points.empty()) return false;
    const Point& last = Points.back();
    return last.X == x && last.Y == y && last.Colour == colour;
}

PointBox DxfSketch::Emit(PatternModel& m, Single scale) const {
    if (!std::isfinite(Width()) || !std::isfinite(Height())) RaiseError(ErrOverflow);
    const Single s = ShrinkToFit(scale, Width(), Height(), MostGridSize);
    PointBox box = PointBox::Starting(65536, 0);
    double arcPointsLeft = MostArcPoints;
    m.StitchPoints.Reserve(m.StitchPointCount + static_cast<Long>(Points.size()));
    auto put = [&m, &box](double x, double y, Integer colour, Byte kind) {
        const Long px = static_cast<Long>(x), py = static_cast<Long>(y);
        AppendDesignPoint(m, px, py, colour, kind);
        box.Widen(px, py);
        m.Palette[colour].Usage = UsagePath;
    };
    double lastX = 0, lastY = 0;
    for (const Point& p : Points) {
        const double x = static_cast<double>(s) * (p.X - Box.MinX), y = static_cast<double>(s) * (p.Y - Box.MinY);
        if (p.Bulge != 0 && &p != &Points.front())
            PutBulgeArcPoints(lastX, lastY, x, y, p.Bulge, arcPointsLeft,
                              [&](double ax, double ay) { put(ax, ay, p.Colour, 0); });
        put(std::floor(x + 0.5), std::floor(y + 0.5), p.Colour, p.Kind);
        lastX = x;
        lastY = y;
    }
    return box;
}
