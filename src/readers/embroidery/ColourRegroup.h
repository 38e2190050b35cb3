#pragma once
// Regrouping a design's points by colour, for the drawings whose colours come in
// any order (PLT, DXF): through a scratch file, so that a design of millions of
// points is never held twice.
#include "model/PatternModel.h"

// Regroups StitchPoints by colour (1 to ColourCount, order kept within a colour)
// through the scratch file GrpByCol.tmp in the run folder.
void GroupPointsByColour(PatternModel& m);
