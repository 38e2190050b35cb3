// EMD samples: the sample design.
#include <vector>

#include "EmdWriter.h"
#include "FormatSamples.h"

KQV_FORMAT_SAMPLES("EMD", [] {
    using namespace designwriter;
    return std::vector<FormatSample>{WholeSample("sample.emd", EmdFile(SampleSketch(127)))};
});
