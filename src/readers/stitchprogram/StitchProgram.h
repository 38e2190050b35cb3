#pragma once
// Stitch program patterns (SPF): a text file of keyed header lines, notes and
// run lines that fill the grid with full cross stitches and draw straight lines
// along the edges and diagonals of cells. Colours are indexes into the DMC
// table DmcFls3.tbl, completed from it at the end of the file.
#include "services/reading/ReadContext.h"
#include "base/Types.h"

struct PatternModel;

// Reads the file into the model: true when the file begins with
// the Stitch program's first line, its colours are in DmcFls3.tbl and its size is
// valid; false otherwise, and at once while DmcFls3.tbl is not present.
bool ReadStitchProgram(ReadContext& context);

// Completes Palette(slot) as a DMC stranded cotton thread.
void CompleteStitchProgramColour(PatternModel& m, Integer slot);
