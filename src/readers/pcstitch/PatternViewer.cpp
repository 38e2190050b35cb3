// Pattern Viewer data files: a fixed header, three texts and the embedded JPEG.
#include "readers/pcstitch/PatternViewer.h"

#include <string>

#include "base/RunError.h"
#include "model/OriginVariants.h"
#include "model/PatternModel.h"
#include "readers/pictures/PictureCopy.h"
#include "services/reading/PatternInput.h"
#include "services/Language.h"

namespace {

constexpr char ViewerSignature[] = "Pattern Viewer Data File";
constexpr int ViewerSignatureLength = 24;
constexpr int BytesBeforeTitleField = 12;
constexpr int TitleFieldBytes = 30;
constexpr int BytesAfterVersion = 19;
constexpr int BytesBeforePicture = 4;
constexpr int PictureModeViewer = 1;

// A text after its signed 16-bit length; a negative length ends the read.
std::string GetSignedWordText(PatternInput& in) {
    const Integer length = in.GetInteger();
    if (length < 0) RaiseError(ErrInvalidCall);
    return in.GetText(length);
}

}  // namespace

ReadOutcome ReadPatternViewer(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    if (in.GetText(ViewerSignatureLength) != ViewerSignature) return ReadOutcome::NotMine;
    context.MarkRecognised();
    in.Skip(BytesBeforeTitleField);
    in.Skip(TitleFieldBytes);
    const Long version = in.GetLong();
    m.VersionText = FormatVersion(version);
    m.FileFormatVersion = static_cast<Single>(version / 10000.0);
    m.OriginVariant = PcStitchPatternViewer;
    in.Skip(BytesAfterVersion);
    m.Author = GetSignedWordText(in);
    m.CopyrightText = GetSignedWordText(in);
    m.Title = GetSignedWordText(in);
    in.Skip(BytesBeforePicture);
    m.PatternWidth = 0;
    m.PatternHeight = 0;
    const Long pictureLength = in.GetLong();
    m.PicturePath = CopyToRunPicture(in, pictureLength, "Pvf?.jpg");
    m.PictureMode = PictureModeViewer;
    // A picture has no chart size: the version gate alone decides.
    return ReadOutcome::ReadUnchecked;
}
