#pragma once
// The end of an I.L.SOFT chart read: the used colours renumbered from 1 in slot
// order (unused slots and those above the variant's slot limit dropped), the
// chart's symbol font given to every kept colour, and the chart cropped to its
// used box, with the objects shifted along.
#include <string>

#include "readers/ilsoft/ILSoftLayout.h"

struct PatternModel;

void FinishILSoftChart(PatternModel& m, const ILSoftLayout& layout, const UsedBox& box,
                       const std::string& symbolFont);
