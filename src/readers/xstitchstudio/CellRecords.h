#pragma once
// What the X-Stitch Studio family's charts, borders and motifs share of their
// records: colour indexes, positions in half cells, and the cell records of the
// column grids and motifs (a whole cell, or a cell split along a diagonal between
// two colours).
#include "model/PatternModel.h"

// A colour index of a record as the palette index it names; outside 0 to 255
// error 9.
Byte ColourIndex(Long colour);

// A position in cells (half-cell steps) in half-cell units, rounded half to even;
// beyond 16 bits error 6.
Integer HalfCells(double cells);

// Applies the record (first, second, type) to Grid cell (x, y). Type 0 gives all
// four quarters the first colour (0 empties the cell). Type 1 gives the
// top-left, bottom-left and bottom-right quarters the first colour and the
// top-right one the second; type 2 the top-left, top-right and bottom-left
// quarters the first and the bottom-right one the second. A split cell with no
// first colour gives the second one three quarters: type 1 all but the
// bottom-left one, type 2 all but the top-left one. Any other type, or colours
// that are neither 0 nor positive, change nothing. Every colour stored gets the
// cells bit of its Usage; a colour or a cell outside the palette or the grid is
// error 9.
void ApplySplitCell(PatternModel& m, Long x, Long y, Integer first, Integer second, double type);
