// JEF, JEF+ and SEW samples: the sample design, and a small JEF design with a colour
// change beyond the listed threads.
#include <vector>

#include "FormatSamples.h"
#include "JefWriter.h"

KQV_FORMAT_SAMPLES("JEF", [] {
    using namespace designwriter;
    JanomeDesign small{{2}, JanomeMove(40, 30) + JanomeEscape(1) + JanomeEscape(2) + JanomeMove(-20, 10) +
                                JanomeMove(10, 10)};
    return std::vector<FormatSample>{WholeSample("sample.jef", JefFile(SampleJanomeDesign())),
                                     WholeSample("small.jef", JefFile(small))};
});

KQV_FORMAT_SAMPLES("JEF+", [] {
    using namespace designwriter;
    return std::vector<FormatSample>{WholeSample("sample.jef+", JefFile(SampleJanomeDesign()))};
});

KQV_FORMAT_SAMPLES("SEW", [] {
    using namespace designwriter;
    return std::vector<FormatSample>{WholeSample("sample.sew", SewFile(SampleJanomeDesign()))};
});
