/*
 * Builds string reads, skips and line reads on the numbered-file calls. Strings and skips share
 * one length-prefix reader, so -1, -2 and -3 mean the same to both, and skips change the position
 * through one range-checked mover. Each call starts where the last one left the file, so callers
 * must follow the order of the file layout.
 */
#include "services/reading/FieldReads.h"

#include <cstdint>
#include <limits>

#include "platform/NumberedFiles.h"
#include "base/RunError.h"

namespace {

constexpr int MaxLineBytes = 256;
constexpr int64_t MaxSkipBlocks = 32767;

// Reads the length prefix of the -1, -2 and -3 forms.
int64_t ReadLengthPrefix(Integer form, Integer fileNo, bool bigEndian) {
    switch (form) {
        case -3: return ReadByte(fileNo);
        case -2: {
            Long n = ReadLong(fileNo);
            return bigEndian ? SwapBytes32(n) : n;
        }
        default: {
            Integer n = ReadInteger(fileNo);
            return bigEndian ? SwapBytes16(n) : n;
        }
    }
}

// Moves the read position by delta bytes.
void MovePosition(Integer fileNo, int64_t delta) {
    int64_t to = static_cast<int64_t>(Seek(fileNo)) + delta;
    // Seek positions count from 1, so 1 is the first byte. The sum is formed in 64 bits and cannot
    // wrap before these tests.
    if (to < 1) RaiseError(ErrBadRecordNumber);
    // No file this layer opens is that long: the position is past its end.
    if (to > std::numeric_limits<Long>::max()) RaiseError(ErrReadPastEnd);
    Seek(fileNo, static_cast<Long>(to));
}

}  // namespace

std::string ReadFileString(Integer lenSpec, Integer fileNo, bool bigEndian) {
    if (lenSpec < -3) RaiseError(ErrInvalidCall);
    if (lenSpec > 0) return ReadBytes(fileNo, lenSpec);
    if (lenSpec == 0) return std::string();
    int64_t n = ReadLengthPrefix(lenSpec, fileNo, bigEndian);
    if (n < 0) RaiseError(ErrInvalidCall);
    if (n == 0) return std::string();
    // A damaged prefix must not make us allocate what the file cannot hold.
    int64_t left = static_cast<int64_t>(FileLength(fileNo)) - Loc(fileNo);
    if (n > left) RaiseError(ErrReadPastEnd);
    return ReadBytes(fileNo, static_cast<Long>(n));
}

void SkipFileBytes(Long count, Integer fileNo, bool bigEndian) {
    // Widened first, because negating the lowest Long would overflow.
    const int64_t c = count;
    int64_t blocks = 0;
    Integer form = 0;
    // The widest form is tested first, since -3000 would also pass the later tests. It gives 3
    // blocks of form -3; -25 gives 2 blocks of form -1, and the remainder is dropped.
    if (c <= -1000) {
        blocks = -c / 1000;
        form = -3;
    } else if (c <= -100) {
        blocks = -c / 100;
        form = -2;
    } else if (c <= -10) {
        blocks = -c / 10;
        form = -1;
    }
    if (form != 0) {
        if (blocks > MaxSkipBlocks) RaiseError(ErrOverflow);
        // The recursion is one level deep: forms -1 to -3 match none of the block ranges and go on
        // to the prefix read below.
        for (int64_t i = 0; i < blocks; ++i) SkipFileBytes(form, fileNo, bigEndian);
        return;
    }
    int64_t n = c;
    if (c >= -3 && c <= -1) {
        n = ReadLengthPrefix(static_cast<Integer>(c), fileNo, bigEndian);
        if (n < 0) RaiseError(ErrInvalidCall);  // a damaged prefix never moves backwards
    }
    // Counts -4 to -9 arrive here unchanged and move the position backwards.
    if (n != 0) MovePosition(fileNo, n);
}

std::string ReadTextLineBinary(Integer fileNo) {
    std::string line;
    do {
        Byte b = ReadByte(fileNo);
        line.push_back(static_cast<char>(b));
        // The line feed is stored before the loop ends, so line is never empty and line[n - 1]
        // below is valid. A longer line continues with the next call.
        if (b == 10) break;
    } while (static_cast<int>(line.size()) < MaxLineBytes && !AtEndOfFile(fileNo));

    size_t n = line.size();
    if (n >= 2 && line[n - 2] == '\r' && line[n - 1] == '\n') return line.substr(0, n - 2);
    if (line[n - 1] == '\n') return line.substr(0, n - 1);
    return TrimAtNul(line, true);
}

Integer SwapBytes16(Integer value) {
    // Working unsigned keeps the sign bit from spreading in the right shift: 0x00FF becomes
    // 0xFF00, which is -256.
    auto u = static_cast<uint16_t>(value);
    return static_cast<Integer>(static_cast<uint16_t>((u << 8) | (u >> 8)));
}

Long SwapBytes32(Long value) {
    auto u = static_cast<uint32_t>(value);
    // 0x12345678 becomes 0x78563412.
    u = (u >> 24) | ((u >> 8) & 0x0000FF00u) | ((u << 8) & 0x00FF0000u) | (u << 24);
    return static_cast<Long>(u);
}

std::string TrimAtNul(const std::string& text, bool emptyIfLeadingNul) {
    size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    size_t b = text.find_last_not_of(' ');
    // Blanks go before NULs and are not trimmed again, so "AB", a blank and a NUL come back as
    // "AB" with the blank still attached.
    std::string t = text.substr(a, b - a + 1);
    if (emptyIfLeadingNul && t[0] == '\0') return std::string();
    size_t lo = t.find_first_not_of('\0');
    if (lo == std::string::npos) return std::string();
    size_t hi = t.find_last_not_of('\0');
    t = t.substr(lo, hi - lo + 1);
    size_t nul = t.find('\0');
    return nul == std::string::npos ? t : t.substr(0, nul);
}
