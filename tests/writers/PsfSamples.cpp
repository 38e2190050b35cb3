// PSF samples: the sample design. The thread table comes last, so every byte is needed.
#include <vector>

#include "FormatSamples.h"
#include "PsfWriter.h"

KQV_FORMAT_SAMPLES("PSF", [] {
    using namespace designwriter;
    return std::vector<FormatSample>{WholeSample("sample.psf", PsfFile(SamplePsfDesign()))};
});
