#include "services/reading/RunReader.h"

#include <exception>
#include <new>

#include "base/RunError.h"
#include "model/ChartSize.h"
#include "model/PatternModel.h"
#include "platform/Host.h"
#include "platform/NumberedFiles.h"
#include "services/LangIds.h"
#include "services/Language.h"
#include "services/reading/PatternFile.h"

namespace {

// The files a read opened are closed with it on every path: its input, and
// whatever else the reader opened and left open (the record of numbers opened
// during the read names them, so no other number is looked at).
class OpenFilesGuard {
public:
    OpenFilesGuard() : RecordStart(BeginOpenRecord()) {}
    ~OpenFilesGuard() {
        for (size_t i = RecordStart; i < OpenedCount(); ++i) {
            const Integer n = OpenedNumber(i);
            if (IsFileOpen(n)) Quietly([n] { CloseFile(n); });
        }
        EndOpenRecord(RecordStart);
        SetBusyCursor(false);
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

FailureKind KindOfError(Integer error) {
    switch (error) {
        case ErrInputPastEnd:
        case ErrReadPastEnd: return FailureKind::Cut;
        case ErrInvalidCall:
        case ErrOverflow:
        case ErrSubscript:
        case ErrDivisionByZero:
        case ErrTypeMismatch:
        case ErrBadRecordNumber:
        case ErrInvalidPicture: return FailureKind::BadValue;
        case ErrOutOfMemory: return FailureKind::TooLarge;
        case ErrEmptyOrBadFile: return FailureKind::NotMine;
        default: return FailureKind::Other;
    }
}

// The byte a failure of a kind names, counted from 0, with the input open: where the
// file ends for a file cut short, where the value starts for a value the reader cannot
// take (none when the input does not tell it); none for any other.
int64_t FailureOffset(FailureKind kind, const PatternInput& in) {
    if (kind == FailureKind::Cut) return in.Length();
    if (kind == FailureKind::BadValue) return in.ValueStart().value_or(-1);
    return -1;
}

// The failure of an error, of the kind its number tells unless given one.
ReadFailure ErrorFailure(Integer error, const std::string& detail, const PatternInput* in, bool recognised,
                         FailureKind kind = FailureKind::None) {
    ReadFailure f;
    f.Kind = kind != FailureKind::None ? kind : KindOfError(error);
    f.Error = error;
    f.Detail = detail;
    if (in != nullptr) f.Offset = FailureOffset(f.Kind, *in);
    f.Recognised = recognised;
    return f;
}

// The input opened at the source's selected item, and the read window.
struct OpenedSource {
    PatternInput Input;
    int64_t ItemStart = 0, ItemLength = 0;
};

OpenedSource OpenSource(const PatternModel& m, const ReadSource& source) {
    const bool empty = source.Bytes != nullptr ? source.Bytes->empty() : FileLen(source.Path) == 0;
    if (empty) RaiseError(ErrEmptyOrBadFile);
    SetBusyCursor(true);
    OpenedSource opened{source.Bytes != nullptr ? PatternInput(*source.Bytes)
                                                : PatternInput::FromPath(source.Path)};
    opened.ItemLength = opened.Input.Length();
    if (source.Item != 0) {
        const LibraryItem& item = m.LibraryItems[source.Item - 1];
        opened.ItemLength = ItemWindowLength(item, opened.Input.Length());
        opened.ItemStart = item.Offset;
        opened.Input.SeekTo(item.Offset);
    }
    return opened;
}

ReadResult Succeeded() {
    ReadResult result;
    result.Read = true;
    return result;
}

ReadResult Failed(ReadFailure failure) {
    ReadResult result;
    result.Failure = std::move(failure);
    return result;
}

// The body on its context, with the input open: a failure says where the read stood,
// and whether the reader had known the file as its own by then.
ReadResult RunBody(ReadContext& r, const ReadBody& body) {
    try {
        switch (body(r)) {
            case ReadOutcome::NotMine: {
                ReadFailure f;
                f.Kind = FailureKind::NotMine;
                return Failed(f);
            }
            case ReadOutcome::ReadUnchecked: return Succeeded();
            case ReadOutcome::Read: {
                if (ValidatePatternSize(r.Model)) return Succeeded();
                ReadFailure f;
                f.Kind = FailureKind::Size;
                f.Width = r.Model.PatternWidth;
                f.Height = r.Model.PatternHeight;
                f.IsDesign = r.Model.IsEmbroidery != 0 || r.Model.IsQuilting != 0;
                f.Recognised = r.Recognised;
                return Failed(f);
            }
        }
    } catch (const ReadRefusal& e) {
        return Failed(ErrorFailure(e.Number, RunErrorText(e.Number), &r.Input, r.Recognised, e.Kind));
    } catch (const RunError& e) {
        return Failed(ErrorFailure(e.Number, RunErrorText(e.Number), &r.Input, r.Recognised));
    } catch (const std::bad_alloc&) {
        return Failed(ErrorFailure(ErrOutOfMemory, RunErrorText(ErrOutOfMemory), &r.Input, r.Recognised));
    } catch (const std::exception& e) {
        // Run-time errors and failed allocations alike end the read.
        return Failed(ErrorFailure(0, e.what(), &r.Input, r.Recognised));
    }
    return Failed(ReadFailure{});
}

}  // namespace

ReadResult RunReader(PatternModel& m, const ReadSource& source, const ReadBody& body) {
    OpenFilesGuard files;
    try {
        OpenedSource opened = OpenSource(m, source);
        ReadContext r(m, opened.Input, source, opened.ItemStart, opened.ItemLength);
        return RunBody(r, body);
    } catch (const RunError& e) {
        return Failed(ErrorFailure(e.Number, RunErrorText(e.Number), nullptr, false));
    } catch (const std::bad_alloc&) {
        return Failed(ErrorFailure(ErrOutOfMemory, RunErrorText(ErrOutOfMemory), nullptr, false));
    } catch (const std::exception& e) {
        return Failed(ErrorFailure(0, e.what(), nullptr, false));
    }
}

ReaderFunction FramedReader(ReadBody body) {
    return
        [body = std::move(body)](PatternModel& m, const ReadSource& source) { return RunReader(m, source, body); };
}

ReadBody Answering(std::function<bool(ReadContext&)> body, SizeRule rule) {
    return [body = std::move(body), rule](ReadContext& r) {
        if (!body(r)) return ReadOutcome::NotMine;
        return rule == SizeRule::Validate ? ReadOutcome::Read : ReadOutcome::ReadUnchecked;
    };
}

ReadFailure EscapedFailure(const std::string& what) { return ErrorFailure(0, what, nullptr, false); }

int FailureWeight(const ReadFailure& failure) {
    if (failure.Recognised) return 2;
    return failure.Kind == FailureKind::NotMine || failure.Kind == FailureKind::None ? 0 : 1;
}

bool ShowsReadFailure(const ReadFailure& failure) {
    switch (failure.Kind) {
        case FailureKind::None:
        case FailureKind::NotMine:
        case FailureKind::Other: return false;
        default: return failure.Recognised;
    }
}

std::string DescribeReadFailure(const ReadFailure& failure, const std::string& format) {
    const std::string byte = std::to_string(failure.Offset);
    // Before its reader knew the file, a failure tells only that it is not of the format.
    if (!failure.Recognised && failure.Kind != FailureKind::Other) return GetLangText(TextNotOfFormat, format);
    switch (failure.Kind) {
        case FailureKind::None:
        case FailureKind::NotMine: return GetLangText(TextNotOfFormat, format);
        case FailureKind::Size:
            if (!failure.IsDesign && (failure.Width > MostChartCells || failure.Height > MostChartCells) &&
                failure.Width > 0 && failure.Height > 0)
                return GetLangText(TextChartTooLarge, std::to_string(failure.Width),
                                   std::to_string(failure.Height));
            return GetLangText(TextNoSize, format);
        case FailureKind::BeyondView: return GetLangText(TextBeyondView, format);
        case FailureKind::NoStitches: return GetLangText(TextNoStitches, format);
        case FailureKind::NothingDrawn: return GetLangText(TextNothingDrawn, format);
        case FailureKind::BinaryForm: return GetLangText(TextBinaryForm, format);
        case FailureKind::Cut:
            if (failure.Offset >= 0) return GetLangText(TextCutAtByte, format, byte);
            break;
        case FailureKind::BadValue:
            if (failure.Offset >= 0) return GetLangText(TextBadValueAtByte, format, byte);
            return GetLangText(TextBadValue, format);
        case FailureKind::TooLarge: return GetLangText(TextTooLarge, format);
        case FailureKind::Other:
            // Not the file's fault (a file that cannot be opened or written): the
            // error says what went wrong.
            if (!failure.Detail.empty()) return failure.Detail;
            break;
    }
    return GetLangText(TextDamaged, format);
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
