#pragma once
// The parts of a Kreuz chart read: the fixed layout of versions 2.0 and 2.1
// with its run-length cell stream, and the tagged, partly compressed chunks of
// version 2.2.
#include <cstdint>

#include "base/Types.h"

struct PatternModel;

class PatternInput;

// The strands values of a chart: the first for the cross-stitch kinds, the
// second for lines and knots; 0 when the file gives none.
struct KreuzStrands {
    Byte First = 0;
    Byte Second = 0;
};

// 2 x (value + 1), which must fit a byte.
Byte KreuzStrandsValue(int64_t value);

// The fabric count of a cell size in tenths of a millimetre (0 fails).
Integer KreuzFabricCount(int64_t cellSize);

// Versions 2.0 and 2.1, from the width on: header fields, colours, the cell
// stream and the notes. Version 2.0 wraps a run at the end of a row, 2.1 does not.
KreuzStrands ReadKreuzClassicBody(PatternModel& m, PatternInput& in, bool wrapRuns);

// Version 2.2, from the first chunk tag on.
KreuzStrands ReadKreuzChunks(PatternModel& m, PatternInput& in);
