/*
 * Moves the bytes of an embedded picture from the pattern input into a file of its own and ties
 * the picture mode to the success of the read. The length is checked before a file is created or
 * opened; then pieces are read and written in turn until nothing is left.
 */
#include "readers/pictures/PictureCopy.h"

#include <algorithm>
#include <fstream>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/pictures/RunPicture.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr int64_t PieceBytes = 64 * 1024;

// An embedded picture of no bytes is no picture: the read fails.
void NeedPictureBytes(const PatternInput& in, int64_t length) {
    if (length < 1) RaiseError(ErrInvalidCall);
    in.Need(length);
}

}  // namespace

void CopyToPicture(PatternInput& in, int64_t length, const std::string& path) {
    NeedPictureBytes(in, length);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) RaiseError(ErrFileAccess);
    for (int64_t left = length; left > 0;) {
        const std::string piece = in.GetText(std::min(left, PieceBytes));
        if (!out.write(piece.data(), static_cast<std::streamsize>(piece.size()))) RaiseError(ErrFileAccess);
        left -= static_cast<int64_t>(piece.size());
        in.CheckProgress();
    }
    // Buffered bytes may reach the disk only on closing, so the stream is closed here and tested
    // once more.
    out.close();
    if (!out) RaiseError(ErrFileAccess);
}

std::string CopyToRunPicture(PatternInput& in, int64_t length, const std::string& namePattern) {
    // Checked here as well, before a name is taken, so that a bad length leaves no empty file in
    // the run folder.
    NeedPictureBytes(in, length);
    const std::string path = TakeRunPicturePath(namePattern);
    CopyToPicture(in, length, path);
    return path;
}

ReaderFunction PictureReader(ReadBody body) {
    return [body = std::move(body)](PatternModel& m, const ReadSource& source) {
        ReadResult result = RunReader(m, source, body);
        if (!result) m.PictureMode = 0;
        return result;
    };
}
