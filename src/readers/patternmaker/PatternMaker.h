#pragma once
// Pattern Maker charts, PAT and XSD files of the program's generations 3, 4 and
// 5: the palette with brands, blends, strands, symbols and line styles, the
// fabric and the texts, the cells (a plain stream up to version 4.11, a
// scrambled one from 4.12 on), the extended cells, knots, lines, beads and, in
// generation 5, specialty stitches.
#include <string>
#include "base/Types.h"

struct PatternModel;

// Reads the file at path into m. True (-1) when the file is a chart
// read to its end with a valid size, and also when it carries the signature but
// a version this reader does not know (FileFormatVersion 0, VersionText "0": the
// version gate shows it as unsupported); False (0) otherwise.
Integer ReadPatternMakerFile(PatternModel& m, const std::string& path);
