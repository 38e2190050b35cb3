// Exchange-format samples: the sample chart in every layout and the fixture chart.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "UxsWriter.h"
#include "model/PatternModel.h"
#include "viewer/shell/ShellState.h"

// Reads one stored file, then refills and serialises the global pattern model for each version
// from 10000 to 10700, and resets the model at the end so that later users don't inherit the
// sample chart.
KQV_FORMAT_SAMPLES("UXS", [] {
    std::vector<FormatSample> samples;
    samples.push_back(WholeSample("sample-chart.uxs", FixtureBytes("sample-chart.uxs")));
    for (int32_t version : {10000, 10100, 10200, 10300, 10400, 10500, 10600, 10700}) {
        uxs_test::FillSampleChart();
        samples.push_back(
            WholeSample("chart " + std::to_string(version), uxs_test::UxsWriter(version).Bytes(Pattern)));
    }
    ResetPatternModel(Pattern);
    return samples;
});
