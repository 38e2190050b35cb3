#pragma once
// The one frame every pattern reader runs its body in:
//
//   Integer ReadSomethingFile(PatternModel& m, const std::string& path) {
//       return RunReader(m, path, [&](PatternInput& in) {
//           if (in.GetText(4) != "SIGN") return false;   // not this reader's file
//           ... read into m, CheckReadProgress() once per row or record ...
//           return true;
//       });
//   }
//
// The frame opens path as the pattern file (at m's selected library item, if
// any; from memory while a PatternBytesScope holds its bytes), runs the body on
// an input over it, and turns every run-time error, failed allocation or
// other exception into the result False. A body that recognised and read its
// file gets the size check (ValidatePatternSize) unless it asks to skip it.
// Every file opened during the read is closed on every path. The reason of the
// last read that came to False is kept (LastReadFailure), with whether the reader
// had recognised the file: a body calls MarkFileRecognised once the checks of the
// file's start passed, and a body that read its file had recognised it.
#include <cstdint>
#include <functional>
#include <string>

#include "base/Types.h"
#include "services/reading/PatternInput.h"

struct PatternModel;

// What a reader's body found.
enum class ReadOutcome {
    NotMine,       // not this reader's file: False
    Read,          // read; the result is the size check's
    ReadUnchecked  // recognised, but shown without the size check (True): the version
                   // gate decides, as for a version the reader does not decode
};

enum class SizeRule { Validate, Skip };

// Runs body in the frame; the result is True (-1) or False (0). where names the
// reader in a failure; it is the calling function's name (the compiler's builtin, which
// GCC and Clang both have) unless a frame of a family (embroidery, quilting, pictures)
// passes its caller's on.
Integer RunReader(PatternModel& m, const std::string& path, const std::function<ReadOutcome(PatternInput&)>& body,
                  const char* where = __builtin_FUNCTION());
// The same for a body that answers whether it read its file; with
// SizeRule::Skip a read file is True without the size check.
Integer RunReader(PatternModel& m, const std::string& path, const std::function<bool(PatternInput&)>& body,
                  SizeRule rule = SizeRule::Validate, const char* where = __builtin_FUNCTION());

// Called by a reader's body once the checks of the file's start passed: a failure
// after it is that of the reader the file belongs to.
void MarkFileRecognised();

// Why a read came to False.
struct ReadFailure {
    std::string Reader;       // the reader's entry point ("ReadDstFile")
    Integer Error = 0;        // the run-time error; 0 when no error was raised
    std::string Text;         // what the error or the refusal means
    int64_t Offset = -1;      // bytes of the file before the read position; -1 when not open
    bool Recognised = false;  // the reader had recognised the file as its own
};

// The last failure since ClearReadFailure; Reader is empty when none was kept.
const ReadFailure& LastReadFailure();
void ClearReadFailure();
// Keeps a failure raised outside the frame (an exception escaping a reader).
void KeepReadFailure(const std::string& reader, Integer error, const std::string& text);
// Keeps a failure as it was kept before (one of several readers tried on a file).
void KeepReadFailure(const ReadFailure& failure);

// The failure as one line: "ReadDstFile: error 32765 (the read went past the end of
// the file) reading the field at byte 1536", the byte being where the read stood
// before the field that failed; without " reading the field at byte ..." when no file
// was open, and with the text alone when no error was raised.
std::string DescribeReadFailure(const ReadFailure& failure);

// The text of a run-time error number ("" for a number without one).
std::string RunErrorText(Integer error);
