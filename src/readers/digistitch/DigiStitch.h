#pragma once
// Cross-stitch charts of the program DigiStitch (PTN), versions 3 and 4: a fixed
// header with the chart's texts, a fixed number of colour slots, the cells as
// 5-byte records, a line list and a French-knot list. The chart is shown cropped
// to the area that holds stitches, lines or knots.
#include "services/reading/ReadContext.h"
#include "base/Types.h"

struct PatternModel;

// Reads the file into the model: true when it is a DigiStitch chart (a valid size
// needed), false otherwise.
bool ReadDigiStitch(ReadContext& context);

// Completes the brand fields of m's palette entry i from the brand keys, after its slot
// was read: an unknown brand becomes a custom thread; DMC 1 and 2 are Blanc and Ecru.
void CompleteDigiStitchColour(PatternModel& m, Integer i);
