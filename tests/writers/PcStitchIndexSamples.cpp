// PCStitch library, stitched-font and CXS samples wrapping the sample patterns. A cut
// that keeps the header is read: its items are read (and fail) one at a time later.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "PcStitchIndexWriter.h"
#include "PcStitchSampleCharts.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace pcswriter;

// The header's own size is passed as the third field, so the limit moves with the header whenever
// a name or text in it changes length.
FormatSample HeaderSample(const std::string& name, const std::string& header, const std::string& patterns) {
    return FormatSample{name, header + patterns, header.size(), true};
}

FormatSample LibrarySample(const std::string& name, char version, const std::vector<LibraryEntry>& items) {
    std::string patterns;
    // Patterns are joined in item order with nothing between them, because LibraryIndex derives
    // each offset by adding up the preceding pattern sizes; the first starts at index length + 1,
    // counted from 1.
    for (const LibraryEntry& e : items) patterns += e.Pattern;
    return HeaderSample(name, LibraryIndex(version, items), patterns);
}

}  // namespace

KQV_FORMAT_SAMPLES("PLB", [] {
    return std::vector<FormatSample>{
        LibrarySample("version 8", '8',
                      {{"Rose", PatternFile(SampleChart(10, 100002))},
                       {"Tulip", PatternFile(SampleChart(8, 80308))},
                       {"Ivy", OldPatternFile(SampleOldChart(7))}}),
        LibrarySample("version 7", '7',
                      {{"Rose", OldPatternFile(SampleOldChart(7))}, {"Key", V4PatternFile(SampleV4Chart())}}),
        LibrarySample("version 6", '6', {{"Daisy", OldPatternFile(SampleOldChart(6))}}),
    };
});

KQV_FORMAT_SAMPLES("STF", [] {
    FontHeading eight;
    FontHeading seven;
    // Only the version changes: FontHeader then writes 16-bit sizes, width before height, and
    // leaves out ProgramVersion, whereas version 8 writes 32-bit sizes, height first.
    seven.Version = '7';
    return std::vector<FormatSample>{
        HeaderSample("version 8", FontHeader(eight), PatternFile(SampleChart(8, 80305))),
        HeaderSample("version 7", FontHeader(seven), OldPatternFile(SampleOldChart(7))),
    };
});

KQV_FORMAT_SAMPLES("CXS", [] {
    const std::string plain = OldPatternFile(SampleOldChart(7));
    // No wrapper precedes this pattern, so there is no header string to measure and the length 23
    // is given by hand.
    return std::vector<FormatSample>{
        FormatSample{"plain pattern", plain, 23, true},
        HeaderSample("CustomStitch", CustomStitchHeader('9', 90102, "Star"), PatternFile(SampleChart(9, 90008))),
    };
});
