// XXX samples: the sample design with its colour list, and a small design with long moves.
// A file that ends before its end code keeps its design once it holds a point, so any cut
// past the header and the first record may read.
#include <vector>

#include "FormatSamples.h"
#include "XxxWriter.h"

KQV_FORMAT_SAMPLES("XXX", [] {
    using namespace designwriter;
    const std::string small = XxxLongMove(300, -200) + XxxMove(10, 20) + XxxEscape(0x02) + XxxColourChange() +
                              XxxLongMove(-400, 100, 0x7E) + XxxMove(-30, 60);
    std::vector<FormatSample> samples{WholeSample("sample.xxx", XxxFile(XxxRecords(SampleSketch(124)),
                                                                        {0x2020D0, 0x20A0E0, 0x503010})),
                                      WholeSample("small.xxx", XxxFile(small, {0x00FF00, 0xFF0000}))};
    for (FormatSample& s : samples) s.NeededLength = 256 + 2;
    return samples;
});
