#pragma once
// PCStitch patterns of format versions 4 to 10: pattern files (PAT, BPT) and the
// pattern of a selected item of a PCStitch side file (library, border, stitched
// font, CustomStitch).
#include "services/reading/ReadContext.h"

// Reads the file at path, or m's selected item, into m. True when
// the pattern was recognised and read; also True, with only the version fields
// set, for a version-8 pattern of a program version whose layout is unknown, so
// that the version gate shows it as unsupported.
ReadOutcome ReadPcStitchPattern(ReadContext& context);
