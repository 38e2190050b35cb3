// SPF samples: a pattern read against the shipped DmcFls3.tbl. A pattern cut
// after its "Size: " line has begun its height still reads; one cut before
// does not.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "StitchProgramWriter.h"

KQV_FORMAT_SAMPLES("SPF", [] {
    FormatSample s = WholeSample("tulip", spf::SpfFile(spf::SampleLines()));
    s.NeededLength = s.Bytes.find(',', s.Bytes.find("Size: ")) + 2;
    return std::vector<FormatSample>{s};
});
