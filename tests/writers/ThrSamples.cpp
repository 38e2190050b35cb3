// THR samples: the sample design of version 0 with its colour table, and of version 1 with an
// author and no table. The colour table is optional: a cut after the stitches reads.
#include <vector>

#include "FormatSamples.h"
#include "ThrWriter.h"

KQV_FORMAT_SAMPLES("THR", [] {
    using namespace designwriter;
    ThrDesign plain = ThrFromSketch(SampleSketch());
    plain.Table = {0xF0F0F0, 0x2020D0, 0x20A0E0, 0x503010};
    ThrDesign authored = ThrFromSketch(SampleSketch());
    authored.Version = 1;
    authored.Author = "Sample Author";
    authored.Tail = false;
    FormatSample first = WholeSample("sample.thr", ThrFile(plain));
    first.NeededLength = 26 + 12 * plain.Stitches.size();
    return std::vector<FormatSample>{first, WholeSample("authored.thr", ThrFile(authored))};
});
