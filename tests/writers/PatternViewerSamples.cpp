// PVF samples: a file holding a tiny JPEG. Every byte is needed: the picture's
// stated length runs to the end of the file.
#include <vector>

#include "FormatSamples.h"
#include "PatternViewerWriter.h"

KQV_FORMAT_SAMPLES("PVF",
                   [] { return std::vector<FormatSample>{WholeSample("birds.pvf", pvfwriter::SamplePvf())}; });
