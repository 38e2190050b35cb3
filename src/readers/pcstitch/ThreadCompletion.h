#pragma once
// Completing one thread of a PCStitch colour record: brand fields from the brand
// keys, "a/b" numbers and descriptions as blends, DMC 310 for a thread without a
// brand, the DMC names of white, ecru and B5200, printable symbol codes.
#include "base/Types.h"

struct PatternModel;

// Completes thread slot (1, or 2 for the blend partner) of Palette(colourIndex).
// The pattern reader calls it for slot 2 first when the record holds a second
// thread, then for slot 1.
void CompletePcStitchColourThread(PatternModel& m, Integer colourIndex, int slot);
