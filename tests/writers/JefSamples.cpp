// JEF, JEF+ and SEW samples: the sample design, and a small JEF design with a colour
// change beyond the listed threads.
#include <vector>

#include "FormatSamples.h"
#include "JefWriter.h"

KQV_FORMAT_SAMPLES("JEF", [] {
    using namespace designwriter;
    JanomeDesign small{{2},
                       JanomeMove(40, 30) + JanomeEscape(1) + JanomeEscape(2) + JanomeMove(-20, 10) +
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
    // Counts beyond the records a cut leaves are not used: the records then run to the
    // end of the file, so any cut past the header reads.
    FormatSample s = WholeSample("sample.sew", SewFile(SampleJanomeDesign()));
    s.NeededLength = 7544;
    return std::vector<FormatSample>{s};
});
