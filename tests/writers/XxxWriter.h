#pragma once
// Writes XXX designs byte by byte from their layout, for the reader tests, the
// benchmark and the fuzzing seeds.
#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "DesignSketch.h"

namespace designwriter {

// A movement pair: dx -128 to 124 (125 to 127 begin other records), dy any signed byte.
inline std::string XxxMove(int dx, int dy) { return bytes::Pair(dx, dy); }
inline std::string XxxEscape(int b) { return XxxMove(0x7F, b); }
inline std::string XxxJumpFlag() { return XxxEscape(0x01); }
inline std::string XxxColourChange() { return XxxEscape(0x08) + std::string(2, '\0'); }
// A long move by two 16-bit numbers (first byte 0x7D or 0x7E).
inline std::string XxxLongMove(int dx, int dy, int first = 0x7D) {
    std::string s;
    bytes::PutByte(s, first);
    bytes::PutLe16(s, dx);
    bytes::PutLe16(s, dy);
    return s;
}

// The 256-byte header, the records, the end code with its 5 bytes and the colours.
inline std::string XxxFile(const std::string& records, const std::vector<int64_t>& colours) {
    std::string s(256, '\0');
    s += records + XxxEscape(0x7F) + std::string(5, '\0');
    for (int64_t c : colours) bytes::PutLe32(s, c);
    return s;
}

// The sketch's steps, of at most 124 either way; a jump is a jump flag before its move.
inline std::string XxxRecords(const DesignSketch& d) {
    std::string s;
    for (const SketchStep& step : d.Steps) {
        if (step.Kind == StepKind::ColourChange) {
            s += XxxColourChange();
            continue;
        }
        if (step.Kind == StepKind::Jump) s += XxxJumpFlag();
        s += XxxMove(step.Dx, step.Dy);
    }
    return s;
}

}  // namespace designwriter
