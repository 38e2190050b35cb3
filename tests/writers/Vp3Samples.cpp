// VP3 samples: the sample design, one block per thread.
#include <vector>

#include "FormatSamples.h"
#include "Vp3Writer.h"

KQV_FORMAT_SAMPLES("VP3", [] {
    using namespace designwriter;
    return std::vector<FormatSample>{WholeSample("sample.vp3", Vp3File(SampleVp3Design()))};
});
