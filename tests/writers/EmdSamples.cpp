// EMD samples: the motif.
#include <vector>

#include "EmdWriter.h"
#include "FormatSamples.h"

KQV_FORMAT_SAMPLES("EMD", [] {
    using namespace designwriter;
    return std::vector<FormatSample>{WholeSample("motif.emd", EmdFile(SampleMotif()))};
});
