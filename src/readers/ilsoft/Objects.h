#pragma once
// The object list of I.L.SOFT charts: backstitch lines, French knots, beads and
// grey rectangles drawn over the cells, in half-cell units from the canvas's top
// left corner. Every coordinate widens the used box; every colour an object uses
// is marked with its usage bit.
//
// Stitch R-XP, Stitch2000/PP and Designer Gold 3.0: typed records, each an Int16
// type word (1 line, 2 knot, 3 rectangle, 4 bead, 5 nothing, 6 line in units of
// a thirtieth of a half cell), its record and 2 bytes not read; any other type
// ends the list. Designer Gold 2.0: line records only (x1, y1, x2, y2, colour
// word whose low byte less 56 is the colour), ended by the word 999.
#include "readers/ilsoft/ILSoftLayout.h"

struct PatternModel;

class PatternInput;

void ReadILSoftObjects(PatternModel& m, PatternInput& in, UsedBox& box);
void ReadILSoftLineRecords(PatternModel& m, PatternInput& in, UsedBox& box);
