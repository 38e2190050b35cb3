// PCStitch samples: a pattern of every format version (8 in three program classes),
// a BPT pattern, and border files wrapping patterns of versions 10, 8, 7 and 4.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "PcStitchSampleCharts.h"

namespace {

using namespace pcswriter;

// A pattern of versions 8 to 10: a file that ends where its closing extra-blocks
// tag would begin still reads.
FormatSample NewerSample(const std::string& name, int version, int programVersion) {
    Chart p = SampleChart(version, programVersion);
    FormatSample s = WholeSample(name, PatternFile(p));
    p.Extra.reset();
    s.NeededLength = PatternFile(p).size() - 2;
    return s;
}

// Cuts that keep the border header read: the pattern is read as its item afterwards.
FormatSample BorderSample(const std::string& name, int programVersion, const std::string& pattern) {
    const std::string header = BorderHeader(programVersion, name);
    return FormatSample{name, header + pattern, header.size(), true};
}

}  // namespace

KQV_FORMAT_SAMPLES("PAT", [] {
    std::vector<FormatSample> samples = {
        NewerSample("version 10", 10, 100002),
        NewerSample("version 9", 9, 90008),
        NewerSample("version 8 class 5", 8, 80308),
        NewerSample("version 8 class 4", 8, 80206),
        NewerSample("version 8 class 1", 8, 80028),
        WholeSample("version 7", OldPatternFile(SampleOldChart(7))),
        WholeSample("version 6", OldPatternFile(SampleOldChart(6))),
        WholeSample("version 4", V4PatternFile(SampleV4Chart())),
    };
    // Version 5 may end after its lines: the closing section is optional.
    OldChart five = SampleOldChart(5);
    FormatSample s = WholeSample("version 5", OldPatternFile(five));
    five.Closing = false;
    s.NeededLength = OldPatternFile(five).size();
    samples.push_back(s);
    return samples;
});

KQV_FORMAT_SAMPLES("BPT", [] { return std::vector<FormatSample>{NewerSample("version 10", 10, 100002)}; });

KQV_FORMAT_SAMPLES("BDR", [] {
    return std::vector<FormatSample>{
        BorderSample("vine", 95000, PatternFile(SampleChart(10, 100002))),
        BorderSample("ivy", 80202, PatternFile(SampleChart(8, 80202))),
        BorderSample("rope", 70003, OldPatternFile(SampleOldChart(7))),
        BorderSample("key", 70001, V4PatternFile(SampleV4Chart())),
    };
});
