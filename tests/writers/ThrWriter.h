#pragma once
// Writes THR designs byte by byte from their layout, for the reader tests and the
// fuzzing seeds.
#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "DesignSketch.h"

namespace designwriter {

struct ThrStitch {
    float X = 0, Y = 0;  // 1/6 mm
    int Colour = 0;      // 0 to 15, the low nibble of the flags
    int64_t HighFlags = 0;
};

struct ThrDesign {
    int Version = 0;     // the byte after "rht"
    std::string Author;  // written from version 1 on
    std::vector<ThrStitch> Stitches;
    long Count = -1;             // -1: the number of stitches
    bool Tail = true;            // 16 bytes and the colour table after the stitches
    std::vector<int64_t> Table;  // red in the low byte; entry 0 the background
};

inline std::string ThrFile(const ThrDesign& d) {
    using namespace bytes;
    std::string s = "rht";
    PutByte(s, d.Version);
    PutLe32(s, 0);
    PutLe16(s, d.Count < 0 ? static_cast<int>(d.Stitches.size()) : static_cast<int>(d.Count));
    if (d.Version == 0) {
        s.resize(26, '\0');
    } else {
        s.resize(88, '\0');
        s += Padded(d.Author, 50);
        s.resize(170, '\0');
    }
    for (const ThrStitch& t : d.Stitches) {
        PutSingle(s, t.X);
        PutSingle(s, t.Y);
        PutLe32(s, t.Colour | t.HighFlags);
    }
    if (!d.Tail) return s;
    s += std::string(16, '\0');
    for (int64_t c : d.Table) PutLe32(s, c & 0xFFFFFF);
    return s;
}

// Every step of the sketch as one record at the position it reaches (THR positions are
// absolute); a colour change takes the next colour.
inline ThrDesign ThrFromSketch(const DesignSketch& sketch) {
    ThrDesign d;
    int colour = 0, x = 0, y = 0;
    for (const SketchStep& step : sketch.Steps) {
        if (step.Kind == StepKind::ColourChange) {
            colour = (colour + 1) % 16;
            continue;
        }
        x += step.Dx;
        y += step.Dy;
        d.Stitches.push_back(ThrStitch{x * 0.6f, y * 0.6f, colour});
    }
    return d;
}

}  // namespace designwriter
