#pragma once
// The content of a DigiStitch chart after its colour slots: the cells, the lines
// and the knots, and the crop to the area they use.
#include "base/Types.h"

struct PatternModel;

class PatternInput;

// Reads the skipped byte grid, the cells, the lines and the knots into a grid of
// PatternWidth x PatternHeight, then crops the chart to what they use.
void ReadDigiStitchContent(PatternModel& m, PatternInput& in);
