#pragma once
// Writes EMD designs byte by byte from their layout, for the reader tests and the
// fuzzing seeds.
#include <optional>
#include <string>

#include "ByteWriter.h"
#include "CountedPairs.h"

namespace designwriter {

constexpr int EmdJumpCode = 0x80, EmdColourCode = 0x2A;

// The 48-byte header with its count of movement records (by default those of the
// stitches), then the stitches.
inline std::string EmdFile(const CountedPairs& stitches, std::optional<long> count = std::nullopt,
                           const std::string& signature = "JEMD") {
    std::string s = signature + std::string(12, '\0');
    bytes::PutLe32(s, count.value_or(stitches.Moves));
    s += std::string(28, '\0');
    return s + stitches.Bytes;
}

// The sketch's steps, of at most 127 either way.
inline std::string EmdFile(const DesignSketch& d) {
    return EmdFile(CountedPairs::FromSketch(d, EmdJumpCode, EmdColourCode));
}

}  // namespace designwriter
