// EXP and KSM samples: the sample design, and a small EXP with every kind of escape. Neither
// format ends in a mark: a cut file is a smaller design, down to an empty one once the
// header (KSM) is there.
#include <vector>

#include "ExpWriter.h"
#include "FormatSamples.h"

namespace {

using namespace designwriter;

FormatSample Needing(FormatSample s, size_t needed) {
    s.NeededLength = needed;
    return s;
}

}  // namespace

KQV_FORMAT_SAMPLES("EXP", [] {
    const std::string escapes = ExpJump(20, 30) + ExpStitch(-40, 10) + ExpEscape(0x80) + ExpColourChange() +
                                ExpStitch(15, -60) + ExpEscape(0x81) + ExpStitch(5, 5);
    return std::vector<FormatSample>{Needing(WholeSample("sample.exp", ExpFile(SampleSketch(127))), 1),
                                     Needing(WholeSample("escapes.exp", escapes), 1)};
});

KQV_FORMAT_SAMPLES("KSM", [] {
    return std::vector<FormatSample>{Needing(WholeSample("sample.ksm", KsmFile(SampleSketch(255))), 512)};
});
