// SCC samples: a chart of a decoded version, and a file of another version, of
// which only the identification, the version and the tag are read.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "StitchCraftWriter.h"

KQV_FORMAT_SAMPLES("SCC", [] {
    using namespace scc;
    std::vector<FormatSample> samples;
    // A chart that ends where the labels' second texts would begin still reads.
    FormatSample chart = WholeSample("chart 3.30.02", SccFile(SampleChart()));
    for (const SccLabel& l : SampleChart().Labels) chart.NeededLength -= l.Text2.size();
    samples.push_back(chart);
    SccChart other = SampleChart();
    other.Version = "StitchCraft 5.1";
    FormatSample s = WholeSample("version 5.1", SccFile(other));
    s.NeededLength = 48;
    samples.push_back(s);
    return samples;
});
