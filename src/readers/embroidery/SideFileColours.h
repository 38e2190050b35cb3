#pragma once
// Thread colours of a design from the colour file the machine's software writes
// next to it, else the 32 default colours.
#include <string>

#include "model/PatternModel.h"

// Thread colours for m's entries from 1 upward from the side file next to the
// design at designPath (".00o" for 10O designs, ".edr", ".rgb", ".col"), else
// the 32 default colours.
void ReadColourSideFile(PatternModel& m, const std::string& designPath);

// Gives entries 1 to 96 the 32 default colours, three times over.
void ApplyDefaultColours(PatternModel& m);

// The side file base + ext, matched without regard to the case of the name as on
// the file systems the design software runs on; the empty text when there is none.
std::string FindSideFile(const std::string& base, const std::string& ext);
