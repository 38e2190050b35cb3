#pragma once
// Writes Tajima DST designs byte by byte from its layout, for the reader tests, the benchmark
// and the fuzzing seeds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"

namespace designwriter {

using bytes::PutLe16;
using bytes::PutLe32;
using bytes::PutShortText;
using bytes::WriteFile;

enum class DstType { Stitch, Jump, ColourChange, BareMove };

// One 3-byte record moving by dx, dy (each -121 to 121), x to the right, y upward.
inline std::string DstRecord(int dx, int dy, DstType type = DstType::Stitch) {
    uint8_t b[3] = {0, 0, 0};
    // Balanced ternary digits of weights 1, 3, 9, 27, 81: (byte, plus bit, minus bit).
    struct Digit {
        int Byte;
        uint8_t XPlus, XMinus, YPlus, YMinus;
    };
    static const Digit digits[5] = {{0, 0x01, 0x02, 0x80, 0x40},
                                    {1, 0x01, 0x02, 0x80, 0x40},
                                    {0, 0x04, 0x08, 0x20, 0x10},
                                    {1, 0x04, 0x08, 0x20, 0x10},
                                    {2, 0x04, 0x08, 0x20, 0x10}};
    auto encode = [&](int v, bool isX) {
        for (const Digit& d : digits) {
            int r = ((v % 3) + 3) % 3;
            int digit = r == 2 ? -1 : r;
            v = (v - digit) / 3;
            if (digit == 1) b[d.Byte] |= isX ? d.XPlus : d.YPlus;
            if (digit == -1) b[d.Byte] |= isX ? d.XMinus : d.YMinus;
        }
    };
    encode(dx, true);
    encode(dy, false);
    switch (type) {
        case DstType::Stitch: b[2] |= 0x03; break;
        case DstType::Jump: b[2] |= 0x83; break;
        case DstType::ColourChange: b[2] |= 0xC3; break;
        case DstType::BareMove: break;
    }
    return std::string(reinterpret_cast<const char*>(b), 3);
}

inline std::string DstEnd() { return std::string("\x00\x00\xF3", 3); }

// The 512-byte header: label, stitch count and colour fields, the rest blank.
inline std::string DstHeader(long count, const std::string& label = "LA:sample") {
    std::string h = label;
    h.resize(19, ' ');
    h += '\r';
    std::string st = "ST:" + std::to_string(count);
    st.resize(10, ' ');
    h += st + "\rCO:  1\r";
    h.resize(512, ' ');
    return h;
}

// Builds a DST body from absolute positions: long stitches are split into stitches of
// at most maxStitch units, long jumps into jumps of at most 121 units.
class DstBuilder {
public:
    void StitchTo(int x, int y, int maxStitch = 30) {
        const int dx = x - X, dy = y - Y;
        const int longest = std::max(std::abs(dx), std::abs(dy));
        const int parts = std::max(1, (longest + maxStitch - 1) / maxStitch);
        const int startX = X, startY = Y;
        for (int i = 1; i <= parts; ++i) StepTo(startX + dx * i / parts, startY + dy * i / parts, DstType::Stitch);
    }
    void JumpTo(int x, int y) { StepTo(x, y, DstType::Jump); }
    void ColourChange() { Add(DstRecord(0, 0, DstType::ColourChange)); }
    long Records() const { return Count; }
    std::string File() const { return DstHeader(Count + 1) + Body + DstEnd(); }

private:
    void StepTo(int x, int y, DstType type) {
        do {
            const int dx = std::clamp(x - X, -121, 121), dy = std::clamp(y - Y, -121, 121);
            Add(DstRecord(dx, dy, type));
            X += dx;
            Y += dy;
        } while (x != X || y != Y);
    }
    void Add(const std::string& record) {
        Body += record;
        ++Count;
    }
    int X = 0, Y = 0;
    long Count = 0;
    std::string Body;
};

// The design the project ships as samples/sample.dst: a flower on a stem inside a ring,
// in three colours (ring, stem and leaves, petals and heart).
inline std::string SampleDst() {
    const double pi = 3.14159265358979323846;
    DstBuilder b;
    auto at = [](double r, double a) {
        return std::pair<int, int>{static_cast<int>(std::lround(r * std::cos(a))),
                                   static_cast<int>(std::lround(r * std::sin(a)))};
    };
    // Ring: two rounds of running stitch.
    b.JumpTo(450, 0);
    for (int i = 1; i <= 144; ++i) {
        auto [x, y] = at(450 + (i > 72 ? 8 : 0), 2 * pi * i / 72);
        b.StitchTo(x, y);
    }
    b.ColourChange();
    // Stem: a zigzag column from the bottom to the flower; two leaves of satin.
    b.JumpTo(0, -380);
    for (int y = -380, side = 1; y <= -60; y += 8, side = -side) b.StitchTo(side * 12, y);
    for (int leaf = -1; leaf <= 1; leaf += 2) {
        b.JumpTo(0, -260);
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0;
            const int x = leaf * static_cast<int>(std::lround(160 * t));
            const int width = static_cast<int>(std::lround(45 * std::sin(pi * t)));
            b.StitchTo(x, -260 + static_cast<int>(std::lround(90 * t)) + (i % 2 ? width : -width));
        }
    }
    b.ColourChange();
    // Petals: six satin petals around the heart, then a spiral heart.
    for (int p = 0; p < 6; ++p) {
        const double a = 2 * pi * p / 6;
        b.JumpTo(at(40, a).first, 60 + at(40, a).second);
        for (int i = 0; i <= 48; ++i) {
            const double t = i / 48.0;
            const double width = 70 * std::sin(pi * t);
            const double side = (i % 2 ? 1 : -1) * width;
            const int x = static_cast<int>(std::lround((40 + 180 * t) * std::cos(a) - side * std::sin(a)));
            const int y = static_cast<int>(std::lround((40 + 180 * t) * std::sin(a) + side * std::cos(a)));
            b.StitchTo(x, 60 + y);
        }
    }
    b.JumpTo(0, 60);
    for (int i = 0; i <= 120; ++i) {
        auto [x, y] = at(45.0 * i / 120, 2 * pi * i / 12);
        b.StitchTo(x, 60 + y);
    }
    return b.File();
}

}  // namespace designwriter
