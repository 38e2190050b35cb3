// SMM samples: a chart holding a tiny bitmap. The bitmap runs to the end of the
// file, so any cut that leaves one byte of it after the header still reads.
#include <vector>

#include "FormatSamples.h"
#include "SmmWriter.h"

KQV_FORMAT_SAMPLES("SMM", [] {
    FormatSample s = WholeSample("chart.smm", smmwriter::SampleSmm());
    s.NeededLength = smmwriter::SmmHeaderBytes + 1;
    return std::vector<FormatSample>{s};
});
