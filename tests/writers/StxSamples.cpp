// STX samples: the sample design with its colour table, and a small design without a table
// (colours from the side files), whose records run to the end of the file: any cut past
// its header reads. The small design holds the 4-byte record 0x80 0x80 that moves nothing.
#include <vector>

#include "FormatSamples.h"
#include "StxWriter.h"

KQV_FORMAT_SAMPLES("STX", [] {
    using namespace designwriter;
    const StxDesign motif = StxFromSketch(SampleSketch(127), {{"1147", "Red", 0x2020D0, 0},
                                                              {"NO NAME", "Gold", 0x20A0E0, 2},
                                                              {"1005", "NO NAME", 0x503010, 1}});
    StxDesign small;
    small.Stitches.Move(30, 40);
    small.Stitches.Escape(StxColourCode);
    small.Stitches.Move(-70, 10);
    small.Stitches.Bytes += bytes::Pair(0x80, 0x80) + bytes::Pair(7, 0);  // moves nothing
    small.Stitches.Escape(StxJumpCode);
    small.Stitches.Move(20, -60);
    small.WithTable = false;
    FormatSample untabled = WholeSample("small.stx", StxFile(small));
    untabled.NeededLength = 36;
    return std::vector<FormatSample>{WholeSample("sample.stx", StxFile(motif)), untabled};
});
