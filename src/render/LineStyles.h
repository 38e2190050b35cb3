#pragma once
// Backstitch lines in their seven styles, and the tilted double oval of the
// French knots of kinds 4 and 5. Coordinates in twips; every line and point uses
// the surface's pen width, which these operations read and do not change.
#include <vector>

#include "model/PatternModel.h"
#include "platform/DrawSurface.h"

// Line styles of BackstitchLine.Style.
enum : Byte {
    StyleSolid = 0,
    StyleDashed = 1,
    StyleDotted = 2,
    StyleDashDot = 3,
    StyleTicked = 4,  // solid with cross ticks
    StyleWave = 5,
    StyleTickedDash = 6  // dashes with a tick across each
};

// One line (x1, y1) to (x2, y2) in the colour and line style; scale is the cell
// size in twips (below 45 every style is drawn solid). A style outside 0 to 6 is
// drawn solid.
void DrawStyledSegment(DrawSurface& picture, Single scale, Single x1, Single y1, Single x2, Single y2, Long colour,
                       Byte lineStyle);

// One point of the tilted double oval: X[1], Y[1] the outer oval, X[2], Y[2] the
// inner one, as offsets from the centre.
struct BeadOutlinePoint {
    FixedArray<Single, 1, 2> X;
    FixedArray<Single, 1, 2> Y;
};

// The oval of the last BuildBeadOutline: 181 points, one per 2 degrees, the last
// closing the outline.
extern std::vector<BeadOutlinePoint> BeadOutlinePoints;

// Builds BeadOutlinePoints for an oval of semi-axes 1.4 x size and 0.7 x size,
// turned by 75 degrees, with the inner oval at 0.8 of it.
void BuildBeadOutline(Single size);

// Draws the outer (which = 1) or inner (which = 2) oval around (x, y); mirror -1
// mirrors it left to right.
void DrawBeadOutline(DrawSurface& picture, Single x, Single y, Integer mirror, Long colour, Integer which);
