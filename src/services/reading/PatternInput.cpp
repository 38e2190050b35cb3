/*
 * Opens, moves and reads a numbered file for one read, and shows how far that read has come. The
 * Checked field reads are the route the inline ones fall back to: they note where the value
 * starts, check that its bytes are left, and only then read, so a short file fails before the
 * field is consumed. Prefixed texts are a length field followed by GetText. The clock stride is
 * shared by all reads.
 */
#include "services/reading/PatternInput.h"

#include <cmath>

#include "base/RunError.h"
#include "platform/Host.h"
#include "platform/NumberedFiles.h"
#include "services/LangIds.h"
#include "services/Language.h"
#include "services/reading/FieldReads.h"

namespace {

constexpr Single ProgressInterval = 0.5f;

Integer ClockStride = DefaultProgressClockStride;

}  // namespace

void SetProgressClockStride(Integer calls) { ClockStride = calls < 1 ? 1 : calls; }

ReadProgress::ReadProgress(int64_t windowStart, int64_t windowLength)
    : WindowStart(windowStart),
      WindowLength(windowLength),
      Started(Host().MonotonicSeconds()),
      CallsUntilClock(ClockStride) {}

void ReadProgress::Clocked(const PatternInput& in) {
    // Reloaded before the early return; otherwise the count would stay at or below 0 and each
    // later Tick would ask the clock.
    CallsUntilClock = ClockStride;
    if (static_cast<Single>(Host().MonotonicSeconds() - Started) < ProgressInterval) return;
    // The percentage of the window read, rounded down.
    std::string percentage = "0";
    if (WindowLength != 0) {
        const double consumed = static_cast<double>(in.Position() - 1);
        // For a window of 400 bytes from 0 and Position 102, 101 bytes are consumed: 25.25, shown
        // as 25.
        const double percent = std::floor((consumed - static_cast<double>(WindowStart)) * 100.0 /
                                          static_cast<double>(WindowLength));
        percentage = std::to_string(static_cast<long long>(percent));
    }
    Host().ShowStatus(GetLangText(TextReadProgress, percentage));
    Host().ProcessEvents();
    Started = Host().MonotonicSeconds();
}

PatternInput::PatternInput(const std::string& bytes) : FileNo(FreeFile()) {
    OpenBinaryReadMemory(FileNo, bytes);
    OwnsFile = true;
}

PatternInput PatternInput::FromPath(const std::string& path) {
    const Integer fileNo = FreeFile();
    OpenBinaryRead(fileNo, path);
    return PatternInput(fileNo, true);
}

// A moved-from input has OwnsFile false, so its number is closed only once.
PatternInput::~PatternInput() {
    if (!OwnsFile) return;
    try {
        CloseFile(FileNo);
    } catch (const RunError&) {
        // A file read from memory has nothing to write out.
    }
}

int64_t PatternInput::Position() const { return Seek(FileNo); }

int64_t PatternInput::Length() const { return FileLength(FileNo); }

int64_t PatternInput::BytesLeftUnbuffered() const { return Length() - Loc(FileNo); }

void PatternInput::SeekTo(int64_t position) {
    if (position < 1 || position > Length() + 1) RaiseError(ErrInputPastEnd);
    Seek(FileNo, static_cast<Long>(position));
}

void PatternInput::FailNeed(int64_t n) { RaiseError(n < 0 ? ErrInvalidCall : ErrInputPastEnd); }

void PatternInput::NeedRecords(int64_t count, int64_t recordBytes) const {
    if (count < 0) RaiseError(ErrInvalidCall);
    if (recordBytes < 1) recordBytes = 1;
    // Dividing avoids the overflow a product could give: with 10 bytes left and records of 4, 10 /
    // 4 is 2, so a count of 3 fails.
    if (count > BytesLeft() / recordBytes) RaiseError(ErrInputPastEnd);
}

Byte PatternInput::GetByteChecked() {
    ValueAt = Position() - 1;
    Need(1);
    return ReadByte(FileNo);
}

Integer PatternInput::GetIntegerChecked() {
    ValueAt = Position() - 1;
    Need(2);
    return ReadInteger(FileNo);
}

Long PatternInput::GetLongChecked() {
    ValueAt = Position() - 1;
    Need(4);
    return ReadLong(FileNo);
}

Single PatternInput::GetSingle() {
    ValueAt = Position() - 1;
    Need(4);
    return ReadSingle(FileNo);
}

std::string PatternInput::GetText(int64_t n) {
    ValueAt = Position() - 1;
    Need(n);
    return ReadBytes(FileNo, static_cast<Long>(n));
}

void PatternInput::AppendText(std::string& text, int64_t n) {
    ValueAt = NoValueAt;
    // Checked before the resize, so a length the file cannot hold neither allocates nor changes
    // text.
    Need(n);
    const size_t at = text.size();
    text.resize(at + static_cast<size_t>(n));
    ReadInto(FileNo, text.data() + at, static_cast<size_t>(n));
}

std::string PatternInput::GetByteText() { return GetText(GetByte()); }

std::string PatternInput::GetWordText() { return GetText(GetWord()); }

std::string PatternInput::GetLongText() {
    const Long n = GetLong();
    // Raised here because GetText would first move ValueAt past the prefix: for a prefix at byte
    // 20 the failure names 20, not 24.
    if (n < 0) RaiseError(ErrInvalidCall);
    return GetText(n);
}

std::string PatternInput::GetTextLine() {
    ValueAt = Position() - 1;
    Need(1);
    return ReadTextLineBinary(FileNo);
}

void PatternInput::Skip(int64_t n) {
    Need(n);
    Seek(FileNo, static_cast<Long>(Position() + n));
}

// Skip leaves ValueAt alone, so afterwards it names the last length byte read.
void PatternInput::SkipByteTexts(int count) {
    for (int i = 0; i < count; ++i) Skip(GetByte());
}
