#pragma once
// The picture readers' share: their frame, and the copy of a picture that a
// pattern file embeds into a picture file of the run folder, in bounded pieces,
// so that no length a file states is ever allocated.
#include <cstdint>
#include <string>

#include "services/reading/RunReader.h"

class PatternInput;
// The frame of the picture readers around a body, as a format row applies it: the
// reading frame, and a read that fails leaves the model no picture to show
// (PictureMode 0).
ReaderFunction PictureReader(ReadBody body);

// Copies the next length bytes of the input unchanged into the file at path
// (created or truncated), at most 64 KiB at a time. A length below 1 or beyond
// the bytes the input still holds raises a run-time error before the file is
// touched, as does a file that cannot be written; the file is closed on every path.
void CopyToPicture(PatternInput& in, int64_t length, const std::string& path);

// Checks the length as CopyToPicture does, then takes a new picture file in the
// run folder for the name pattern (TakeRunPicturePath) and copies the bytes into
// it. Returns the picture's path.
std::string CopyToRunPicture(PatternInput& in, int64_t length, const std::string& namePattern);
