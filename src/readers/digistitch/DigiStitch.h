#pragma once
// Cross-stitch charts of the program DigiStitch (PTN), versions 3 and 4: a fixed
// header with the chart's texts, a fixed number of colour slots, the cells as
// 5-byte records, a line list and a French-knot list. The chart is shown cropped
// to the area that holds stitches, lines or knots.
#include <string>
#include "base/Types.h"

struct PatternModel;

// Reads the file at path into m: True (-1) when it is a DigiStitch chart
// read at a valid size, else False (0).
Integer ReadDigiStitchChart(PatternModel& m, const std::string& path);

// Completes the brand fields of m's palette entry i from the brand keys, after its slot
// was read: an unknown brand becomes a custom thread; DMC 1 and 2 are Blanc and Ecru.
void CompleteDigiStitchColour(PatternModel& m, Integer i);
