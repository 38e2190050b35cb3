// Samples of the PCS family: the sample design in each of PCS, PCD and PCQ, and in
// the big-endian PCM layout.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "PcsWriter.h"

namespace {

std::vector<FormatSample> LittleEndianSamples(const std::string& name) {
    return {WholeSample(name, designwriter::PcsFile(designwriter::SamplePcsDesign()))};
}

KQV_FORMAT_SAMPLES("PCS", [] { return LittleEndianSamples("sample.pcs"); });
KQV_FORMAT_SAMPLES("PCD", [] { return LittleEndianSamples("sample.pcd"); });
KQV_FORMAT_SAMPLES("PCQ", [] { return LittleEndianSamples("sample.pcq"); });
KQV_FORMAT_SAMPLES("PCM", [] {
    return std::vector<FormatSample>{WholeSample("sample.pcm", designwriter::PcsFile(designwriter::SamplePcsDesign(true)))};
});

}  // namespace
