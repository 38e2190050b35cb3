#pragma once
// The pattern file: the one file a reader reads (number PatternFileNumber).
// OpenPatternFile places the read at the model's selected library item,
// CheckReadProgress is called from a reader's main loops, and
// ValidatePatternSize checks the size the reader found. Readers do not call
// these around their body themselves: they run in RunReader (services/reading/RunReader.h),
// which opens, validates and closes on every path.
//
// Errors of the frame: 32767 for an empty file, 32765 when the read position
// has gone past the end of the file, and those of the file layer.
#include <string>
#include <utility>

#include "base/Types.h"
#include "base/RunError.h"

struct PatternModel;

// The pattern file's number.
constexpr Integer PatternFileNumber = 1;

// While one lives, OpenPatternFile opens the bytes it holds in place of the file at
// its path: a format read from a byte string reads them as that file. Only the
// pattern file comes from memory; files beside the path (thread colours, library
// items) are looked for there as ever. The bytes must outlive the scope; scopes nest,
// the innermost for a path counts.
class PatternBytesScope {
public:
    PatternBytesScope(std::string path, const std::string& bytes);
    ~PatternBytesScope();
    PatternBytesScope(const PatternBytesScope&) = delete;
    PatternBytesScope& operator=(const PatternBytesScope&) = delete;

    // The bytes of the innermost scope for path; nullptr when none holds it.
    static const std::string* BytesFor(const std::string& path);

private:
    std::string Path;
    const std::string* Bytes;
    const PatternBytesScope* Outer;
};

// Opens path for binary reading as file number 1 (its bytes in memory while a
// PatternBytesScope holds them) and shows the busy
// pointer. With m.ItemSelector k >= 1 the read window is LibraryItems(k - 1):
// ItemStart := its Offset, ItemLength := its Length, and the read position
// moves to ItemStart; otherwise ItemStart := 0,
// ItemLength := the file length and the read starts at position 1. Starts the
// half-second interval of CheckReadProgress. An empty file raises 32767 and a
// missing one 53, both before the pointer changes or anything is opened; an item
// that does not lie within the file (Offset 1 to the file's length, Length ending
// by the file's end) raises 63; a negative Length (items listed out of order)
// counts to the file's end.
void OpenPatternFile(PatternModel& m, const std::string& path);

// Closes the pattern file (nothing when it is not open); default pointer.
void ClosePatternFile();

// Raises 32765 when the read position lies past the end of the pattern file;
// this test runs at every call, so a short damaged file fails the same way
// however fast it is read. At most every 0.5 s it also shows the read
// percentage and lets the window process its pending messages. The clock is
// asked only at every stride-th call (counted from the open), so a reader may
// call this once per record however small its records are.
void CheckReadProgress();

// Calls of CheckReadProgress between two looks at the clock (1: every call).
constexpr Integer DefaultProgressClockStride = 4096;
void SetProgressClockStride(Integer calls);

// Writes the status text for code (30: reading progress) and lets the window
// process its pending messages.
void ShowReadStatus(Integer code, const std::string& text);

// Sets Length of m.LibraryItems 1 to LibraryItemCount: the next item's Offset (the
// pattern file's length for the last) minus the item's own Offset. Needs the
// pattern file open.
void ComputeLibraryItemLengths(PatternModel& m);

// True (-1) when the size found is valid: a design (IsEmbroidery or IsQuilting)
// needs a width and height above 0 and keeps its fabric counts; a chart first
// gets fabric counts of 0 or less replaced by 13 and needs 1 to 4000 cells each way.
Integer ValidatePatternSize(PatternModel& m);
