#pragma once
// Writes 10O designs and their ".00o" thread files byte by byte from their layouts,
// for the reader tests and the fuzzing seeds.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"
#include "DesignSketch.h"

namespace designwriter {

// One record: the flags (0x20 x negative, 0x40 y negative; the rest as the caller gives
// them), the y step size and the x step size.
inline std::string TenORecord(int flags, int dx, int dy) {
    std::string s;
    bytes::PutByte(s, flags | (dx < 0 ? 0x20 : 0) | (dy < 0 ? 0x40 : 0));
    bytes::PutByte(s, dy < 0 ? -dy : dy);
    bytes::PutByte(s, dx < 0 ? -dx : dx);
    return s;
}
inline std::string TenOEnd() { return TenORecord(0x07, 0, 0); }

// The sketch's steps, of at most 255 either way: stitches with flags 0, jumps 0x01,
// colour changes 0x05, then the end record.
inline std::string TenOFile(const DesignSketch& d) {
    std::string s;
    for (const SketchStep& step : d.Steps)
        s += TenORecord(step.Kind == StepKind::Jump     ? 0x01
                        : step.Kind == StepKind::Stitch ? 0x00
                                                        : 0x05,
                        step.Dx, step.Dy);
    return s + TenOEnd();
}

// The ".00o" file: the count at offset 79 and 43-byte records from offset 130, each
// a text (thread number, a space and the colour name), a colour and 8 bytes not read.
inline std::string ThreadNameFile(int count, const std::vector<std::pair<std::string, int64_t>>& records) {
    std::string s(79, '\0');
    bytes::PutLe16(s, count);
    s.resize(130, '\0');
    for (const auto& [text, rgb] : records) {
        s += bytes::Padded(text, 31, ' ');
        bytes::PutLe32(s, rgb);
        s += std::string(8, '\0');
    }
    return s;
}

}  // namespace designwriter
