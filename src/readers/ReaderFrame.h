#pragma once
// The one frame every pattern reader runs its body in:
//
//   Integer ReadSomethingFile() {
//       return RunReader([] {
//           PatternInput in;
//           if (in.GetText(4) != "SIGN") return false;   // not this reader's file
//           ... read into the model, CheckReadProgress() once per row or record ...
//           return true;
//       });
//   }
//
// The frame opens CurrentFile as the pattern file (at the selected library item,
// if any), runs the body, and turns every run-time error, failed allocation or
// other exception into the result False. A body that recognised and read its
// file gets the size check (ValidatePatternSize) unless it asks to skip it.
// Every file opened during the read is closed on every path.
#include <functional>

#include "base/Types.h"

// What a reader's body found.
enum class ReadOutcome {
    NotMine,        // not this reader's file: False
    Read,           // read; the result is the size check's
    ReadUnchecked   // recognised, but shown without the size check (True): the version
                    // gate decides, as for a version the reader does not decode
};

enum class SizeRule { Validate, Skip };

// Runs body in the frame; the result is True (-1) or False (0).
Integer RunReader(const std::function<ReadOutcome()>& body);
// The same for a body that answers whether it read its file; with
// SizeRule::Skip a read file is True without the size check.
Integer RunReader(const std::function<bool()>& body, SizeRule rule = SizeRule::Validate);
