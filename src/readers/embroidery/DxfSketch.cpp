#include "readers/embroidery/DxfSketch.h"

#include <cfloat>
#include <cmath>

#include "base/Pi.h"
#include "base/RunError.h"
#include "readers/embroidery/BulgeArc.h"
#include "readers/embroidery/EmbroideryFrame.h"

namespace {

constexpr double HeldScale = 0x1p-64;

// The counterclockwise turn from one angle to another, within [0, 2 pi).
double TurnFrom(double from, double to) {
    const double d = std::fmod(to - from, 2 * Pi);
    return d < 0 ? d + 2 * Pi : d;
}

// A value in single precision; false when it lies beyond (or is no number).
bool ToSingle(double v, float& out) {
    if (!(std::abs(v) < FLT_MAX)) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

bool DxfSketch::HoldOf(double x, double y, Held& h) const {
    return ToSingle((x - OriginX) * HeldScale, h.X) && ToSingle((y - OriginY) * HeldScale, h.Y);
}

double DxfSketch::Offset(float v) { return static_cast<double>(v) / HeldScale; }

void DxfSketch::Widen(double x, double y) {
    if (Count == 0) {
        Box = Extent{x, x, y, y};
        return;
    }
    if (x < Box.MinX) Box.MinX = x;
    if (x > Box.MaxX) Box.MaxX = x;
    if (y < Box.MinY) Box.MinY = y;
    if (y > Box.MaxY) Box.MaxY = y;
}

// The arc from a to b bulges beyond both: its points at 0, 90, 180 and 270 degrees
// about its centre widen the box when the arc passes them. sweep: 4 atan(k).
void DxfSketch::WidenByArc(double ax, double ay, double bx, double by, double k, double sweep) {
    const double dx = bx - ax, dy = by - ay;
    const double chord = std::hypot(dx, dy);
    if (k == 0 || chord == 0) return;
    // The centre lies off the chord's middle, to the left of a to b for a positive bulge.
    const double off = (1 - k * k) / (4 * k);
    const double cx = (ax + bx) / 2 - dy * off, cy = (ay + by) / 2 + dx * off;
    const double r = chord * (1 + k * k) / (4 * std::abs(k));
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return;
    const double start = std::atan2(ay - cy, ax - cx);
    const double quadrant[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int q = 0; q < 4; ++q) {
        const double angle = q * Pi / 2;
        const double turn = sweep > 0 ? TurnFrom(start, angle) : TurnFrom(angle, start);
        if (turn <= std::abs(sweep)) Widen(cx + r * quadrant[q][0], cy + r * quadrant[q][1]);
    }
}

void DxfSketch::Push(const Held& h, double bulge, Integer colour, Byte kind) {
    if (colour < 0 || colour > 255) RaiseError(ErrOverflow);
    // The first point has no segment to curve.
    float b = 0;
    if (Count > 0 && bulge != 0 && !ToSingle(bulge, b)) b = std::signbit(bulge) ? -FLT_MAX : FLT_MAX;
    const double x = Offset(h.X), y = Offset(h.Y);
    if (b == 0) {
        if (PointsLeft == 0) RaiseError(ErrOutOfMemory);
        --PointsLeft;
        Widen(x, y);
    } else {
        TakeCurve(h, x, y, b);
    }
    if (Count % PieceSize == 0) Pieces.push_back(std::unique_ptr<Piece>(new Piece));  // filled as it goes
    Piece& p = *Pieces.back();
    const size_t i = Count % PieceSize;
    p.X[i] = h.X;
    p.Y[i] = h.Y;
    p.Colour[i] = static_cast<Byte>(colour);
    p.Flags[i] = static_cast<Byte>((kind != 0 ? Jump : 0) | (b != 0 ? Bulged : 0));
    ++Count;
    Last = h;
    LastColour = colour;
}

void DxfSketch::TakeCurve(const Held& h, double x, double y, float b) {
    // The pieces a curve's angle asks for are known now, whatever scale the drawing gets
    // (a curve between two points on one spot has none): a drawing whose points pass
    // the most with them ends here.
    const bool curved = h.X != Last.X || h.Y != Last.Y;
    const double sweep = curved ? 4 * std::atan(static_cast<double>(b)) : 0;
    const size_t points = curved ? static_cast<size_t>(ArcLeastPieces(sweep)) : 1;
    if (points > PointsLeft) RaiseError(ErrOutOfMemory);
    PointsLeft -= points;
    Widen(x, y);
    if (curved) WidenByArc(Offset(Last.X), Offset(Last.Y), x, y, b, sweep);
    Bulges.push_back(b);
}

void DxfSketch::Append(double x, double y, double bulge, Integer colour, Byte kind) {
    if (Count == 0) {
        OriginX = x;
        OriginY = y;
    }
    Held h;
    if (!HoldOf(x, y, h)) RaiseError(ErrOverflow);
    if (kind == 0 && Count > 0 && LastColour != colour) Push(Last, 0, colour, 1);
    Push(h, bulge, colour, kind);
}

bool DxfSketch::EndsAt(double x, double y, Integer colour) const {
    Held h;
    if (Count == 0 || !HoldOf(x, y, h)) return false;
    return h.X == Last.X && h.Y == Last.Y && LastColour == colour;
}

// The points the curved segments add at scale s.
double DxfSketch::ArcPointsAt(Single s) const {
    double points = 0, lastX = 0, lastY = 0;
    size_t bulge = 0;
    for (size_t n = 0; n < Count; ++n) {
        const Piece& p = *Pieces[n / PieceSize];
        const size_t i = n % PieceSize;
        const double x = static_cast<double>(s) * (Offset(p.X[i]) - Box.MinX);
        const double y = static_cast<double>(s) * (Offset(p.Y[i]) - Box.MinY);
        if (p.Flags[i] & Bulged) points += BulgeArcPieces(lastX, lastY, x, y, Bulges[bulge++]) - 1;
        lastX = x;
        lastY = y;
    }
    return points;
}

PointBox DxfSketch::Emit(PatternModel& m, Single scale) {
    if (!std::isfinite(Width()) || !std::isfinite(Height())) RaiseError(ErrOverflow);
    const Single s = ShrinkToFit(scale, Width(), Height(), MostGridSize);
    const double arcPoints = Bulges.empty() ? 0 : ArcPointsAt(s);
    double arcPointsLeft = MostDrawingPoints - static_cast<double>(Count);
    if (arcPoints > arcPointsLeft) RaiseError(ErrOutOfMemory);
    m.StitchPoints.Reserve(m.StitchPointCount + static_cast<Long>(Count) + static_cast<Long>(arcPoints));

    PointBox box = PointBox::Empty();
    auto put = [&m, &box](double x, double y, Integer colour, Byte kind) {
        const Long px = static_cast<Long>(x), py = static_cast<Long>(y);
        AppendDesignPoint(m, px, py, colour, kind);
        box.Widen(px, py);
        m.Palette[colour].Usage = UsagePath;
    };
    double lastX = 0, lastY = 0;
    for (size_t n = 0; n < Count; ++n) {
        Piece& p = *Pieces[n / PieceSize];
        const size_t i = n % PieceSize;
        const double x = static_cast<double>(s) * (Offset(p.X[i]) - Box.MinX);
        const double y = static_cast<double>(s) * (Offset(p.Y[i]) - Box.MinY);
        const Integer colour = p.Colour[i];
        if (p.Flags[i] & Bulged) {
            PutBulgeArcPoints(lastX, lastY, x, y, Bulges.front(), arcPointsLeft,
                              [&](double ax, double ay) { put(ax, ay, colour, 0); });
            Bulges.pop_front();
        }
        put(std::floor(x + 0.5), std::floor(y + 0.5), colour, (p.Flags[i] & Jump) ? 1 : 0);
        lastX = x;
        lastY = y;
        if (i == PieceSize - 1) Pieces[n / PieceSize].reset();
    }
    Pieces.clear();
    Bulges.clear();
    Count = 0;
    PointsLeft = MostPoints;
    return box;
}
