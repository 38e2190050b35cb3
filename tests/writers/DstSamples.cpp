// DST samples: the design the project ships and a small one with a jump and a
// colour change.
#include <string>
#include <utility>
#include <vector>

#include "DstWriter.h"
#include "FormatSamples.h"

namespace {

// A file that ends inside the end record its header counts still ends the design, so
// the last two bytes of a sample are not needed.
FormatSample DstSample(std::string name, std::string bytes) {
    FormatSample s = WholeSample(std::move(name), std::move(bytes));
    s.NeededLength -= 2;
    return s;
}

}  // namespace

KQV_FORMAT_SAMPLES("DST", [] {
    using namespace designwriter;
    DstBuilder small;
    small.JumpTo(30, 20);
    small.StitchTo(-40, 60);
    small.ColourChange();
    small.StitchTo(200, -150);
    return std::vector<FormatSample>{DstSample("sample.dst", SampleDst()), DstSample("small.dst", small.File())};
});
