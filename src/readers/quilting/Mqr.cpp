// MQR quilting paths, little-endian binary:
//
//   0   4  not used
//   4   4  ".PUQ"
//   8   4  H, the header bytes after offset 48
//   12  4  skipped
//   16  4  N, the point count
//   20  28 skipped
//   48  H  skipped
//   then N points of two 32-bit words, x then y: the low 24 bits of each are a
//   signed coordinate in 1/4096 inch, y upward; any of the top 8 bits of the x
//   word set makes the move on to the next point a jump.
#include <cstdint>

#include "model/PatternModel.h"
#include "readers/quilting/Mqr.h"
#include "readers/quilting/QuiltFrame.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr double MicrometresPerUnit = 25400.0 / 4096;  // 6.201171875, exact in single precision
constexpr int64_t PointBytes = 8;

// The low 24 bits of a word as a signed (two's complement) value.
Long Signed24(Long word) {
    const Long v = word & 0xFFFFFF;
    return v > 0x7FFFFF ? v - 0x1000000 : v;
}

bool HasJumpFlags(Long xWord) { return (static_cast<uint32_t>(xWord) >> 24) != 0; }

void ReadMqrPoints(PatternInput& in, QuiltPath& path, Long count) {
    in.NeedRecords(count, PointBytes);
    path.NeedRoom(count);
    path.Model().QuiltPoints.Redim(count);
    bool jumpNext = false;
    for (Long i = 1; i <= count; ++i) {
        const Long xWord = in.GetLong();
        const Long yWord = in.GetLong();
        path.Append(QuiltCoordinate(Signed24(xWord), MicrometresPerUnit),
                    QuiltCoordinate(Signed24(yWord), -MicrometresPerUnit), jumpNext ? 1 : 0);
        jumpNext = HasJumpFlags(xWord);
    }
}

}  // namespace

bool ReadMqr(PatternInput& in, QuiltPath& path) {
    in.GetLong();
    path.Model().FileFormatVersion = 1;
    if (in.GetText(4) != ".PUQ") return false;
    path.MarkRecognised();
    const Long headerBytes = in.GetLong();
    in.Skip(4);
    const Long count = in.GetLong();
    in.Skip(28);
    in.Skip(headerBytes);  // fails for a negative count too
    ReadMqrPoints(in, path, count);
    return true;
}
