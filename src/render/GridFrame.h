#pragma once
// The chart grid with its centre ticks, laid over a drawn pattern, and the sunken
// 3D frame around the preview picture.
#include "model/PatternModel.h"
#include "platform/DrawSurface.h"

// Grid lines every GridSpacing cells (or half inch, inch, centimetre of fabric)
// over the model's pattern whose top-left corner is at (x0, y0), scale twips a
// cell, and four centre ticks in the margin. Nothing when the spacing is 0 or its
// step is below 60 twips. Leaves the pen width and line style as it found them.
void DrawGrid(DrawSurface& picture, const PatternModel& model, Single scale, Single x0, Single y0);

// The sunken edge on the picture's own outermost pixels.
void DrawSunkenFrame(DrawSurface& picture);

// A pixel rectangle, right and bottom being the last pixel's coordinates.
struct PixelRect {
    Long Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The Windows sunken edge inside the rectangle: outer ring in the button shadow and
// highlight colours, inner ring in the 3D dark shadow and 3D light colours.
void Draw3DEdge(DrawSurface& picture, const PixelRect& rect);
