#pragma once
// Charts that store plain RGB colours are shown in DMC threads: each of their
// colours becomes the DMC floss nearest to it, measured in YCbCr (the JPEG
// conversion), among the leading FlossMatchCount records of the floss table.
#include "base/Types.h"

struct PatternModel;

// The index of the floss nearest to the colour of palette entry c (only its low
// three bytes count); of several at the same distance the first. 0 when no
// floss table is loaded.
Integer FindNearestDmcColour(PatternModel& m, Integer c);

// Rewrites the first thread of palette entry c as its nearest DMC floss, or as a
// custom colour numbered c that keeps its own RGB when no floss table is
// loaded; either way symbol c + 32 in Arial.
void MatchColourToDmc(PatternModel& m, Integer c);
