// EMD samples: the sample design. The records are read up to the end of the file, so
// any cut past the 48-byte header reads.
#include <vector>

#include "EmdWriter.h"
#include "FormatSamples.h"

KQV_FORMAT_SAMPLES("EMD", [] {
    using namespace designwriter;
    FormatSample s = WholeSample("sample.emd", EmdFile(SampleSketch(127)));
    s.NeededLength = 48;
    return std::vector<FormatSample>{s};
});
