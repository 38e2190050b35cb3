#pragma once
// Curved segments of CAD drawings: a segment from a to b with a bulge (the tangent of a
// quarter of its included angle) drawn as straight pieces.
#include <functional>

// The straight pieces a curved segment is drawn as: at most 10 degrees of arc and at
// most 1 mm (10 design units) each, at least one.
constexpr double MostPieceDegrees = 10;
constexpr double MostPieceLength = 10;

// The number of straight pieces of the arc from ax, ay to bx, by (design units) whose
// included angle is 4 atan(bulge); 1 for a straight or empty segment.
double BulgeArcPieces(double ax, double ay, double bx, double by, double bulge);

// The least straight pieces that an arc of the included angle theta (4 atan(bulge)) is
// drawn in, however long it is: those its angle asks for.
double ArcLeastPieces(double theta);

// Calls put with the inner points of the arc from ax, ay to bx, by (design units)
// whose included angle is 4 atan(bulge), counterclockwise for a positive bulge,
// rounded half up to whole units; none for a straight or empty segment. pointsLeft
// is the budget of points the arcs of one drawing may still add: an arc of more
// fails with error 7 (out of memory), and the points it adds are taken off.
void PutBulgeArcPoints(double ax, double ay, double bx, double by, double bulge, double& pointsLeft,
                       const std::function<void(double x, double y)>& put);
