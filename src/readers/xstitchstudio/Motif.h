#pragma once
// Motif files of the X-Stitch Studio family of Ursa Software: small designs kept
// as text, one value a line.
#include <string>
#include "base/Types.h"

struct PatternModel;

// Reads the file at path into m. True (-1) when the identification line
// was recognised and the file was read to the end of its colour records, with a
// size of 1 to 4000 cells each way.
Integer ReadUrsaMotifFile(PatternModel& m, const std::string& path);
