#pragma once
// Writes EXP and KSM designs byte by byte from their layouts, for the reader tests,
// the benchmark and the fuzzing seeds.
#include <string>

#include "ByteWriter.h"
#include "DesignSketch.h"

namespace designwriter {

// EXP: a stitch pair of signed bytes (-127 to 127), and the escapes.
inline std::string ExpStitch(int dx, int dy) { return bytes::Pair(dx, dy); }
inline std::string ExpEscape(int code, int b1 = 0, int b2 = 0) {
    return bytes::Pair(0x80, code) + bytes::Pair(b1, b2);
}
inline std::string ExpJump(int dx, int dy) { return ExpEscape(0x04, dx, dy); }
inline std::string ExpColourChange() { return ExpEscape(0x01); }

// The sketch's steps, of at most 127 either way.
inline std::string ExpFile(const DesignSketch& d) {
    std::string s;
    for (const SketchStep& step : d.Steps) {
        switch (step.Kind) {
            case StepKind::Stitch: s += ExpStitch(step.Dx, step.Dy); break;
            case StepKind::Jump: s += ExpJump(step.Dx, step.Dy); break;
            case StepKind::ColourChange: s += ExpColourChange(); break;
        }
    }
    return s;
}

// KSM: a blank 512-byte header and 3-byte records of the y and x step sizes and the
// flags (0x20 y negative, 0x40 x negative; the low bits as the caller gives them).
inline std::string KsmHeader() { return std::string(512, ' '); }

inline std::string KsmRecord(int dx, int dy, int flags) {
    std::string s;
    bytes::PutByte(s, dy < 0 ? -dy : dy);
    bytes::PutByte(s, dx < 0 ? -dx : dx);
    bytes::PutByte(s, flags | (dy < 0 ? 0x20 : 0) | (dx < 0 ? 0x40 : 0));
    return s;
}

// The sketch's steps, of at most 255 either way: jumps with code 3 (jump mode on),
// stitches with code 8 (off), colour changes 0x1B.
inline std::string KsmFile(const DesignSketch& d) {
    std::string s = KsmHeader();
    for (const SketchStep& step : d.Steps) {
        const int flags = step.Kind == StepKind::Jump ? 0x03 : step.Kind == StepKind::Stitch ? 0x08 : 0x1B;
        s += KsmRecord(step.Dx, step.Dy, flags);
    }
    return s;
}

}  // namespace designwriter
