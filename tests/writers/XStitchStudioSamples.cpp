// X-Stitch Studio samples: charts and borders in the layouts of versions 1, 2 and 3,
// and motifs of both versions. A version-3 grid of row records runs to the end of
// the file, so a cut at the end of a record still reads; a column grid is needed
// whole, and a motif needs its last line begun.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "XStitchStudioWriter.h"

namespace {

std::vector<FormatSample> ChartSamples(const std::vector<int32_t>& versions) {
    using namespace xstitchwriter;
    std::vector<FormatSample> samples;
    for (int32_t version : versions) {
        const ChartFile c = SampleChart(version);
        FormatSample s = WholeSample("chart version " + std::to_string(version), ChartBytes(c));
        if (c.RowForm()) s.NeededLength = ChartHead(c).size();
        samples.push_back(s);
    }
    return samples;
}

}  // namespace

KQV_FORMAT_SAMPLES("CHART", [] { return ChartSamples({100, 200, 300}); });
KQV_FORMAT_SAMPLES("BORDER", [] { return ChartSamples({250, 300}); });

KQV_FORMAT_SAMPLES("MOTIF", [] {
    using namespace xstitchwriter;
    std::vector<FormatSample> samples;
    for (int version : {1, 2}) {
        FormatSample s = WholeSample("motif version " + std::to_string(version), MotifBytes(SampleMotif(version)));
        s.NeededLength = s.Bytes.rfind("\r\n", s.Bytes.size() - 3) + 3;
        samples.push_back(s);
    }
    return samples;
});
