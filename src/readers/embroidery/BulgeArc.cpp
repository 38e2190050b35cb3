#include "readers/embroidery/BulgeArc.h"

#include <algorithm>
#include <cmath>

#include "base/Pi.h"
#include "base/RunError.h"

namespace {

// A piece a hair over the limit (rounding) does not count as one more.
constexpr double Slack = 1e-9;

double AnglePieces(double theta) { return std::ceil(std::abs(theta) / (MostPieceDegrees * Pi / 180) - Slack); }

double PiecesOf(double chord, double theta, double halfSine) {
    const double length = std::abs(chord / (2 * halfSine) * theta);
    return std::max({1.0, AnglePieces(theta), std::ceil(length / MostPieceLength - Slack)});
}

}  // namespace

double ArcLeastPieces(double theta) { return std::max(1.0, AnglePieces(theta)); }

double BulgeArcPieces(double ax, double ay, double bx, double by, double bulge) {
    const double chord = std::hypot(bx - ax, by - ay);
    if (bulge == 0 || chord == 0) return 1;
    const double theta = 4 * std::atan(bulge);
    return PiecesOf(chord, theta, std::sin(theta / 2));
}

void PutBulgeArcPoints(double ax, double ay, double bx, double by, double bulge, double& pointsLeft,
                       const std::function<void(double x, double y)>& put) {
    const double dx = bx - ax, dy = by - ay;
    const double chord = std::hypot(dx, dy);
    if (bulge == 0 || chord == 0) return;
    const double theta = 4 * std::atan(bulge);
    const double halfSine = std::sin(theta / 2);
    const double pieces = PiecesOf(chord, theta, halfSine);
    if (!(pieces - 1 <= pointsLeft)) RaiseError(ErrOutOfMemory);
    pointsLeft -= pieces - 1;
    // After sweeping phi of theta, the point lies at a + (b - a) sin(phi/2) / sin(theta/2)
    // turned by (phi - theta) / 2: no centre is needed, so flat arcs stay exact.
    for (double k = 1; k < pieces; ++k) {
        const double phi = theta * k / pieces;
        const double ratio = std::sin(phi / 2) / halfSine;
        const double c = std::cos((phi - theta) / 2), s = std::sin((phi - theta) / 2);
        put(std::floor(ax + ratio * (dx * c - dy * s) + 0.5), std::floor(ay + ratio * (dx * s + dy * c) + 0.5));
    }
}
