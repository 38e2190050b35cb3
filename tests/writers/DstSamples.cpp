// DST samples: the design the project ships and a small one with a jump and a
// colour change.
#include <vector>

#include "DstWriter.h"
#include "FormatSamples.h"

KQV_FORMAT_SAMPLES("DST", [] {
    using namespace designwriter;
    DstBuilder small;
    small.JumpTo(30, 20);
    small.StitchTo(-40, 60);
    small.ColourChange();
    small.StitchTo(200, -150);
    return std::vector<FormatSample>{WholeSample("sample.dst", SampleDst()),
                                     WholeSample("small.dst", small.File())};
});
