// HQF samples: the fixture path. A path of text lines needs its first segment
// line to have begun; the note lines before it may be cut.
#include <string>
#include <vector>

#include "FormatSamples.h"

namespace {

size_t FirstSegmentStart(const std::string& text) {
    size_t pos = 0;
    while (pos < text.size() && text[pos] == '*') {
        pos = text.find('\n', pos);
        pos = pos == std::string::npos ? text.size() : pos + 1;
    }
    return pos;
}

}  // namespace

KQV_FORMAT_SAMPLES("HQF", [] {
    FormatSample s = WholeSample("sample-path.hqf", FixtureBytes("sample-path.hqf"));
    s.NeededLength = FirstSegmentStart(s.Bytes) + 1;
    return std::vector<FormatSample>{s};
});
