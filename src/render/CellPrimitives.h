#pragma once
// The three drawing operations that paint the parts of a chart cell: a filled box
// with a one-pixel bevel under the 3D look, the two diagonals of a box, and a right
// triangle drawn as a staircase of boxes. Coordinates and sizes are twips; a
// negative size extends the figure left or up from its anchor. Each draws with
// the surface's pen width and restores whatever it changes.
#include "model/PatternModel.h"
#include "platform/DrawSurface.h"

// The box (x, y) to (x + w, y + h) in the fill of the model's palette entry
// colourIndex, with light top and left and dark bottom and right bevels under the
// 3D look when the box is wider than 29 twips either way.
void DrawFlatCell(DrawSurface& picture, const PatternModel& model, Single x, Single y, Single w, Single h,
                  Integer colourIndex);

// Both diagonals of the box (x, y) to (x + w, y + h), two pixels wide, in the colour.
void DrawCrossLines(DrawSurface& picture, Single x, Single y, Single w, Single h, Long colour);

// The right triangle with its right angle at (x, y) and legs 2w across and 2h down,
// in the fill of the model's palette entry colourIndex (the surface's fore colour
// for 0). detail bit 0 fills the corner quarter; bits 1 to 5 add ever finer
// staircase steps toward the hypotenuse. Under the 3D look and for a palette
// colour, the two legs get bevels one pixel inside.
void DrawTriangleFill(DrawSurface& picture, const PatternModel& model, Single x, Single y, Single w, Single h,
                      Integer colourIndex, Integer detail);

// The 3D look of the preview is on.
bool ThreeDLookOn();
