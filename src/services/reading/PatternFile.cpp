/*
 * Works out and checks where library items lie in a pattern file, and tests the pattern's
 * dimensions. ComputeLibraryItemLengths derives lengths from neighbouring offsets, and
 * ItemWindowLength turns an item's offset and length into a byte count within the file.
 */
#include "services/reading/PatternFile.h"

#include <limits>

#include "base/RunError.h"
#include "model/ChartSize.h"
#include "model/PatternModel.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr Integer DefaultFabricCount = 13;

}  // namespace

int64_t ItemWindowLength(const LibraryItem& item, int64_t fileLength) {
    const int64_t start = item.Offset, length = item.Length;
    // Offsets count from 1: in a file of 100 bytes, start 91 with length 10 ends exactly at byte
    // 100 and passes.
    if (start < 1 || start > fileLength || start - 1 + length > fileLength) RaiseError(ErrBadRecordNumber);
    // A negative length, which ComputeLibraryItemLengths stores when the next offset is lower,
    // means everything up to the end of the file.
    return length >= 0 ? length : fileLength - start + 1;
}

void ComputeLibraryItemLengths(PatternModel& m, const PatternInput& in) {
    for (int i = 1; i <= m.LibraryItemCount; ++i) {
        int64_t end = i < m.LibraryItemCount ? m.LibraryItems[i + 1].Offset : in.Length();
        int64_t length = end - m.LibraryItems[i].Offset;
        if (length < std::numeric_limits<Long>::min() || length > std::numeric_limits<Long>::max())
            RaiseError(ErrOverflow);
        m.LibraryItems[i].Length = static_cast<Long>(length);
    }
}

bool ValidatePatternSize(PatternModel& m) {
    // Quilting and embroidery patterns return before the fabric defaults, so their counts stay as
    // read.
    if (m.IsQuilting != 0 || m.IsEmbroidery != 0) return m.PatternWidth > 0 && m.PatternHeight > 0;
    if (m.FabricCountX <= 0) m.FabricCountX = DefaultFabricCount;
    if (m.FabricCountY <= 0) m.FabricCountY = DefaultFabricCount;
    return IsChartSize(m.PatternWidth, m.PatternHeight);
}
