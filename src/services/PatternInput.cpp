/*
 * Reads typed values and texts from the pattern file open under PatternFileNumber, checking the
 * bytes left first so that a short file raises an error. The getters share that number's single
 * file position, so their call order must follow the file's layout. Length-prefixed texts and
 * skips are built on the same getters and checks.
 */
#include "services/PatternInput.h"

#include "base/RunError.h"
#include "platform/NumberedFiles.h"
#include "services/BinaryRead.h"
#include "services/ReadingFrame.h"

int64_t PatternInput::Position() const { return Seek(PatternFileNumber); }

int64_t PatternInput::Length() const { return FileLength(PatternFileNumber); }

int64_t PatternInput::BytesLeft() const { return Length() - Loc(PatternFileNumber); }

void PatternInput::SeekTo(int64_t position) {
    // Positions count from 1, and one past the last byte is allowed: a 10-byte file accepts 1 to
    // 11.
    if (position < 1 || position > Length() + 1) RaiseError(ErrInputPastEnd);
    Seek(PatternFileNumber, static_cast<Long>(position));
}

void PatternInput::Need(int64_t n) const {
    if (n < 0) RaiseError(ErrInvalidCall);
    if (n > BytesLeft()) RaiseError(ErrInputPastEnd);
}

// Divides instead of multiplying, so a huge count cannot overflow. With 10 bytes left and 4-byte
// records, 10 / 4 = 2, so a count of 3 raises the error.
void PatternInput::NeedRecords(int64_t count, int64_t recordBytes) const {
    if (count < 0) RaiseError(ErrInvalidCall);
    if (recordBytes < 1) recordBytes = 1;
    if (count > BytesLeft() / recordBytes) RaiseError(ErrInputPastEnd);
}

Byte PatternInput::GetByte() {
    Need(1);
    return ReadByte(PatternFileNumber);
}

Integer PatternInput::GetInteger() {
    Need(2);
    return ReadInteger(PatternFileNumber);
}

Long PatternInput::GetLong() {
    Need(4);
    return ReadLong(PatternFileNumber);
}

Single PatternInput::GetSingle() {
    Need(4);
    return ReadSingle(PatternFileNumber);
}

double PatternInput::GetDouble() {
    Need(8);
    return ReadDouble(PatternFileNumber);
}

Integer PatternInput::GetIntegerBigEndian() { return SwapBytes16(GetInteger()); }

Long PatternInput::GetLongBigEndian() { return SwapBytes32(GetLong()); }

std::string PatternInput::GetText(int64_t n) {
    Need(n);
    return ReadBytes(PatternFileNumber, static_cast<Long>(n));
}

std::string PatternInput::GetByteText() { return GetText(GetByte()); }

std::string PatternInput::GetWordText() { return GetText(GetWord()); }

std::string PatternInput::GetLongText() {
    const Long n = GetLong();
    if (n < 0) RaiseError(ErrInvalidCall);
    return GetText(n);
}

std::string PatternInput::GetTextLine() {
    Need(1);
    return ReadTextLineBinary(PatternFileNumber);
}

// Need rejects a negative n, so this moves forward only.
void PatternInput::Skip(int64_t n) {
    Need(n);
    Seek(PatternFileNumber, static_cast<Long>(Position() + n));
}

void PatternInput::SkipByteTexts(int count) {
    for (int i = 0; i < count; ++i) Skip(GetByte());
}
