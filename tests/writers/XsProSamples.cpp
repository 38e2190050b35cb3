// XSM and XSP samples: charts of format versions 1.33 and 1.32, and the two
// signatures of the newer form, which are recognised from their first bytes.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "XsProWriter.h"

namespace {

std::vector<FormatSample> XsProSamples() {
    using namespace xspro;
    std::vector<FormatSample> samples;
    // A chart that ends where its note count would begin still reads.
    for (int version : {133, 132}) {
        const XspChart c = SampleChart(version);
        XspChart noNotes = c;
        noNotes.Notes.clear();
        FormatSample s = WholeSample(version == 133 ? "chart 1.33" : "chart 1.32", XspFile(c));
        s.NeededLength = XspFile(noNotes).size() - 4;
        samples.push_back(s);
    }
    FormatSample zip = WholeSample("newer form, zip", std::string("PK\x03\x04", 4) + std::string(26, '\0'));
    zip.NeededLength = 2;
    samples.push_back(zip);
    FormatSample plat = WholeSample("newer form", "XSPPLAT" + std::string(9, '\x01'));
    plat.NeededLength = 7;
    samples.push_back(plat);
    return samples;
}

}  // namespace

KQV_FORMAT_SAMPLES("XSM", XsProSamples);
KQV_FORMAT_SAMPLES("XSP", XsProSamples);
