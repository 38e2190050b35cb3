// PLT samples: the sample drawing with CR LF and with LF line ends. A drawing reads once
// two points span both axes: here at the end of the frame's pen-down command.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "PltWriter.h"

namespace {

FormatSample PltSample(const std::string& name, const std::string& text) {
    FormatSample s = WholeSample(name, text);
    s.NeededLength = text.find(';', text.find("PD")) + 1;
    return s;
}

}  // namespace

KQV_FORMAT_SAMPLES("PLT", [] {
    using namespace designwriter;
    return std::vector<FormatSample>{PltSample("sample.plt", SamplePlt()), PltSample("unix.plt", SamplePlt("\n"))};
});
