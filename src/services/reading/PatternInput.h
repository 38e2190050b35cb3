#pragma once
// Bounded reads from the bytes of one read. Every field is checked against the
// bytes the input still holds before it is read, and every count is checked
// against the smallest size its records can have before anything is allocated or
// looped over, so a damaged file fails at once (error 62) instead of reading
// zeros, allocating for a count it cannot hold, or looping on.
//
// Positions are 1-based, as everywhere in the file layer. The reading frame builds
// the input of a read from its source: the bytes held in memory, or else the file
// at the source's path; either is opened under a free number of the input's own and
// closed when the input goes. An input may also read a file already open under a
// number, which must then stay open while it reads.
//
// The bytes left and the fixed-width fields that lie in the file's current block
// are inline: bytes the block holds lie within the file, so they need no further
// check. Readers of long record runs take a whole run as a piece (GetPiece) and
// decode it in memory, naming where each record starts (DecodingAt) when a failure
// is to name it.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "base/ByteOrder.h"
#include "base/RunError.h"
#include "base/Types.h"
#include "platform/NumberedFiles.h"
#include "services/reading/FieldReads.h"

class PatternInput;

// The progress of one read over its window (the bytes from windowStart on, windowLength
// of them): at most every 0.5 s it shows the read percentage and lets the window
// process its pending messages. The clock is asked only at every stride-th call
// (ProgressClockStride, counted from the start), so a reader may check the progress
// once per record however small its records are.
class ReadProgress {
public:
    ReadProgress(int64_t windowStart, int64_t windowLength);
    // One check from a reader's loop.
    void Tick(const PatternInput& in) {
        if (--CallsUntilClock > 0) return;
        Clocked(in);
    }

private:
    void Clocked(const PatternInput& in);

    int64_t WindowStart, WindowLength;
    double Started;  // when the last working check ran, or the read began
    Integer CallsUntilClock;
};

// Calls of a progress check between two looks at the clock (1: every call); a
// setting of the program, not of one read.
constexpr Integer DefaultProgressClockStride = 4096;
void SetProgressClockStride(Integer calls);

class PatternInput {
public:
    // A file open under a number, which must stay open while the input reads.
    explicit PatternInput(Integer fileNo) : FileNo(fileNo) {}
    // A copy of bytes held in memory (the caller's may go once the input is made),
    // opened under a free number of the input's own and closed when it goes.
    explicit PatternInput(const std::string& bytes);
    // The file at path, opened the same way.
    static PatternInput FromPath(const std::string& path);
    PatternInput(PatternInput&& other) noexcept
        : FileNo(other.FileNo), OwnsFile(other.OwnsFile), Progress(other.Progress), ValueAt(other.ValueAt) {
        other.OwnsFile = false;
    }
    ~PatternInput();
    PatternInput(const PatternInput&) = delete;
    PatternInput& operator=(const PatternInput&) = delete;
    PatternInput& operator=(PatternInput&&) = delete;

    // Position of the next byte (1-based) and the file's length.
    int64_t Position() const;
    int64_t Length() const;
    int64_t BytesLeft() const {
        using namespace numbered_files_detail;
        if (FileNo >= 0 && FileNo <= MaxFileNumber && ReadWindows[FileNo] != nullptr)
            return ReadWindows[FileNo]->Length - ReadWindows[FileNo]->Pos;
        return BytesLeftUnbuffered();
    }
    bool AtEnd() const { return BytesLeft() <= 0; }
    // Moves to a 1-based position within the file or just past its last byte.
    void SeekTo(int64_t position);

    // Fails unless n more bytes are there (a negative n is an invalid argument, 5).
    void Need(int64_t n) const {
        if (n < 0 || n > BytesLeft()) FailNeed(n);
    }
    // Fails unless count records of at least recordBytes bytes each can follow.
    void NeedRecords(int64_t count, int64_t recordBytes) const;

    // Fixed-width fields, little-endian unless named big-endian. Each is a value that
    // starts where it is read (ValueStart).
    Byte GetByte() {
        if (const uint8_t* p = numbered_files_detail::TakeFromWindow(FileNo, 1, ValueAt)) return p[0];
        return GetByteChecked();
    }
    Integer GetInteger() {
        if (const uint8_t* p = numbered_files_detail::TakeFromWindow(FileNo, 2, ValueAt))
            return LittleEndianInteger(p);
        return GetIntegerChecked();
    }
    Long GetLong() {
        if (const uint8_t* p = numbered_files_detail::TakeFromWindow(FileNo, 4, ValueAt))
            return LittleEndianLong(p);
        return GetLongChecked();
    }
    Single GetSingle();
    Integer GetIntegerBigEndian() {
        if (const uint8_t* p = numbered_files_detail::TakeFromWindow(FileNo, 2, ValueAt))
            return BigEndianInteger(p);
        return SwapBytes16(GetIntegerChecked());
    }
    Long GetLongBigEndian() {
        if (const uint8_t* p = numbered_files_detail::TakeFromWindow(FileNo, 4, ValueAt)) return BigEndianLong(p);
        return SwapBytes32(GetLongChecked());
    }
    uint16_t GetWord() { return static_cast<uint16_t>(GetInteger()); }
    // The next n bytes into out, as one value (a record) of n bytes.
    void GetBytes(Byte* out, int64_t n) {
        if (const uint8_t* p = numbered_files_detail::TakeFromWindow(FileNo, n, ValueAt)) {
            std::copy(p, p + n, out);
            return;
        }
        const int64_t at = Position() - 1;
        for (int64_t i = 0; i < n; ++i) out[i] = GetByteChecked();
        ValueAt = at;
    }

    // The next n bytes (n >= 0) as one record that a reader decodes where it lies: in the
    // file's current block when that holds them, else copied into spare (room for n
    // bytes). A record names no start of its own and leaves the last one as it was: a
    // reader that takes records names where one starts only when a failure is to name it
    // (DecodingAt), so that a record costs nothing more for it.
    const Byte* TakeRecord(Byte* spare, int64_t n) {
        if (const uint8_t* p = numbered_files_detail::TakeFromWindow(FileNo, n)) return p;
        Need(n);
        ReadInto(FileNo, spare, static_cast<size_t>(n));
        return spare;
    }

    // n bytes as they stand, as one value (a text field).
    std::string GetText(int64_t n);
    // n bytes appended to text, for a reader that holds the file's bytes a piece at a
    // time and decodes them in memory: a piece is no value, so no value starts where
    // it was read unless the reader names one (DecodingAt).
    void AppendText(std::string& text, int64_t n);
    // The same as a text of its own.
    std::string GetPiece(int64_t n) {
        std::string piece;
        AppendText(piece, n);
        return piece;
    }
    // Texts after a length prefix: 1 byte, 16 bits (taken as unsigned), 32 bits
    // (a negative length is an invalid argument).
    std::string GetByteText();
    std::string GetWordText();
    std::string GetLongText();
    // One text line (see ReadTextLineBinary), as one value; fails when no byte is left.
    std::string GetTextLine();

    // Moves on by n bytes, all of which must lie within the file.
    void Skip(int64_t n);
    // Passes count texts that each carry a 1-byte length prefix.
    void SkipByteTexts(int count);

    // Called from a reader's main loops, once per row, record or block: raises 32765
    // when the read position lies past the end of the file (this test runs at every
    // call, so a short damaged file fails the same way however fast it is read), and
    // ticks the progress of the read the input serves, if any.
    void CheckProgress() {
        if (IsPastEndOfFile(FileNo)) RaiseError(ErrReadPastEnd);
        if (Progress != nullptr) Progress->Tick(*this);
    }
    // The progress the checks tick (nullptr: none); the reading frame sets it.
    void TrackProgress(ReadProgress* progress) { Progress = progress; }

    // Where the value a failure names starts, as the byte counted from 0 that a failure
    // gives: that of the last field, text or line read, or where a reader that decodes
    // bytes it holds says its value starts; none when nothing tells (nothing read yet, or
    // a piece read). Skips and moves leave it.
    std::optional<int64_t> ValueStart() const {
        if (ValueAt == NoValueAt) return std::nullopt;
        return ValueAt;
    }
    // A reader decoding a piece it holds names the position in the file (1-based, as
    // Position gives it) where the value it decodes starts, and that none does once it
    // is done.
    void DecodingAt(int64_t position) { ValueAt = position - 1; }
    void DecodingDone() { ValueAt = NoValueAt; }

private:
    // The paths for a file without a read window or a field that crosses its block.
    int64_t BytesLeftUnbuffered() const;
    [[noreturn]] static void FailNeed(int64_t n);
    Byte GetByteChecked();
    Integer GetIntegerChecked();
    Long GetLongChecked();

    PatternInput(Integer fileNo, bool ownsFile) : FileNo(fileNo), OwnsFile(ownsFile) {}

    Integer FileNo;
    bool OwnsFile = false;
    ReadProgress* Progress = nullptr;
    // Where the value a failure names starts, counted from 0; the fast field reads store
    // the window's offset here as it stands.
    static constexpr int64_t NoValueAt = -1;
    int64_t ValueAt = NoValueAt;
};
