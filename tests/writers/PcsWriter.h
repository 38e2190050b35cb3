#pragma once
// Writes designs of the PCS family byte by byte from their layout: PCS, PCD and PCQ
// little-endian, PCM big-endian. For the reader tests and the fuzzing seeds.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "DesignSketch.h"

namespace designwriter {

constexpr int PcsColourChange = 3, PcsJump = 4, PcsStitch = 0;

struct PcsRecord {
    long X = 0, Y = 0;  // raw positions: 24-bit values, negative ones as their 24-bit pattern
    int Flags = PcsStitch;
    int Colour = 0;  // the colour byte (PCS, PCD, PCQ)
};

struct PcsDesign {
    std::vector<int64_t> Colours;  // red in the low byte; PCM: 16-bit values
    std::vector<PcsRecord> Records;
    std::optional<long> RecordCount;  // written in place of the count of records other than colour changes
    std::optional<long> ColourCount;  // written in place of the number of colours
    bool BigEndian = false;           // PCM
};

inline PcsRecord PcsAt(long x, long y, int flags = PcsStitch, int colour = 0) { return {x, y, flags, colour}; }

inline std::string PcsFile(const PcsDesign& d) {
    const bool be = d.BigEndian;
    auto put16 = [be](std::string& s, int v) { be ? bytes::PutBe16(s, v) : bytes::PutLe16(s, v); };
    std::string s = "2";
    s += '\0';
    put16(s, static_cast<int>(d.ColourCount.value_or(static_cast<long>(d.Colours.size()))));
    for (int64_t c : d.Colours) be ? bytes::PutBe16(s, static_cast<int>(c)) : bytes::PutLe32(s, c);
    long count = 0;
    for (const PcsRecord& r : d.Records)
        if (r.Flags != PcsColourChange) ++count;
    put16(s, static_cast<int>(d.RecordCount.value_or(count)));
    for (const PcsRecord& r : d.Records) {
        if (be) {
            bytes::PutBe32(s, static_cast<int64_t>(r.X) * 256);
            bytes::PutBe32(s, static_cast<int64_t>(r.Y) * 256);
        } else {
            s += static_cast<char>(r.Colour);
            for (int i = 0; i < 3; ++i) s += static_cast<char>((r.X >> (8 * i)) & 0xFF);
            s += '\0';
            for (int i = 0; i < 3; ++i) s += static_cast<char>((r.Y >> (8 * i)) & 0xFF);
        }
        s += static_cast<char>(r.Flags);
    }
    return s;
}

// The sample sketch in absolute raw positions (0.1 mm / 1.666). Each thread starts with a
// colour change record (PCM counts its colours by them), which lies at the raw origin
// and so adds no point.
inline PcsDesign SamplePcsDesign(bool bigEndian = false) {
    PcsDesign d;
    d.BigEndian = bigEndian;
    d.Colours = bigEndian ? std::vector<int64_t>{1, 2, 3} : std::vector<int64_t>{0x2020C0, 0x20C0F0, 0x804000};
    long x = 0, y = 0;
    int colour = 0;
    d.Records.push_back(PcsAt(0, 0, PcsColourChange, colour));
    for (const SketchStep& step : SampleSketch().Steps) {
        if (step.Kind == StepKind::ColourChange) {
            d.Records.push_back(PcsAt(0, 0, PcsColourChange, ++colour));
            continue;
        }
        x += step.Dx;
        y += step.Dy;
        d.Records.push_back(PcsAt(std::lround(x / 1.666), std::lround(y / 1.666),
                                  step.Kind == StepKind::Jump ? PcsJump : PcsStitch));
    }
    return d;
}

// The design as one producer writes its PCM files: each stitch as a jump record to the
// point followed by a plain record on it, and each jump (a plain record that reads as
// one too: the first of the file, or one right after a colour change or a jump to the
// origin) as the jump followed by such a pair on its point.
inline PcsDesign StitchesAsJumpAndPlain(PcsDesign d) {
    std::vector<PcsRecord> records;
    for (const PcsRecord& r : d.Records) {
        const PcsRecord* last = records.empty() ? nullptr : &records.back();
        const bool atOrigin = r.X == 0 && r.Y == 0;
        if (r.Flags == PcsColourChange || atOrigin) {
            records.push_back(r);
            continue;
        }
        const bool jumps = r.Flags == PcsJump || !last || last->Flags == PcsColourChange ||
                           (last->Flags == PcsJump && last->X == 0 && last->Y == 0);
        if (jumps) records.push_back(PcsAt(r.X, r.Y, PcsJump, r.Colour));
        records.push_back(PcsAt(r.X, r.Y, PcsJump, r.Colour));
        records.push_back(PcsAt(r.X, r.Y, PcsStitch, r.Colour));
    }
    d.Records = records;
    return d;
}

}  // namespace designwriter
