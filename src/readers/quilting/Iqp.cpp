// IQP quilting paths: binary files of single-precision coordinate pairs in
// inches, little-endian, in two forms.
//
//   "StitchV1": 88 bytes skipped, the point count N, 4 bytes skipped, N points.
//   "StitchV2": 8 bytes skipped, blocks (tag, length, bytes) up to the one of
//               tag 7, whose value V gives N = V / 4 points; then 4 bytes
//               skipped and the notes as a text with a 32-bit length.
//
// A point whose x is 11000 or 12000 is a machine command, not a position. A
// design wider or higher than 200 mm when read in inches is in tenths of a
// millimetre instead.
#include <cstdint>
#include <string>

#include "model/PatternModel.h"
#include "readers/quilting/Iqp.h"
#include "readers/quilting/QuiltFrame.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr double MicrometresPerInch = 25400;
constexpr int64_t PointBytes = 8;
constexpr Long PointBlockTag = 7;
constexpr double LargestInchExtent = 2000;  // in units of 0.1 mm: 200 mm
constexpr double TenthMillimetresPerInch = 254;

bool IsCommandValue(Single x) { return x == 11000.0f || x == 12000.0f; }

// Passes the blocks before the point block; a block whose length is negative
// or runs past the end fails the read, and so does a file without the block.
Long ReadPointBlockValue(PatternInput& in) {
    while (in.GetLong() != PointBlockTag) in.Skip(in.GetLong());
    return in.GetLong();
}

void ReadIqpPoints(PatternInput& in, QuiltPath& path, Long count) {
    in.NeedRecords(count, PointBytes);
    path.NeedRoom(count);
    path.Model().QuiltPoints.Redim(count);
    for (Long i = 1; i <= count; ++i) {
        const Single x = in.GetSingle();
        const Single y = in.GetSingle();
        if (!IsCommandValue(x))
            path.Append(QuiltCoordinate(x, MicrometresPerInch), QuiltCoordinate(y, -MicrometresPerInch));
        in.CheckProgress();
    }
    path.Model().QuiltPoints.RedimPreserve(path.Model().QuiltPointCount);
}

Long TenthMillimetres(Long micrometresAsInch) { return CLng(micrometresAsInch / TenthMillimetresPerInch); }

// A design beyond 200 mm read in inches was written in tenths of a millimetre.
void RescaleLargeDesign(QuiltPath& path, PointBox& b) {
    const double width = (static_cast<double>(b.MaxX) - b.MinX) / 100;
    const double height = (static_cast<double>(b.MaxY) - b.MinY) / 100;
    if (!(width > LargestInchExtent || height > LargestInchExtent)) return;
    for (Long i = 1; i <= path.Model().QuiltPointCount; ++i) {
        QuiltPoint& p = path.Model().QuiltPoints[i];
        p.X = TenthMillimetres(p.X);
        p.Y = TenthMillimetres(p.Y);
    }
    b = PointBox{TenthMillimetres(b.MinX), TenthMillimetres(b.MaxX), TenthMillimetres(b.MinY),
                 TenthMillimetres(b.MaxY)};
}

}  // namespace

bool ReadIqp(PatternInput& in, QuiltPath& path) {
    const std::string tag = in.GetText(8);
    Long count = 0;
    if (tag == "StitchV1") {
        path.Model().FileFormatVersion = 1;
        in.Skip(88);
        count = in.GetLong();
        in.Skip(4);
    } else if (tag == "StitchV2") {
        path.Model().FileFormatVersion = 2;
        in.Skip(8);
        count = ReadPointBlockValue(in) / 4;
    } else {
        return false;
    }
    path.MarkRecognised();
    ReadIqpPoints(in, path, count);
    RescaleLargeDesign(path, path.Bounds);
    if (path.Model().FileFormatVersion == 2) {
        in.Skip(4);
        path.Model().Notes = ReplaceAll(LfChar, CrLf, in.GetLongText());
    }
    return true;
}
