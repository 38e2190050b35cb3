#pragma once
// Writes STX designs byte by byte from their layout, for the reader tests and the
// fuzzing seeds.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "CountedPairs.h"

namespace designwriter {

constexpr int StxJumpCode = 0x02, StxColourCode = 0x01;

struct StxColour {
    std::string Number, Name;  // "NO NAME" for none
    int64_t Rgb = 0;
    int SubRecords = 0;  // sub-records written after the entry
};

struct StxDesign {
    std::string Version = "4.00";  // 4 characters
    CountedPairs Stitches;
    long Count = -1;        // the record count written; -1: the movement records
    bool WithTable = true;  // a colour table after the stitches, else offset 0
    std::vector<StxColour> Colours;
    std::string Signature = "STX";
    int64_t StitchOffset = -1;  // -1: right after the 36-byte header
};

inline std::string StxFile(const StxDesign& d) {
    using namespace bytes;
    const int64_t stitchAt = d.StitchOffset < 0 ? 36 : d.StitchOffset;
    const int64_t tableAt = std::max<int64_t>(36, stitchAt) + static_cast<int64_t>(d.Stitches.Bytes.size());
    std::string s = d.Signature + Padded(d.Version, 4, ' ') + std::string(13, '\0');
    PutLe32(s, stitchAt);
    PutLe32(s, 0);
    PutLe32(s, d.WithTable ? tableAt : 0);
    PutLe32(s, d.Count < 0 ? d.Stitches.Moves : d.Count);
    s.resize(static_cast<size_t>(std::max<int64_t>(36, stitchAt)), '\0');
    s += d.Stitches.Bytes;
    if (!d.WithTable) return s;
    PutLe16(s, 0);  // two bytes before the first entry
    for (const StxColour& c : d.Colours) {
        PutShortText(s, c.Number);
        PutShortText(s, c.Name);
        PutLe32(s, c.Rgb);
        PutShortText(s, "not read");
        s += std::string(12, '\0');
        PutLe16(s, c.SubRecords);
        for (int k = 0; k < c.SubRecords; ++k) {
            s += std::string(6, '\0');
            PutShortText(s, "a");
            PutShortText(s, "bc");
            PutLe32(s, k);
        }
    }
    return s;
}

inline StxDesign StxFromSketch(const DesignSketch& d, std::vector<StxColour> colours) {
    StxDesign design;
    design.Stitches = CountedPairs::FromSketch(d, StxJumpCode, StxColourCode);
    design.Colours = std::move(colours);
    return design;
}

}  // namespace designwriter
