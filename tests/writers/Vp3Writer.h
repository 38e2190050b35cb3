#pragma once
// Writes VP3 designs byte by byte from their layout (every number big-endian), for the
// reader tests and the fuzzing seeds.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"
#include "DesignSketch.h"

namespace designwriter {

// A text after its 16-bit big-endian length.
inline void PutVp3Text(std::string& s, const std::string& text) {
    bytes::PutBe16(s, static_cast<int>(text.size()));
    s += text;
}

inline std::string Vp3Stitch(int dx, int dy) { return {static_cast<char>(dx), static_cast<char>(dy)}; }
// A long move: 0x80 1, dx and dy as 16-bit values, 2 bytes more.
inline std::string Vp3LongMove(int dx, int dy) {
    std::string s = "\x80\x01";
    bytes::PutBe16(s, dx);
    bytes::PutBe16(s, dy);
    return s + std::string(2, '\0');
}

struct Vp3Block {
    int Red = 0, Green = 0, Blue = 0;
    std::string Number, Name, Brand;
    std::string Records;
    int Parts = 1;           // the part count byte; 0 stands for 1
    std::optional<int64_t> Length;  // written as the stitch length in place of the records' length + 3
};

inline Vp3Block Vp3Thread(int red, int green, int blue, std::string number, std::string name, std::string brand,
                          std::string records = "") {
    Vp3Block b;
    b.Red = red;
    b.Green = green;
    b.Blue = blue;
    b.Number = std::move(number);
    b.Name = std::move(name);
    b.Brand = std::move(brand);
    b.Records = std::move(records);
    return b;
}

struct Vp3Design {
    std::vector<Vp3Block> Blocks;
    std::optional<int> ColourCount;  // written as the colour count in place of the number of blocks
    std::string Signature = std::string("%vsm%") + '\0';
};

inline std::string Vp3File(const Vp3Design& d) {
    std::string s = d.Signature;
    PutVp3Text(s, "Produced by a test");
    s += std::string(7, '\0');
    PutVp3Text(s, "");
    s += std::string(67, '\0');
    PutVp3Text(s, "design");
    s += std::string(18 + 6, '\0');
    PutVp3Text(s, "");
    bytes::PutBe16(s, d.ColourCount.value_or(static_cast<int>(d.Blocks.size())));
    for (const Vp3Block& b : d.Blocks) {
        s += std::string(15, '\0');
        s += static_cast<char>(b.Parts);
        s += '\0';
        s += static_cast<char>(b.Red);
        s += static_cast<char>(b.Green);
        s += static_cast<char>(b.Blue);
        s += std::string(6 * (b.Parts == 0 ? 1 : b.Parts) - 1, '\0');
        PutVp3Text(s, b.Number);
        PutVp3Text(s, b.Name);
        PutVp3Text(s, b.Brand);
        s += std::string(8, '\0');
        PutVp3Text(s, "");
        bytes::PutBe32(s, b.Length.value_or(static_cast<int64_t>(b.Records.size()) + 3));
        s += std::string(3, '\0');
        s += b.Records;
        s += '\0';
    }
    return s;
}

// The sample sketch, one block per thread; jumps are long moves. The file's y grows
// downward.
inline Vp3Design SampleVp3Design() {
    Vp3Design d;
    d.Blocks = {Vp3Thread(200, 30, 30, "1147", "Red", "Robison-Anton Rayon 40"),
                Vp3Thread(250, 200, 20, "1187", "Sunflower", "Sulky Rayon 40"),
                Vp3Thread(20, 30, 110, "1966", "Navy", "Brother Poly 40")};
    size_t block = 0;
    for (const SketchStep& step : SampleSketch().Steps) {
        if (step.Kind == StepKind::ColourChange)
            ++block;
        else
            d.Blocks[block].Records += step.Kind == StepKind::Jump ? Vp3LongMove(step.Dx, -step.Dy)
                                                                   : Vp3Stitch(step.Dx, -step.Dy);
    }
    return d;
}

}  // namespace designwriter
