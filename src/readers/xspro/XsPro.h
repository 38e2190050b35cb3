#pragma once
// XS Pro charts (XSM and XSP, one layout): size, fabric colour, up to 219 thread
// colours completed as DMC threads, whole and part stitches, backstitch lines,
// French knots, beads and notes. The newer XS Pro form is recognised, not read.
#include "services/reading/ReadContext.h"
#include "base/Types.h"

struct PatternModel;

// Read (unchecked) when the file begins with "PK" or "XSPPLAT" (the newer form);
// not this reader's file otherwise. Reads nothing into the model.
ReadOutcome ReadXsProNewerForm(ReadContext& context);

// Reads the file into the model: true when the file's version is
// accepted (a valid size needed), else false. The version fields stay set
// for a file whose version is refused.
bool ReadXsPro(ReadContext& context);

// Completes Palette(slot) as a DMC thread: brand fields, the number's form, the
// description of a free or special slot, and the symbol.
void CompleteXsProColour(PatternModel& m, Integer slot);

// Shades entries 0 to lastEntry for the versions that store their colours
// inverted, with a shade percentage in the top byte.
void ShadeXsProColours(PatternModel& m, Integer lastEntry);
