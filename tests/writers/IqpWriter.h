#pragma once
// Writes IQP quilting paths byte by byte from their layout: the "StitchV1" form
// (a header, the point count, the points) and the "StitchV2" form (blocks up to
// the point block of tag 7, the points, the notes).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ByteWriter.h"

namespace quiltwriter {

struct IqpPoint {
    float X, Y;  // inches, y upward; x 11000 or 12000 is a machine command
};

inline void PutIqpPoints(std::string& s, const std::vector<IqpPoint>& points) {
    for (const IqpPoint& p : points) {
        bytes::PutSingle(s, p.X);
        bytes::PutSingle(s, p.Y);
    }
}

// count: the point count written (the number of points unless given).
inline std::string IqpForm1(const std::vector<IqpPoint>& points, std::optional<int64_t> count = {}) {
    std::string s = "StitchV1" + std::string(88, '\0');
    bytes::PutLe32(s, count.value_or(static_cast<int64_t>(points.size())));
    bytes::PutLe32(s, 0);
    PutIqpPoints(s, points);
    return s;
}

// One block of the second form that the reader passes: tag, length, bytes.
inline std::string IqpBlock(int32_t tag, const std::string& contents) {
    std::string s;
    bytes::PutLe32(s, tag);
    bytes::PutLe32(s, static_cast<int64_t>(contents.size()));
    return s + contents;
}

// blocks: the encoded blocks before the point block.
inline std::string IqpForm2(const std::vector<IqpPoint>& points, const std::string& notes,
                            const std::string& blocks = "") {
    std::string s = "StitchV2" + std::string(8, '\0') + blocks;
    bytes::PutLe32(s, 7);
    bytes::PutLe32(s, 4 * static_cast<int64_t>(points.size()));
    PutIqpPoints(s, points);
    bytes::PutLe32(s, 0);
    bytes::PutLongText(s, notes);
    return s;
}

}  // namespace quiltwriter
