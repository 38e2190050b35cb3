// SCC samples: a chart of a decoded version, and a file of another version, of
// which only the identification, the version and the tag are read.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "StitchCraftWriter.h"

KQV_FORMAT_SAMPLES("SCC", [] {
    using namespace scc;
    std::vector<FormatSample> samples;
    samples.push_back(WholeSample("chart 3.30.02", SccFile(SampleChart())));
    SccChart other = SampleChart();
    other.Version = "StitchCraft 5.1";
    FormatSample s = WholeSample("version 5.1", SccFile(other));
    s.NeededLength = 48;
    samples.push_back(s);
    return samples;
});
