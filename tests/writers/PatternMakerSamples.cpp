// Pattern Maker samples: the sample chart of every version in PAT and XSD form,
// and a chart of a version the reader does not know, of which only the header
// is read.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "PatternMakerWriter.h"

namespace {

using namespace pmwriter;

std::vector<FormatSample> Samples(std::initializer_list<int> versions) {
    std::vector<FormatSample> samples;
    for (int version : versions)
        samples.push_back(WholeSample("version " + std::to_string(version >> 8) + "." +
                                          std::to_string(100 + (version & 0xFF)).substr(1),
                                      ChartFile(SampleChart(version))));
    return samples;
}

}  // namespace

KQV_FORMAT_SAMPLES("PAT", [] {
    std::vector<FormatSample> samples = Samples({V306, V407, V412, V515});
    PmChart unknown = SampleChart(V306);
    unknown.Version = 0x0307;
    FormatSample s = WholeSample("unknown version", ChartFile(unknown));
    s.NeededLength = 6;
    samples.push_back(s);
    return samples;
});

KQV_FORMAT_SAMPLES("XSD", [] { return Samples({V308, V411, V412, V516}); });
