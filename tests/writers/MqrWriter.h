#pragma once
// Writes MQR quilting paths byte by byte from their layout: a 48-byte header
// with the tag ".PUQ", further header bytes, and points of two 32-bit words.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ByteWriter.h"

namespace quiltwriter {

// One coordinate word: units of 1/4096 inch in the low 24 bits, flags above.
inline uint32_t MqrWord(int32_t units, uint32_t flags = 0) {
    return (flags << 24) | (static_cast<uint32_t>(units) & 0xFFFFFFu);
}

struct MqrPoint {
    uint32_t XWord, YWord;  // y upward; flags in the x word make the next move a jump
};

// headerBytes: the further header bytes after offset 48 (written as zeros when
// positive); count: the point count written (the number of points unless given).
inline std::string MqrFile(const std::vector<MqrPoint>& points, int32_t headerBytes = 0,
                           std::optional<int64_t> count = {}) {
    std::string s;
    bytes::PutLe32(s, 1);
    s += ".PUQ";
    bytes::PutLe32(s, headerBytes);
    bytes::PutLe32(s, 0);
    bytes::PutLe32(s, count.value_or(static_cast<int64_t>(points.size())));
    s += std::string(28, '\0');
    if (headerBytes > 0) s += std::string(static_cast<size_t>(headerBytes), '\0');
    for (const MqrPoint& p : points) {
        bytes::PutLe32(s, p.XWord);
        bytes::PutLe32(s, p.YWord);
    }
    return s;
}

}  // namespace quiltwriter
