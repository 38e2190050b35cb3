// Samples of the PCS family: the sample design in each of PCS, PCD and PCQ, and in the
// big-endian PCM layout, also with its stitches as one producer writes them. The records
// are read up to the end of the file, so any cut past the header reads.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "PcsWriter.h"

namespace {

// The header: the first two bytes, the colour count, the colours (4 bytes each, PCM 2)
// and the record count.
FormatSample PcsSample(const std::string& name, bool bigEndian, bool jumpAndPlain = false) {
    designwriter::PcsDesign d = designwriter::SamplePcsDesign(bigEndian);
    if (jumpAndPlain) d = designwriter::StitchesAsJumpAndPlain(d);
    FormatSample s = WholeSample(name, designwriter::PcsFile(d));
    s.NeededLength = 4 + (bigEndian ? 2 : 4) * d.Colours.size() + 2;
    return s;
}

std::vector<FormatSample> LittleEndianSamples(const std::string& name) { return {PcsSample(name, false)}; }

KQV_FORMAT_SAMPLES("PCS", [] { return LittleEndianSamples("sample.pcs"); });
KQV_FORMAT_SAMPLES("PCD", [] { return LittleEndianSamples("sample.pcd"); });
KQV_FORMAT_SAMPLES("PCQ", [] { return LittleEndianSamples("sample.pcq"); });
KQV_FORMAT_SAMPLES("PCM", [] {
    return std::vector<FormatSample>{PcsSample("sample.pcm", true), PcsSample("sewn.pcm", true, true)};
});

}  // namespace
