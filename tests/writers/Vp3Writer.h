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
// A long stitch: 0x80 1, dx and dy as 16-bit values, 2 bytes more.
inline std::string Vp3LongStitch(int dx, int dy) {
    std::string s = "\x80\x01";
    bytes::PutBe16(s, dx);
    bytes::PutBe16(s, dy);
    return s + std::string(2, '\0');
}

// A place in 1/1000 mm, y upward, as the header's centre and the blocks' starts hold it.
struct Vp3Place {
    int64_t X = 0, Y = 0;
};

// The move of a block's records in 0.1 mm, in their y-down sense.
inline std::pair<int64_t, int64_t> Vp3RecordsMove(const std::string& records) {
    int64_t x = 0, y = 0;
    auto be16 = [&](size_t at) {
        return static_cast<int16_t>((static_cast<uint8_t>(records[at]) << 8) |
                                    static_cast<uint8_t>(records[at + 1]));
    };
    for (size_t i = 0; i + 1 < records.size(); i += 2) {
        if (records[i] != '\x80') {
            x += static_cast<int8_t>(records[i]);
            y += static_cast<int8_t>(records[i + 1]);
        } else if (records[i + 1] == 1 && i + 7 < records.size()) {
            x += be16(i + 2);
            y += be16(i + 4);
            i += 6;
        }
    }
    return {x, y};
}

struct Vp3Block {
    int Red = 0, Green = 0, Blue = 0;
    std::string Number, Name, Brand;
    std::string Records;
    int Parts = 1;                  // the part count byte; 0 stands for 1
    std::optional<int64_t> Length;  // written as the stitch length in place of the records' length + 3
    // Where the block starts, about the design centre; without it the block starts
    // where the records before it ended.
    std::optional<Vp3Place> Start;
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
    Vp3Place Centre;
};

inline std::string Vp3File(const Vp3Design& d) {
    std::string s = d.Signature;
    PutVp3Text(s, "Produced by a test");
    s += std::string(7, '\0');
    PutVp3Text(s, "");
    s += std::string(32, '\0');
    bytes::PutBe32(s, d.Centre.X);
    bytes::PutBe32(s, d.Centre.Y);
    s += std::string(27, '\0');
    PutVp3Text(s, "design");
    s += std::string(18 + 6, '\0');
    PutVp3Text(s, "");
    bytes::PutBe16(s, d.ColourCount.value_or(static_cast<int>(d.Blocks.size())));
    int64_t needleX = 0, needleY = 0;  // 0.1 mm, y downward
    for (const Vp3Block& b : d.Blocks) {
        const Vp3Place start = b.Start.value_or(Vp3Place{needleX * 100 - d.Centre.X, -needleY * 100 - d.Centre.Y});
        auto tenths = [](int64_t v) { return v >= 0 ? (v + 50) / 100 : -((50 - v) / 100); };
        needleX = tenths(d.Centre.X + start.X);
        needleY = -tenths(d.Centre.Y + start.Y);
        const auto [moveX, moveY] = Vp3RecordsMove(b.Records);
        needleX += moveX;
        needleY += moveY;
        std::string block;
        bytes::PutBe32(block, start.X);
        bytes::PutBe32(block, start.Y);
        block += static_cast<char>(b.Parts);
        block += '\0';
        block += static_cast<char>(b.Red);
        block += static_cast<char>(b.Green);
        block += static_cast<char>(b.Blue);
        block += std::string(6 * (b.Parts == 0 ? 1 : b.Parts) - 1, '\0');
        PutVp3Text(block, b.Number);
        PutVp3Text(block, b.Name);
        PutVp3Text(block, b.Brand);
        block += std::string(8, '\0');
        PutVp3Text(block, "");
        bytes::PutBe32(block, b.Length.value_or(static_cast<int64_t>(b.Records.size()) + 3));
        block += std::string(3, '\0');
        block += b.Records;
        block += '\0';
        // 00 05 00, then the distance to the next block.
        s += std::string("\0\x05\0", 3);
        bytes::PutBe32(s, static_cast<int64_t>(block.size()));
        s += block;
    }
    return s;
}

// The sample sketch, one block per thread about a centre off the origin. The sketch
// jumps only to where a thread starts: those jumps become the blocks' starts. The
// file's y grows downward.
inline Vp3Design SampleVp3Design() {
    Vp3Design d;
    d.Centre = {12300, -4500};
    d.Blocks = {Vp3Thread(200, 30, 30, "1147", "Red", "Robison-Anton Rayon 40"),
                Vp3Thread(250, 200, 20, "1187", "Sunflower", "Sulky Rayon 40"),
                Vp3Thread(20, 30, 110, "1966", "Navy", "Brother Poly 40")};
    size_t block = 0;
    int64_t x = 0, y = 0;  // 0.1 mm, y upward
    for (const SketchStep& step : SampleSketch().Steps) {
        x += step.Dx;
        y += step.Dy;
        Vp3Block& b = d.Blocks[block];
        if (step.Kind == StepKind::ColourChange)
            ++block;
        else if (step.Kind == StepKind::Jump)
            b.Start = Vp3Place{x * 100 - d.Centre.X, y * 100 - d.Centre.Y};
        else
            b.Records += Vp3Stitch(step.Dx, -step.Dy);
    }
    return d;
}

}  // namespace designwriter
