#pragma once
// Files opened by number, as the readers, the table loaders and the settings
// code use them: binary files with 1-based positions and fixed-width
// little-endian fields read at any position, text files read item by item and
// written line by line, and a binary file written block by block.
//
// Rules every caller relies on:
// - Numbers run from 1 to 511; FreeFile hands out the lowest free one of 1..255.
// - Positions are 1-based: Seek gives the position of the next byte, Loc the
//   number of bytes before it (Seek - 1).
// - A read past the end of the file does not fail: the missing bytes read as
//   zero and the position moves on beyond the end, just as if they were there.
// - Failures raise RunError with the runtime's numbers: 52 bad file number or
//   file not open, 53 file not found, 54 bad file mode, 55 number already in
//   use, 62 input past the end (text reads), 63 bad position, 67 too many files,
//   75 access error, 76 path not found, 6 a position or length beyond 32 bits.
//
// Reads and writes go through a block buffer, so byte-by-byte readers stay fast;
// a read of a few bytes that lie in the current block is inlined below.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/ByteOrder.h"
#include "base/Types.h"
#include "base/RunError.h"

enum class FileMode {
    Binary,  // fixed-width reads, or writes, at any position
    Input,   // text reading
    Output   // text writing; the file is created or emptied
};

// Access of a binary file. Text files take the access of their mode.
enum class FileAccess {
    Read,  // the file must exist
    Write  // created when missing, never emptied
};

// Opens path under fileNo.
void OpenFile(Integer fileNo, const std::string& path, FileMode mode, FileAccess access = FileAccess::Read);
// Opens path for binary reading (the common case).
inline void OpenBinaryRead(Integer fileNo, const std::string& path) {
    OpenFile(fileNo, path, FileMode::Binary, FileAccess::Read);
}
// Opens bytes held in memory under fileNo as a binary file for reading: every read,
// position and length call works on it as on a file of those bytes.
void OpenBinaryReadMemory(Integer fileNo, const std::string& bytes);
// Writes out what is buffered and closes; a number that is not open is ignored.
void CloseFile(Integer fileNo);
void CloseAllFiles();
// The lowest number of 1..255 not in use (error 67 when all are).
Integer FreeFile();
bool IsFileOpen(Integer fileNo);

// A record of the numbers opened while it runs, for a caller that closes what a piece
// of work left open without looking at every number. BeginOpenRecord starts one
// (records nest) and gives its start; the numbers opened since, in the order they
// were opened, are OpenedNumber(i) for i from that start to below OpenedCount();
// EndOpenRecord ends it. No number is recorded while no record runs.
size_t BeginOpenRecord();
size_t OpenedCount();
Integer OpenedNumber(size_t index);
void EndOpenRecord(size_t start);

// Length in bytes of an open file.
Long FileLength(Integer fileNo);
// Length in bytes of the file at path, without opening it by number
// (53 when it does not exist, 75 for a folder).
Long FileLen(const std::string& path);

// Position of the next byte (1-based).
Long Seek(Integer fileNo);
// Moves to position (1-based; below 1 raises 63). Beyond the end is allowed.
void Seek(Integer fileNo, Long position);
// Bytes before the current position (Seek - 1).
Long Loc(Integer fileNo);

namespace numbered_files_detail {

// Where an open binary file that can be read stands, and the bytes of its current
// block that lie within the file: [WindowStart, WindowEnd) of the file is at Window.
struct ReadWindow {
    int64_t Pos = 0;     // 0-based offset of the next byte
    int64_t Length = 0;  // bytes in the file, including what is still buffered
    int64_t WindowStart = 0, WindowEnd = 0;
    const uint8_t* Window = nullptr;
};

constexpr int MaxFileNumber = 511;
// The window of each number open as a readable binary file; null for the others.
extern ReadWindow* ReadWindows[MaxFileNumber + 1];

// The next n bytes when all lie in the current block (the position moves past
// them), and where they start (0-based) into at; null when the slow path must read
// them, at unchanged.
inline const uint8_t* TakeFromWindow(Integer fileNo, int64_t n, int64_t& at) {
    if (fileNo < 0 || fileNo > MaxFileNumber) return nullptr;
    ReadWindow* w = ReadWindows[fileNo];
    if (w == nullptr || w->Pos < w->WindowStart || w->Pos + n > w->WindowEnd) return nullptr;
    at = w->Pos;
    const uint8_t* p = w->Window + (w->Pos - w->WindowStart);
    w->Pos += n;
    return p;
}
inline const uint8_t* TakeFromWindow(Integer fileNo, int64_t n) {
    int64_t at = 0;
    return TakeFromWindow(fileNo, n, at);
}

bool AtEndOfFileChecked(Integer fileNo);
bool IsPastEndOfFileChecked(Integer fileNo);
Byte ReadByteBuffered(Integer fileNo);
Integer ReadIntegerBuffered(Integer fileNo);
Long ReadLongBuffered(Integer fileNo);
void ReadIntoBuffered(Integer fileNo, void* dest, size_t count);

}  // namespace numbered_files_detail

// True when no byte is left at the current position.
inline bool AtEndOfFile(Integer fileNo) {
    using namespace numbered_files_detail;
    if (fileNo >= 0 && fileNo <= MaxFileNumber && ReadWindows[fileNo] != nullptr)
        return ReadWindows[fileNo]->Pos >= ReadWindows[fileNo]->Length;
    return AtEndOfFileChecked(fileNo);
}
// True when the position lies beyond the end (Loc greater than the length): a read
// has gone past the last byte.
inline bool IsPastEndOfFile(Integer fileNo) {
    using namespace numbered_files_detail;
    if (fileNo >= 0 && fileNo <= MaxFileNumber && ReadWindows[fileNo] != nullptr)
        return ReadWindows[fileNo]->Pos > ReadWindows[fileNo]->Length;
    return IsPastEndOfFileChecked(fileNo);
}

// Fixed-width little-endian reads of a binary file.
inline Byte ReadByte(Integer fileNo) {
    if (const uint8_t* p = numbered_files_detail::TakeFromWindow(fileNo, 1)) return p[0];
    return numbered_files_detail::ReadByteBuffered(fileNo);
}
inline Integer ReadInteger(Integer fileNo) {
    if (const uint8_t* p = numbered_files_detail::TakeFromWindow(fileNo, 2)) return LittleEndianInteger(p);
    return numbered_files_detail::ReadIntegerBuffered(fileNo);
}
inline Long ReadLong(Integer fileNo) {
    if (const uint8_t* p = numbered_files_detail::TakeFromWindow(fileNo, 4)) return LittleEndianLong(p);
    return numbered_files_detail::ReadLongBuffered(fileNo);
}
Single ReadSingle(Integer fileNo);
// count bytes as a text of count characters (zeros past the end); count >= 0.
// A count reaching more than 64 KiB beyond the end raises 32765 instead of
// building a text of zeros the file cannot hold.
std::string ReadBytes(Integer fileNo, Long count);
// count bytes into dest.
inline void ReadInto(Integer fileNo, void* dest, size_t count) {
    constexpr size_t SmallRead = 16;
    if (count <= SmallRead) {
        if (const uint8_t* p = numbered_files_detail::TakeFromWindow(fileNo, static_cast<int64_t>(count))) {
            std::memcpy(dest, p, count);
            return;
        }
    }
    numbered_files_detail::ReadIntoBuffered(fileNo, dest, count);
}

// count bytes from data, written at the position of a binary file opened with write
// access.
void WriteBytes(Integer fileNo, const void* data, size_t count);

// Text reading (Input files; binary files too). Raises 62 when no byte is left.
// One item of a delimited text: blanks before it are skipped; it ends at a comma
// or the end of the line; an item starting with a double quote runs to the next
// double quote, without the quotes; an unquoted item loses its trailing blanks.
std::string InputItem(Integer fileNo);

// Text writing (Output files; binary files with write access): text followed by CR LF.
void PrintLine(Integer fileNo, const std::string& text);
