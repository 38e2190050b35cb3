#pragma once
// Writes Husqvarna SHV designs byte by byte from their layout, for the reader tests and
// the fuzzing seeds.
#include <optional>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "DesignSketch.h"

namespace designwriter {

inline std::string ShvStitch(int dx, int dy) { return {static_cast<char>(dx), static_cast<char>(dy)}; }
// A long move: 0x80 1, then dx and dy as 16-bit big-endian values.
inline std::string ShvLongMove(int dx, int dy) {
    std::string s = "\x80\x01";
    bytes::PutBe16(s, dx);
    bytes::PutBe16(s, dy);
    return s;
}

struct ShvThread {
    int ChartIndex = 0;
    int ChangeX = 0, ChangeY = 0;  // where the thread starts
};

struct ShvDesign {
    std::vector<ShvThread> Threads;
    std::string Records;
    int PictureWidth = 4, PictureHeight = 3;
    std::optional<int> ColourCount;  // written as the colour count in place of the number of threads
    int Signature = 10436;
    std::string Name = "design";
};

// The length of the header and the colour records, where the stitch data starts.
inline size_t ShvHeaderLength(const ShvDesign& d) {
    const int evenHeight = d.PictureHeight + d.PictureHeight % 2;
    return 86 + 1 + d.Name.size() + 2 + static_cast<size_t>(d.PictureWidth * evenHeight / 2 + 4) + 1 + 2 + 16 +
           14 * d.Threads.size();
}

inline std::string ShvFile(const ShvDesign& d) {
    std::string s(86, '\0');
    bytes::PutShortText(s, d.Name);
    s += static_cast<char>(d.PictureWidth);
    s += static_cast<char>(d.PictureHeight);
    const int evenHeight = d.PictureHeight + d.PictureHeight % 2;
    s += std::string(static_cast<size_t>(d.PictureWidth * evenHeight / 2 + 4), '\x11');
    s += static_cast<char>(d.ColourCount.value_or(static_cast<int>(d.Threads.size())));
    bytes::PutLe16(s, d.Signature);
    s += std::string(16, '\0');
    for (const ShvThread& t : d.Threads) {
        s += std::string(4, '\0');
        s += static_cast<char>(t.ChartIndex);
        s += std::string(5, '\0');
        bytes::PutBe16(s, t.ChangeX);
        bytes::PutBe16(s, t.ChangeY);
    }
    return s + d.Records;
}

// The sample sketch in the threads Red, Yellow and Blue dk: jumps are long moves, and
// each thread after the first starts where the long move that follows its change starts.
// The file's y grows downward.
inline ShvDesign SampleShvDesign() {
    ShvDesign d;
    d.Threads = {{3, 0, 0}, {5, 0, 0}, {33, 0, 0}};
    int x = 0, y = 0;
    size_t thread = 0;
    for (const SketchStep& step : SampleSketch().Steps) {
        if (step.Kind == StepKind::ColourChange) {
            d.Threads[++thread].ChangeX = x;
            d.Threads[thread].ChangeY = y;
            continue;
        }
        d.Records += step.Kind == StepKind::Jump ? ShvLongMove(step.Dx, -step.Dy) : ShvStitch(step.Dx, -step.Dy);
        x += step.Dx;
        y -= step.Dy;
    }
    return d;
}

}  // namespace designwriter
