#pragma once
// Chart and border files of the X-Stitch Studio family of Ursa Software (the
// extensions CHART and BORDER share one format).
#include <string>
#include "base/Types.h"

struct PatternModel;

// Reads the file at path into m. True (-1) when the file was recognised
// and, for a version from 1 to 3, read with a valid size; a recognised file of
// another version is True with nothing more read (the version gate refuses it).
Integer ReadXStitchStudioChart(PatternModel& m, const std::string& path);
