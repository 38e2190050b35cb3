// DXF samples: the sample drawing as an R12 file with CR LF line ends, as a file of a
// recent release with LF line ends, unpadded codes and the extents writers leave when
// they know none, and a drawing without a header in entity colours with curved segments. A drawing reads once what it draws spans both axes: here from the
// first byte of the end y of the frame's first line (cut short there, the line slants).
#include <string>
#include <vector>

#include "DxfWriter.h"
#include "FormatSamples.h"

namespace {

FormatSample DxfSample(const std::string& name, const std::string& text) {
    FormatSample s = WholeSample(name, text);
    const size_t endY = text.find("21", text.find("LINE", text.find("ENTITIES")));
    s.NeededLength = text.find('\n', endY) + 2;
    return s;
}

}  // namespace

KQV_FORMAT_SAMPLES("DXF", [] {
    using namespace designwriter;
    return std::vector<FormatSample>{DxfSample("sample.dxf", SampleDxf()),
                                     DxfSample("recent.dxf", SampleDxf("AC1032", "\n", false, "1e+20", "-1e+20")),
                                     DxfSample("cad.dxf", CadProgramDxf())};
});
