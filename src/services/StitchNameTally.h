#pragma once
// The tally of specialty-stitch names that chart readers keep in the pattern model.
#include <string>

struct PatternModel;

// Counts name in m.StitchNameTally (entries 1 to its upper bound): an
// entry with that Name gets Count + 1; otherwise a new last entry with Count 1.
// suffixed adds character code 1 to the new entry's name, so it never matches again.
void CountNamedItem(PatternModel& m, const std::string& name, bool suffixed);
