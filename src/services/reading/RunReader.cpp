#include "services/reading/RunReader.h"

#include <exception>
#include <new>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "platform/NumberedFiles.h"
#include "services/reading/PatternFile.h"

namespace {

// The files a read opened are closed with it on every path: the pattern file, and
// whatever else the reader opened and left open (the record of numbers opened
// during the read names them, so no other number is looked at).
class OpenFilesGuard {
public:
    OpenFilesGuard() : RecordStart(BeginOpenRecord()) {}
    ~OpenFilesGuard() {
        Quietly(ClosePatternFile);
        for (size_t i = RecordStart; i < OpenedCount(); ++i) {
            const Integer n = OpenedNumber(i);
            if (IsFileOpen(n)) Quietly([n] { CloseFile(n); });
        }
        EndOpenRecord(RecordStart);
    }
    OpenFilesGuard(const OpenFilesGuard&) = delete;
    OpenFilesGuard& operator=(const OpenFilesGuard&) = delete;

private:
    // A file read from needs no flush, so a failure to close it loses nothing.
    template <class F>
    static void Quietly(F close) {
        try {
            close();
        } catch (const std::exception&) {
        }
    }

    size_t RecordStart;
};

ReadFailure& Kept() {
    static ReadFailure failure;
    return failure;
}

// Whether the body of the read running now has recognised its file.
bool& RecognisedNow() {
    static bool recognised = false;
    return recognised;
}

// One read's recognition, starting false; a read inside another's body leaves the
// outer one's as it was.
class RecognitionScope {
public:
    RecognitionScope() : Outer(RecognisedNow()) { RecognisedNow() = false; }
    ~RecognitionScope() { RecognisedNow() = Outer; }
    RecognitionScope(const RecognitionScope&) = delete;
    RecognitionScope& operator=(const RecognitionScope&) = delete;

private:
    bool Outer;
};

// The bare name of a function from its signature: "Integer ReadDstFile(PatternModel&, ...)"
// gives "ReadDstFile", without return type, namespaces or parameters.
std::string FunctionName(const char* signature) {
    std::string name = signature;
    const size_t open = name.find('(');
    if (open != std::string::npos) name.erase(open);
    const size_t space = name.rfind(' ');
    if (space != std::string::npos) name.erase(0, space + 1);
    const size_t scope = name.rfind("::");
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

int64_t ReadPosition() {
    try {
        if (IsFileOpen(PatternFileNumber)) return Loc(PatternFileNumber);
    } catch (const std::exception&) {
    }
    return -1;
}

void Keep(const char* where, Integer error, const std::string& text) {
    Kept() = {FunctionName(where), error, text, ReadPosition(), RecognisedNow()};
}

}  // namespace

Integer RunReader(PatternModel& m, const std::string& path, const std::function<ReadOutcome(PatternInput&)>& body,
                  const char* where) {
    OpenFilesGuard files;
    RecognitionScope recognition;
    try {
        OpenPatternFile(m, path);
        PatternInput in(PatternFileNumber);
        switch (body(in)) {
            case ReadOutcome::NotMine: Keep(where, 0, "not a file of this reader"); return False;
            case ReadOutcome::ReadUnchecked: return True;
            case ReadOutcome::Read:
                if (ValidatePatternSize(m) != False) return True;
                MarkFileRecognised();
                Keep(where, 0,
                     "size " + std::to_string(m.PatternWidth) + " x " + std::to_string(m.PatternHeight) +
                         " outside the limits");
                return False;
        }
    } catch (const RunError& e) {
        Keep(where, e.Number, RunErrorText(e.Number));
    } catch (const std::bad_alloc&) {
        Keep(where, ErrOutOfMemory, RunErrorText(ErrOutOfMemory));
    } catch (const std::exception& e) {
        // Run-time errors and failed allocations alike end the read.
        Keep(where, 0, e.what());
    }
    return False;
}

Integer RunReader(PatternModel& m, const std::string& path, const std::function<bool(PatternInput&)>& body,
                  SizeRule rule, const char* where) {
    return RunReader(
        m, path,
        [&body, rule](PatternInput& in) -> ReadOutcome {
            if (!body(in)) return ReadOutcome::NotMine;
            return rule == SizeRule::Validate ? ReadOutcome::Read : ReadOutcome::ReadUnchecked;
        },
        where);
}

void MarkFileRecognised() { RecognisedNow() = true; }

const ReadFailure& LastReadFailure() { return Kept(); }

void ClearReadFailure() { Kept() = ReadFailure(); }

void KeepReadFailure(const std::string& reader, Integer error, const std::string& text) {
    Kept() = {reader, error, text, -1, false};
}

void KeepReadFailure(const ReadFailure& failure) { Kept() = failure; }

std::string DescribeReadFailure(const ReadFailure& failure) {
    std::string line = failure.Reader.empty() ? std::string("reader") : failure.Reader;
    line += ": ";
    if (failure.Error != 0) {
        line += "error " + std::to_string(failure.Error);
        if (!failure.Text.empty()) line += " (" + failure.Text + ")";
    } else {
        line += failure.Text;
    }
    if (failure.Offset >= 0) line += " reading the field at byte " + std::to_string(failure.Offset);
    return line;
}

std::string RunErrorText(Integer error) {
    switch (error) {
        case ErrInvalidCall: return "invalid procedure call or argument";
        case ErrOverflow: return "overflow";
        case ErrOutOfMemory: return "out of memory";
        case ErrSubscript: return "subscript out of range";
        case ErrDivisionByZero: return "division by zero";
        case ErrTypeMismatch: return "type mismatch";
        case ErrBadFileNumber: return "bad file name or number";
        case ErrFileNotFound: return "file not found";
        case ErrBadFileMode: return "bad file mode";
        case ErrFileAlreadyOpen: return "file already open";
        case ErrInputPastEnd: return "input past end of file";
        case ErrBadRecordNumber: return "bad record number";
        case ErrTooManyFiles: return "too many files";
        case ErrFileAccess: return "path/file access error";
        case ErrPathNotFound: return "path not found";
        case ErrInvalidPicture: return "invalid picture";
        case ErrReadPastEnd: return "the read went past the end of the file";
        case ErrEmptyOrBadFile: return "empty file, or not of the reader's layout";
        default: return "";
    }
}
