#pragma once
// One read as one object: what is read (ReadSource), everything the read holds
// while it runs (ReadContext: the model it fills, the input over the file, the
// progress, whether the reader recognised the file), and what came of it
// (ReadResult: the family read, or why it failed). Nothing of a read lives outside
// these: two reads never share a state.
//
// The item selector (ReadSource::Item) is the one way a read names a library item:
// 0 reads the whole file; k >= 1 reads item LibraryItems(k - 1) of the model, the
// first item being 2. The read starts at the item's Offset (a position from 1), and
// the read window (ReadContext::ItemStart and ItemLength) is the item's Offset and
// Length; for the whole file it is 0 and the file's length. Readers of an item add
// ItemStart to reach fields inside it; Length only feeds the read percentage.
#include <cstdint>
#include <string>
#include <utility>

#include "base/RunError.h"
#include "base/Types.h"
#include "services/reading/PatternInput.h"

struct PatternModel;

// What a read reads: the path (for the files beside it and for messages), the
// bytes when they come from memory (nullptr reads the file at the path) and the
// item selector. The source only points at the bytes: each read of it copies them
// as it opens its input and then reads its copy, so they need to live only until
// the last read of the source has opened its input.
struct ReadSource {
    std::string Path;
    const std::string* Bytes = nullptr;
    Integer Item = 0;

    static ReadSource File(std::string path, Integer item = 0) { return {std::move(path), nullptr, item}; }
    static ReadSource Memory(std::string path, const std::string& bytes, Integer item = 0) {
        return {std::move(path), &bytes, item};
    }
};

// Everything one read holds while its reader's body runs.
class ReadContext {
public:
    ReadContext(PatternModel& m, PatternInput& in, const ReadSource& source, int64_t itemStart, int64_t itemLength)
        : Model(m),
          Input(in),
          Source(source),
          ItemStart(itemStart),
          ItemLength(itemLength),
          Progress(itemStart, itemLength) {
        Input.TrackProgress(&Progress);
    }
    ~ReadContext() { Input.TrackProgress(nullptr); }
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    PatternModel& Model;
    PatternInput& Input;
    const ReadSource& Source;
    // The read window: the selected item's Offset and Length, or 0 and the file's length.
    const int64_t ItemStart;
    const int64_t ItemLength;
    ReadProgress Progress;
    // Set once the reader knows the file as its own (MarkRecognised): its signature
    // matched or, for a format without one, its header holds what the layout needs. A
    // failure after it is that of the reader the file belongs to; one before it tells
    // only that the file is not the reader's.
    bool Recognised = false;

    void MarkRecognised() { Recognised = true; }
    // See PatternInput::CheckProgress.
    void CheckProgress() { Input.CheckProgress(); }
};

// What a reader's body found. A body answers bool, true when it read its file (the
// size check then decides) and false when the file is not its own, and its format
// row runs it through Answering; it answers ReadOutcome only when it can end in the
// third case, ReadUnchecked.
enum class ReadOutcome {
    NotMine,       // not this reader's file
    Read,          // read; the read holds when the size check passes
    ReadUnchecked  // recognised, but shown without the size check: the version gate
                   // decides, as for a version the reader does not decode
};

// How a read failed, as the failure line tells it.
enum class FailureKind {
    None,
    NotMine,   // no reader took the file as its own
    Size,      // read, but of a size the viewer does not show
    Cut,       // the file ends before what it promises
    BadValue,  // a value the reader cannot take
    TooLarge,  // the file asks for more than the viewer holds
    Other,     // any other error (of the file layer, say)
    // A file its reader knows, refused for what it is rather than for any damage:
    BeyondView,    // a design larger than the viewer can show (its size, or a point
                   // beyond the range a design's points hold)
    NoStitches,    // a design or path that holds no stitch
    NothingDrawn,  // a drawing of nothing the viewer draws
    BinaryForm     // a form of the format that the viewer does not read (binary DXF)
};

// A file refused for what it is (one of the kinds after Other): raised anywhere in a
// read, in the design's finishing too, it ends the read with its kind. It is a
// run-time error of the number its callers knew before it had a kind of its own (6 for
// a size beyond the design's range, 32767 for a design without stitches).
class ReadRefusal : public RunError {
public:
    ReadRefusal(FailureKind kind, int32_t number) : RunError(number), Kind(kind) {}
    FailureKind Kind;
};
[[noreturn]] inline void RefuseRead(FailureKind kind, int32_t number = ErrEmptyOrBadFile) {
    throw ReadRefusal(kind, number);
}

// Why a read failed.
struct ReadFailure {
    FailureKind Kind = FailureKind::None;
    Integer Error = 0;           // the run-time error; 0 when none was raised
    std::string Detail;          // the error's own text, for a developer
    int64_t Offset = -1;         // the byte the failure names, counted from 0: where the file
                                 // ends for one cut short, where the value starts for a value
                                 // the reader cannot take; -1 for none
    Long Width = 0, Height = 0;  // the size found, for Kind Size
    bool IsDesign = false;       // the model held a machine or quilting design
    bool Recognised = false;     // the reader had recognised the file as its own
    Integer ReaderFamily = 0;    // the family of the reader that failed (its row's)
};

// What came of a read: whether it read the file, the origin family that gives, and
// why it failed when it did.
struct ReadResult {
    bool Read = false;
    Integer Family = 0;
    ReadFailure Failure;

    explicit operator bool() const { return Read; }
};
