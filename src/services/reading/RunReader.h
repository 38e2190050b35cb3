#pragma once
// The one frame every pattern reader's body runs in. A reader is its body,
//
//   bool ReadSomething(ReadContext& r) {
//       if (r.Input.GetText(4) != "SIGN") return false;
//       ... read into r.Model, r.Input.CheckProgress() once per row or record ...
//       return true;
//   }
//
// which its row of the format table names; the row applies the frame (through
// Answering for a body that answers bool, as most do: see ReadOutcome), and the
// frame of the reader's family where it has one, which adapts a body of its own form
// to this one. The frame opens the source (the file at its path, or its bytes held
// in memory) at its selected library item, runs the body on a context over it, and
// turns every run-time error, failed allocation or other exception into a failed
// result that says why. A body that read its file gets the size check
// (ValidatePatternSize) unless it asks to skip it. Every file opened during the read
// is closed on every path.
#include <functional>
#include <string>

#include "base/Types.h"
#include "services/reading/ReadContext.h"

struct PatternModel;

using ReadBody = std::function<ReadOutcome(ReadContext&)>;
// A reader as a format row holds it: the frame with its body.
using ReaderFunction = std::function<ReadResult(PatternModel&, const ReadSource&)>;

// Runs body in the frame on source into m. The result's family is the caller's to
// give (0 here).
ReadResult RunReader(PatternModel& m, const ReadSource& source, const ReadBody& body);

// The frame around a body.
ReaderFunction FramedReader(ReadBody body);

// A body that answers whether it read its file, as one of the frame: false is
// NotMine; true is Read, or with SizeRule::Skip ReadUnchecked (no size check).
enum class SizeRule { Validate, Skip };
ReadBody Answering(std::function<bool(ReadContext&)> body, SizeRule rule = SizeRule::Validate);

// The failure of an exception that escaped a reader outside its frame.
ReadFailure EscapedFailure(const std::string& what);

// How strongly a failure speaks for its reader, for a row of several readers: a
// reader that recognised the file (2) says more than one that failed on it with an
// error (1), which says more than one that refused it (0).
int FailureWeight(const ReadFailure& failure);

// The failure as a user reads it, the format named as the user knows it ("PES
// design"): "no PES design" for a refusal; "damaged DST design: it ends at byte 100"
// for a file cut short, the byte being where the file ends; "damaged DXF drawing: a
// value it cannot take at byte 40", the byte being where the value starts (counted
// from 0), or without the byte where that is not known; "a chart of 4001 x 10 cells is
// larger than the viewer shows". A byte is given only for a file cut short or a value
// the reader cannot take. The texts are the language file's (LangIds.h), but for an
// error that is not the file's (one of the file layer), which says itself what went wrong.
std::string DescribeReadFailure(const ReadFailure& failure, const std::string& format);

// Whether the information line shows the failure in place of the unknown-format text:
// a reader took the file as its own and then found it damaged (cut short, a value it
// cannot take) or beyond a limit (of size, or of what the viewer holds).
bool ShowsReadFailure(const ReadFailure& failure);

// The text of a run-time error number ("" for a number without one).
std::string RunErrorText(Integer error);
