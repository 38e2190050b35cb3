// SHV samples: the sample design. The stitch data runs to the end of the file, so every
// cut after the colour records still reads as a (smaller) design.
#include <vector>

#include "FormatSamples.h"
#include "ShvWriter.h"

KQV_FORMAT_SAMPLES("SHV", [] {
    using namespace designwriter;
    const ShvDesign d = SampleShvDesign();
    FormatSample s = WholeSample("sample.shv", ShvFile(d));
    s.NeededLength = ShvHeaderLength(d);
    return std::vector<FormatSample>{s};
});
