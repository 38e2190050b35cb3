// DXF samples: the sample drawing as an R12 file with CR LF line ends, as a file of a
// recent release with LF line ends, unpadded codes and the extents writers leave when
// they know none, a drawing without a header in entity colours with curved segments,
// and a drawing of inserts. A drawing reads once what it draws spans both axes: an
// entity's missing coordinates are 0, so the sample drawing reads from the first byte
// of the start y of the frame's first line (cut there, the line slants to the origin),
// the drawing without a header from the first byte of its first line's end y (its
// start is the origin), and the drawing of inserts once its first INSERT names the
// block whole.
#include <string>
#include <vector>

#include "DxfWriter.h"
#include "FormatSamples.h"

namespace {

// A sample that reads from the first byte of the value of the given code in its first
// line.
FormatSample LineSample(const std::string& name, const std::string& text, const std::string& code) {
    FormatSample s = WholeSample(name, text);
    const size_t at = text.find(code, text.find("LINE", text.find("ENTITIES")));
    s.NeededLength = text.find('\n', at) + 2;
    return s;
}

FormatSample InsertsSample() {
    const std::string text = designwriter::InsertsDxf();
    FormatSample s = WholeSample("inserts.dxf", text);
    s.NeededLength = text.find("Tile", text.find("INSERT")) + 4;
    return s;
}

}  // namespace

KQV_FORMAT_SAMPLES("DXF", [] {
    using namespace designwriter;
    return std::vector<FormatSample>{LineSample("sample.dxf", SampleDxf(), "20"),
                                     LineSample("recent.dxf", SampleDxf("AC1032", "\n", false, "1e+20", "-1e+20"),
                                                "20"),
                                     LineSample("cad.dxf", CadProgramDxf(), "21"), InsertsSample()};
});
