#pragma once
// Pattern Maker charts, PAT and XSD files of the program's generations 3, 4 and
// 5: the palette with brands, blends, strands, symbols and line styles, the
// fabric and the texts, the cells (a plain stream up to version 4.11, a
// scrambled one from 4.12 on), the extended cells, knots, lines, beads and, in
// generation 5, specialty stitches.
#include "services/reading/ReadContext.h"

// Reads the file into the model. True when the file is a chart
// read to its end with a valid size, and also when it carries the signature but
// a version this reader does not know (FileFormatVersion 0, VersionText "0": the
// version gate shows it as unsupported); false otherwise.
ReadOutcome ReadPatternMaker(ReadContext& context);
