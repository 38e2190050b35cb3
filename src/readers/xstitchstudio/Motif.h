#pragma once
// Motif files of the X-Stitch Studio family of Ursa Software: small designs kept
// as text, one value a line.

#include "services/reading/ReadContext.h"

// Reads the file into the model: true when the identification line was recognised
// and the file was read to the end of its colour records (a size of 1 to 4000
// cells each way needed), else false.
bool ReadXStitchMotif(ReadContext& context);
