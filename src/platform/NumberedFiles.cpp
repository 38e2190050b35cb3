/*
 * Implements numbered files on POSIX descriptors, each with one buffered block of 64 KiB. A table
 * owns the open files; a parallel array of borrowed pointers lets the header's inline reads take
 * bytes straight from the current block, and the functions here serve what those cannot. Reads and
 * writes share one position, and LoadBlock writes out the changed bytes of the old block before it
 * fetches another. Changes may therefore stay in memory until CloseFile, which must run for them
 * to reach the disk. Failures are raised as RunError.
 */
#include "platform/NumberedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "base/RunError.h"

namespace numbered_files_detail {
// Borrowed pointers into the table of open files: Install sets them, and CloseFile must clear them
// before the file object goes away.
ReadWindow* ReadWindows[MaxFileNumber + 1] = {};
}  // namespace numbered_files_detail

namespace {

using numbered_files_detail::MaxFileNumber;
using numbered_files_detail::ReadWindow;
using numbered_files_detail::ReadWindows;
// Lower than MaxFileNumber: a caller may open number 300 itself, but FreeFile does not hand it
// out.
constexpr int MaxFreeFileNumber = 255;
constexpr size_t BlockSize = 64 * 1024;
// How far past the end a text read may reach, filled with zeros.
constexpr size_t ZeroReadSlack = 64 * 1024;

// Pos and Length live in the read window, which the inline reads share.
struct NumberedFile : ReadWindow {
    // Stays -1 for a file held in memory, which has no descriptor to close.
    int Fd = -1;
    FileMode Mode = FileMode::Binary;
    bool CanRead = false;
    bool CanWrite = false;
    // One block of the file: Buf[0..Fill) holds the bytes at BufStart..BufStart+Fill.
    std::vector<uint8_t> Buf;
    int64_t BufStart = 0;
    size_t Fill = 0;
    bool HaveBlock = false;
    // Offsets into Buf, not into the file; the upper one is exclusive.
    size_t DirtyLo = 0, DirtyHi = 0;  // written, not yet on disk, when DirtyHi > DirtyLo

    // Closes the descriptor when OpenFile raises after opening. It does not write buffered
    // changes; CloseFile flushes them first.
    ~NumberedFile() {
        if (Fd >= 0) ::close(Fd);
    }
};

std::array<std::unique_ptr<NumberedFile>, MaxFileNumber + 1> OpenFiles;

std::array<std::unique_ptr<NumberedFile>, MaxFileNumber + 1>& Table() { return OpenFiles; }

// The numbers opened while a record runs, and how many records run.
std::vector<Integer> OpenedNumbers;
int OpenRecords = 0;

void Install(Integer fileNo, std::unique_ptr<NumberedFile> f) {
    if (OpenRecords > 0) OpenedNumbers.push_back(fileNo);
    // The file is inspected before the move below, which leaves f null. Text files and write-only
    // files get no window, so calls on them take the checked path.
    if (f->Mode == FileMode::Binary && f->CanRead) ReadWindows[fileNo] = f.get();
    Table()[fileNo] = std::move(f);
}

// Makes the read window show the bytes of the current block that lie within the file.
void UpdateWindow(NumberedFile& f) {
    if (!f.HaveBlock) {
        f.Window = nullptr;
        f.WindowStart = f.WindowEnd = 0;
        return;
    }
    f.Window = f.Buf.data();
    f.WindowStart = f.BufStart;
    // For a file of 70000 bytes read at offset 66000, the block starts at 65536 with 4464 bytes,
    // so the window is [65536, 70000). The outer max keeps the window empty, not negative, for a
    // block that starts beyond the end.
    f.WindowEnd = std::max(f.BufStart, std::min(f.BufStart + static_cast<int64_t>(f.Fill), f.Length));
}

// Has to run before the table is indexed. Number 0 is refused although the arrays have a slot for
// it.
void CheckNumber(Integer fileNo) {
    if (fileNo < 1 || fileNo > MaxFileNumber) RaiseError(ErrBadFileNumber);
}

NumberedFile& Get(Integer fileNo) {
    CheckNumber(fileNo);
    NumberedFile* f = Table()[fileNo].get();
    if (!f) RaiseError(ErrBadFileNumber);
    return *f;
}

// Checks only the mode; whether the file may be read or written is left to the caller.
NumberedFile& GetBinary(Integer fileNo) {
    NumberedFile& f = Get(fileNo);
    if (f.Mode != FileMode::Binary) RaiseError(ErrBadFileMode);
    return f;
}

NumberedFile& GetReadable(Integer fileNo) {
    NumberedFile& f = Get(fileNo);
    if (!f.CanRead) RaiseError(ErrBadFileMode);
    return f;
}

NumberedFile& GetWritable(Integer fileNo) {
    NumberedFile& f = Get(fileNo);
    if (!f.CanWrite) RaiseError(ErrBadFileMode);
    return f;
}

// Offsets are 64-bit inside and narrowed only here. At offset 2147483647 Loc still answers, while
// Seek, one higher, raises the overflow error.
Long ToLong(int64_t v) {
    if (v > std::numeric_limits<Long>::max() || v < std::numeric_limits<Long>::min()) RaiseError(ErrOverflow);
    return static_cast<Long>(v);
}

// Writes the buffered changes of the current block. Returns false on failure.
bool FlushBlock(NumberedFile& f) {
    if (f.DirtyHi <= f.DirtyLo) return true;
    const uint8_t* p = f.Buf.data() + f.DirtyLo;
    size_t left = f.DirtyHi - f.DirtyLo;
    int64_t at = f.BufStart + static_cast<int64_t>(f.DirtyLo);
    // Cleared before writing, so a failed write is reported once and a later flush does not try
    // the same bytes again.
    f.DirtyLo = f.DirtyHi = 0;
    while (left > 0) {
        // pwrite may write less than asked, hence the loop. It takes the offset as an argument, so
        // the descriptor's own position plays no part.
        ssize_t n = ::pwrite(f.Fd, p, left, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
        at += n;
    }
    return true;
}

void Flush(NumberedFile& f) {
    if (!FlushBlock(f)) RaiseError(ErrFileAccess);
}

// Makes the block holding offset pos the current one.
void LoadBlock(NumberedFile& f, int64_t pos) {
    // The buffer is about to be reused, so its changes have to go out first.
    Flush(f);
    if (f.Buf.size() != BlockSize) f.Buf.resize(BlockSize);
    // Blocks start at multiples of 65536: offset 66000 gives 66000 - 464 = 65536.
    f.BufStart = pos - pos % static_cast<int64_t>(BlockSize);
    f.Fill = 0;
    f.HaveBlock = true;
    size_t want = 0;
    if (f.BufStart < f.Length) want = static_cast<size_t>(std::min<int64_t>(BlockSize, f.Length - f.BufStart));
    while (f.Fill < want) {
        ssize_t n = ::pread(f.Fd, f.Buf.data() + f.Fill, want - f.Fill, f.BufStart + static_cast<int64_t>(f.Fill));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the file shrank under us: the rest reads as zeros
        f.Fill += static_cast<size_t>(n);
    }
    UpdateWindow(f);
}

// Measured against Fill rather than the block size, as bytes of Buf beyond Fill may be left over
// from an earlier block.
bool InBlock(const NumberedFile& f, int64_t pos) {
    return f.HaveBlock && pos >= f.BufStart && pos < f.BufStart + static_cast<int64_t>(f.Fill);
}

// Copies block by block up to the end of the file and fills the rest with zeros. Reading 4 bytes
// at offset 98 of a 100-byte file gives two real bytes and two zeros, and leaves the position at
// 102.
void ReadRaw(NumberedFile& f, uint8_t* dest, size_t count) {
    while (count > 0) {
        if (f.Pos >= f.Length) break;
        if (!InBlock(f, f.Pos)) {
            LoadBlock(f, f.Pos);
            // If the file shrank on disk, even a fresh block may lack this byte; without the
            // second test the loop would not end.
            if (!InBlock(f, f.Pos)) break;
        }
        size_t off = static_cast<size_t>(f.Pos - f.BufStart);
        size_t k = std::min(count, f.Fill - off);
        k = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(k), f.Length - f.Pos));
        std::memcpy(dest, f.Buf.data() + off, k);
        dest += k;
        count -= k;
        f.Pos += static_cast<int64_t>(k);
    }
    if (count > 0) {  // past the end: zeros, and the position moves on
        std::memset(dest, 0, count);
        f.Pos += static_cast<int64_t>(count);
    }
}

// The next byte, or -1 (position unchanged) when none is left.
int PeekByte(NumberedFile& f) {
    if (f.Pos >= f.Length) return -1;
    if (!InBlock(f, f.Pos)) {
        LoadBlock(f, f.Pos);
        if (!InBlock(f, f.Pos)) return -1;
    }
    // The buffer holds unsigned bytes, so 0xFF comes back as 255 and cannot be mistaken for -1.
    return f.Buf[static_cast<size_t>(f.Pos - f.BufStart)];
}

void WriteRaw(NumberedFile& f, const uint8_t* src, size_t count) {
    while (count > 0) {
        // Compared with the full block size, not Fill, because a write may extend the block beyond
        // the bytes it holds so far.
        if (!f.HaveBlock || f.Pos < f.BufStart || f.Pos >= f.BufStart + static_cast<int64_t>(BlockSize))
            LoadBlock(f, f.Pos);
        size_t off = static_cast<size_t>(f.Pos - f.BufStart);
        // A write beyond the filled part leaves a gap, for example bytes 10 to 19 with Fill 10 and
        // off 20. It is zeroed because the buffer may still hold bytes of an earlier block.
        if (off > f.Fill) std::memset(f.Buf.data() + f.Fill, 0, off - f.Fill);
        size_t k = std::min(count, BlockSize - off);
        std::memcpy(f.Buf.data() + off, src, k);
        if (f.DirtyHi <= f.DirtyLo) {
            f.DirtyLo = off;
            f.DirtyHi = off + k;
        } else {
            // One range covers all changes: writing bytes 10 to 13 and then 100 to 103 gives 10 to
            // 104. The bytes between are in the buffer as loaded, so they go back with their old
            // values.
            f.DirtyLo = std::min(f.DirtyLo, off);
            f.DirtyHi = std::max(f.DirtyHi, off + k);
        }
        f.Fill = std::max(f.Fill, off + k);
        src += k;
        count -= k;
        f.Pos += static_cast<int64_t>(k);
        f.Length = std::max(f.Length, f.Pos);
    }
    UpdateWindow(f);
}

template <class T>
T ReadLittleEndian(Integer fileNo) {
    NumberedFile& f = GetBinary(fileNo);
    if (!f.CanRead) RaiseError(ErrBadFileMode);
    uint8_t b[sizeof(T)];
    ReadRaw(f, b, sizeof(T));
    std::make_unsigned_t<T> u = 0;
    // Starts at the highest byte, so the result does not depend on the machine's byte order: 34 12
    // becomes 0x1234.
    for (size_t i = sizeof(T); i-- > 0;) u = static_cast<decltype(u)>((u << 8) | b[i]);
    return static_cast<T>(u);
}

[[noreturn]] void RaiseOpenError(int err, bool creating) {
    switch (err) {
        // When the file may be created, a missing name can only mean a missing folder on the way
        // to it.
        case ENOENT: RaiseError(creating ? ErrPathNotFound : ErrFileNotFound);
        case ENOTDIR: RaiseError(ErrPathNotFound);
        case EMFILE:
        case ENFILE: RaiseError(ErrTooManyFiles);
        default: RaiseError(ErrFileAccess);
    }
}

}  // namespace

void OpenFile(Integer fileNo, const std::string& path, FileMode mode, FileAccess access) {
    CheckNumber(fileNo);
    if (Table()[fileNo]) RaiseError(ErrFileAlreadyOpen);
    // An embedded zero byte would end the path early in the system calls and name a different
    // file.
    if (path.empty() || path.find('\0') != std::string::npos) RaiseError(ErrFileNotFound);

    auto f = std::make_unique<NumberedFile>();
    f->Mode = mode;
    int flags = O_CLOEXEC;
    switch (mode) {
        case FileMode::Binary:
            f->CanRead = access == FileAccess::Read;
            f->CanWrite = access == FileAccess::Write;
            // Writable files are opened for reading too: a block is read in
            // before bytes inside it change, so that it goes back whole.
            flags |= access == FileAccess::Read ? O_RDONLY : (O_RDWR | O_CREAT);
            break;
        case FileMode::Input:
            f->CanRead = true;
            flags |= O_RDONLY;
            break;
        case FileMode::Output:
            f->CanWrite = true;
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
    }
    // A folder, device or pipe is refused before anything is opened, created or emptied.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) RaiseError(ErrFileAccess);

    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) RaiseOpenError(errno, (flags & O_CREAT) != 0);
    f->Fd = fd;
    // Checked again on the descriptor, since the path may have come to name something else after
    // the stat.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) RaiseError(ErrFileAccess);  // f closes fd
    f->Length = st.st_size;
    Install(fileNo, std::move(f));
}

// The whole content is the file's one block, so no read ever loads another.
void OpenBinaryReadMemory(Integer fileNo, const std::string& bytes) {
    CheckNumber(fileNo);
    if (Table()[fileNo]) RaiseError(ErrFileAlreadyOpen);
    auto f = std::make_unique<NumberedFile>();
    // Mode keeps its default, Binary, and CanWrite stays false, so nothing becomes dirty and no
    // flush needs a descriptor.
    f->CanRead = true;
    f->Buf.assign(bytes.begin(), bytes.end());
    f->Fill = f->Buf.size();
    f->Length = static_cast<int64_t>(f->Buf.size());
    f->HaveBlock = true;
    UpdateWindow(*f);
    Install(fileNo, std::move(f));
}

void CloseFile(Integer fileNo) {
    CheckNumber(fileNo);
    ReadWindows[fileNo] = nullptr;
    // Taken out of the table first, so the number is free again even when closing raises an error.
    std::unique_ptr<NumberedFile> f = std::move(Table()[fileNo]);
    if (!f) return;
    bool ok = FlushBlock(*f);
    int fd = f->Fd;
    // Keeps the destructor from closing the descriptor a second time.
    f->Fd = -1;
    // A failed close matters only for a file that was written, where it can mean lost data.
    if (fd >= 0 && ::close(fd) != 0 && f->CanWrite) ok = false;
    if (!ok) RaiseError(ErrFileAccess);
}

void CloseAllFiles() {
    bool ok = true;
    for (int i = 1; i <= MaxFileNumber; ++i) {
        try {
            CloseFile(static_cast<Integer>(i));
        } catch (const RunError&) {
            // Goes on after a failure so that every file is closed; a single error is raised at
            // the end.
            ok = false;
        }
    }
    if (!ok) RaiseError(ErrFileAccess);
}

// Reserves nothing: two calls with no OpenFile between them return the same number.
Integer FreeFile() {
    for (int i = 1; i <= MaxFreeFileNumber; ++i)
        if (!Table()[i]) return static_cast<Integer>(i);
    RaiseError(ErrTooManyFiles);
}

size_t BeginOpenRecord() {
    ++OpenRecords;
    return OpenedNumbers.size();
}

size_t OpenedCount() { return OpenedNumbers.size(); }

// An index out of range gives 0, which is not a valid file number. A recorded number may have been
// closed meanwhile, as CloseFile leaves the record alone.
Integer OpenedNumber(size_t index) { return index < OpenedNumbers.size() ? OpenedNumbers[index] : 0; }

// Nested records end in reverse order. If the outer one holds 5 and an inner one that started at 1
// adds 6 and 7, ending the inner leaves only 5.
void EndOpenRecord(size_t start) {
    if (start < OpenedNumbers.size()) OpenedNumbers.resize(start);
    if (OpenRecords > 0 && --OpenRecords == 0) OpenedNumbers.clear();
}

bool IsFileOpen(Integer fileNo) { return fileNo >= 1 && fileNo <= MaxFileNumber && Table()[fileNo] != nullptr; }

Long FileLength(Integer fileNo) { return ToLong(Get(fileNo).Length); }

Long FileLen(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        if (errno == ENOTDIR) RaiseError(ErrPathNotFound);
        RaiseError(ErrFileNotFound);
    }
    if (S_ISDIR(st.st_mode)) RaiseError(ErrFileAccess);
    return ToLong(st.st_size);
}

Long Seek(Integer fileNo) { return ToLong(Get(fileNo).Pos + 1); }

void Seek(Integer fileNo, Long position) {
    NumberedFile& f = Get(fileNo);
    if (position < 1) RaiseError(ErrBadRecordNumber);
    // Only the position changes; a block is loaded when the next read or write needs it.
    f.Pos = static_cast<int64_t>(position) - 1;
}

Long Loc(Integer fileNo) { return ToLong(Get(fileNo).Pos); }

namespace numbered_files_detail {

bool AtEndOfFileChecked(Integer fileNo) {
    NumberedFile& f = Get(fileNo);
    return f.Pos >= f.Length;
}

bool IsPastEndOfFileChecked(Integer fileNo) { return Loc(fileNo) > FileLength(fileNo); }

Byte ReadByteBuffered(Integer fileNo) {
    NumberedFile& f = GetBinary(fileNo);
    if (!f.CanRead) RaiseError(ErrBadFileMode);
    if (InBlock(f, f.Pos) && f.Pos < f.Length) return f.Buf[static_cast<size_t>(f.Pos++ - f.BufStart)];
    uint8_t b;
    ReadRaw(f, &b, 1);
    return b;
}

Integer ReadIntegerBuffered(Integer fileNo) { return ReadLittleEndian<Integer>(fileNo); }
Long ReadLongBuffered(Integer fileNo) { return ReadLittleEndian<Long>(fileNo); }

void ReadIntoBuffered(Integer fileNo, void* dest, size_t count) {
    NumberedFile& f = GetBinary(fileNo);
    if (!f.CanRead) RaiseError(ErrBadFileMode);
    ReadRaw(f, static_cast<uint8_t*>(dest), count);
}

}  // namespace numbered_files_detail

Single ReadSingle(Integer fileNo) {
    uint32_t u = static_cast<uint32_t>(ReadLittleEndian<Long>(fileNo));
    Single v;
    // Copies the bits, since a cast would convert the number: 0x3F800000 has to become 1.0, not
    // 1065353216.
    std::memcpy(&v, &u, sizeof v);
    return v;
}

std::string ReadBytes(Integer fileNo, Long count) {
    NumberedFile& f = GetBinary(fileNo);
    if (!f.CanRead) RaiseError(ErrBadFileMode);
    if (count < 0) RaiseError(ErrInvalidCall);
    // Tested before the text is allocated. In a 100-byte file at offset 0 the largest count
    // accepted is 100 + 65536 = 65636; from a position further beyond the end than the slack, even
    // a count of 0 raises.
    if (f.Pos + count > f.Length + static_cast<int64_t>(ZeroReadSlack)) RaiseError(ErrReadPastEnd);
    std::string s(static_cast<size_t>(count), '\0');
    ReadRaw(f, reinterpret_cast<uint8_t*>(s.data()), s.size());
    return s;
}

void WriteBytes(Integer fileNo, const void* data, size_t count) {
    NumberedFile& f = GetBinary(fileNo);
    if (!f.CanWrite) RaiseError(ErrBadFileMode);
    WriteRaw(f, static_cast<const uint8_t*>(data), count);
}

std::string InputItem(Integer fileNo) {
    NumberedFile& f = GetReadable(fileNo);
    // Tested before blanks are skipped, so a file with only blanks left still yields one empty
    // item.
    if (PeekByte(f) < 0) RaiseError(ErrInputPastEnd);
    int c;
    while ((c = PeekByte(f)) == ' ' || c == '\t') ++f.Pos;

    // Consumes the delimiter at the current position: a comma or a line end.
    auto takeDelimiter = [&f](int d) {
        if (d == ',' || d == '\n') {
            ++f.Pos;
        } else if (d == '\r') {
            ++f.Pos;
            // CR LF counts as one delimiter; a line feed left behind would read as an extra empty
            // item.
            if (PeekByte(f) == '\n') ++f.Pos;
        }
    };

    std::string item;
    if (c == '"') {
        ++f.Pos;
        // Commas and line ends inside the quotes belong to the item; without a closing quote it
        // runs to the end of the file. From "a,b" x,next the item is a,b and the next call starts
        // at next.
        while ((c = PeekByte(f)) >= 0) {
            ++f.Pos;
            if (c == '"') break;
            item.push_back(static_cast<char>(c));
        }
        // What follows the closing quote up to the delimiter is dropped.
        while ((c = PeekByte(f)) >= 0 && c != ',' && c != '\r' && c != '\n') ++f.Pos;
        takeDelimiter(c);
        return item;
    }
    while ((c = PeekByte(f)) >= 0 && c != ',' && c != '\r' && c != '\n') {
        item.push_back(static_cast<char>(c));
        ++f.Pos;
    }
    // At the end of the file c is -1 and nothing is consumed. In a,,b the second comma is taken at
    // once, giving an empty item.
    takeDelimiter(c);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
    return item;
}

void PrintLine(Integer fileNo, const std::string& text) {
    NumberedFile& f = GetWritable(fileNo);
    WriteRaw(f, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    WriteRaw(f, reinterpret_cast<const uint8_t*>("\r\n"), 2);
}
