#pragma once
// XS Pro charts (XSM and XSP, one layout): size, fabric colour, up to 219 thread
// colours completed as DMC threads, whole and part stitches, backstitch lines,
// French knots, beads and notes. The newer XS Pro form is recognised, not read.
#include <string>
#include "base/Types.h"

struct PatternModel;

// True (-1) when the file at path begins with "PK" or "XSPPLAT" (the newer form);
// False (0) otherwise, also for a file that cannot be read. Reads nothing into
// the model.
Integer IsUnsupportedXsProFile(PatternModel& m, const std::string& path);

// Reads the file at path into m: True (-1) when the file's version is
// accepted and its size is valid, else False (0). The version fields stay set
// for a file whose version is refused.
Integer ReadXsProFile(PatternModel& m, const std::string& path);

// Completes Palette(slot) as a DMC thread: brand fields, the number's form, the
// description of a free or special slot, and the symbol.
void CompleteXsProColour(PatternModel& m, Integer slot);

// Shades entries 0 to lastEntry for the versions that store their colours
// inverted, with a shade percentage in the top byte.
void ShadeXsProColours(PatternModel& m, Integer lastEntry);
