#pragma once
// Chart and border files of the X-Stitch Studio family of Ursa Software (the
// extensions CHART and BORDER share one format).

#include "services/reading/ReadContext.h"

// Reads the file into the model: read when the file was recognised and, for a
// version from 1 to 3, read (a valid size needed); a recognised file of another
// version is read unchecked with nothing more read (the version gate refuses it).
ReadOutcome ReadXStitchChart(ReadContext& context);
