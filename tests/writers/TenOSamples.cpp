// 10O samples: the sample design, and a small design with a skipped record and records after
// its end record. The records have no header: every whole record may end a cut file.
#include <vector>

#include "FormatSamples.h"
#include "TenOWriter.h"

KQV_FORMAT_SAMPLES("10O", [] {
    using namespace designwriter;
    const std::string small = TenORecord(0x01, 30, 40) + TenORecord(0x0A, 99, 99) + TenORecord(0x00, -50, 10) +
                              TenORecord(0x05, 20, -70) + TenOEnd() + TenORecord(0x00, 200, 200);
    std::vector<FormatSample> samples{WholeSample("sample.10o", TenOFile(SampleSketch(255))),
                                      WholeSample("small.10o", small)};
    for (FormatSample& s : samples) s.NeededLength = 3;
    return samples;
});
