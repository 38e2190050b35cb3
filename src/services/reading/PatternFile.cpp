#include "services/reading/PatternFile.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "model/PatternModel.h"
#include "platform/Host.h"
#include "platform/NumberedFiles.h"
#include "readers/ChartGrid.h"
#include "services/NumberHelpers.h"
#include "base/RunError.h"
#include "services/Language.h"

namespace {

constexpr Integer StatusReadProgress = 30;
constexpr Integer TextReadProgress = 0x7603;  // %1: the percentage
constexpr Single ProgressInterval = 0.5f;
constexpr Integer DefaultFabricCount = 13;

// The read window of the open pattern file, for the progress percentage.
Long WindowStart = 0, WindowLength = 0;
// When the last working progress check ran (or the file was opened).
double ProgressStart = 0;
// Asking the clock costs more than a whole record of most formats, so the progress
// check asks it only every ClockStride calls; CallsUntilClock counts down to the next.
Integer ClockStride = DefaultProgressClockStride;
Integer CallsUntilClock = 0;

// The read percentage of the current window, rounded down.
std::string ReadPercentage() {
    if (WindowLength == 0) return "0";
    double consumed = static_cast<double>(Loc(PatternFileNumber));
    double percent = std::floor((consumed - WindowStart) * 100.0 / WindowLength);
    return std::to_string(static_cast<long long>(percent));
}

// An item whose bytes do not all lie within the file (a position or length from a
// damaged index) is not read: its read fails, not the others'. A negative length
// comes from an index that lists its items out of order; such an item is read,
// and its progress is counted to the end of the file.
Long ItemLengthWithinFile(const LibraryItem& item, int64_t fileLength) {
    const int64_t start = item.Offset, length = item.Length;
    if (start < 1 || start > fileLength || start - 1 + length > fileLength) RaiseError(ErrBadRecordNumber);
    return length >= 0 ? item.Length : static_cast<Long>(fileLength - start + 1);
}

// The innermost scope of bytes held for a path.
const PatternBytesScope* InnermostBytes = nullptr;

}  // namespace

PatternBytesScope::PatternBytesScope(std::string path, const std::string& bytes)
    : Path(std::move(path)), Bytes(&bytes), Outer(InnermostBytes) {
    InnermostBytes = this;
}

PatternBytesScope::~PatternBytesScope() { InnermostBytes = Outer; }

const std::string* PatternBytesScope::BytesFor(const std::string& path) {
    for (const PatternBytesScope* s = InnermostBytes; s != nullptr; s = s->Outer)
        if (s->Path == path) return s->Bytes;
    return nullptr;
}

void OpenPatternFile(PatternModel& m, const std::string& path) {
    const std::string* bytes = PatternBytesScope::BytesFor(path);
    if (bytes != nullptr ? bytes->empty() : FileLen(path) == 0) RaiseError(ErrEmptyOrBadFile);
    SetBusyCursor(true);
    if (bytes != nullptr)
        OpenBinaryReadMemory(PatternFileNumber, *bytes);
    else
        OpenBinaryRead(PatternFileNumber, path);
    if (m.ItemSelector != 0) {
        const LibraryItem& item = m.LibraryItems[m.ItemSelector - 1];
        const Long length = ItemLengthWithinFile(item, FileLength(PatternFileNumber));
        m.ItemStart = item.Offset;
        m.ItemLength = length;
        Seek(PatternFileNumber, m.ItemStart);
    } else {
        m.ItemStart = 0;
        m.ItemLength = FileLength(PatternFileNumber);
    }
    WindowStart = m.ItemStart;
    WindowLength = m.ItemLength;
    ProgressStart = Host().MonotonicSeconds();
    CallsUntilClock = ClockStride;
}

void ClosePatternFile() {
    CloseFile(PatternFileNumber);
    SetBusyCursor(false);
}

void CheckReadProgress() {
    if (IsPastEndOfFile(PatternFileNumber)) RaiseError(ErrReadPastEnd);
    if (--CallsUntilClock > 0) return;
    CallsUntilClock = ClockStride;
    if (static_cast<Single>(Host().MonotonicSeconds() - ProgressStart) < ProgressInterval) return;
    ShowReadStatus(StatusReadProgress, "");
    ProgressStart = Host().MonotonicSeconds();
}

void SetProgressClockStride(Integer calls) {
    ClockStride = calls < 1 ? 1 : calls;
    CallsUntilClock = ClockStride;
}

void ShowReadStatus(Integer code, const std::string& /*text*/) {
    if (code == StatusReadProgress) Host().ShowStatus(GetLangText(TextReadProgress, ReadPercentage()));
    Host().ProcessEvents();
}

void ComputeLibraryItemLengths(PatternModel& m) {
    for (Integer i = 1; i <= m.LibraryItemCount; ++i) {
        int64_t end = i < m.LibraryItemCount ? m.LibraryItems[i + 1].Offset : FileLength(PatternFileNumber);
        int64_t length = end - m.LibraryItems[i].Offset;
        if (length < std::numeric_limits<Long>::min() || length > std::numeric_limits<Long>::max())
            RaiseError(ErrOverflow);
        m.LibraryItems[i].Length = static_cast<Long>(length);
    }
}

Integer ValidatePatternSize(PatternModel& m) {
    if (m.IsQuilting != 0 || m.IsEmbroidery != 0) return m.PatternWidth > 0 && m.PatternHeight > 0 ? True : False;
    if (m.FabricCountX <= 0) m.FabricCountX = DefaultFabricCount;
    if (m.FabricCountY <= 0) m.FabricCountY = DefaultFabricCount;
    return IsChartSize(m.PatternWidth, m.PatternHeight) ? True : False;
}
