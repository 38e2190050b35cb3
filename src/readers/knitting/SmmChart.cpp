// Knitting charts: four number texts in a fixed header, the bitmap behind it.
#include "readers/knitting/SmmChart.h"

#include <string>

#include "model/OriginVariants.h"
#include "model/PatternModel.h"
#include "readers/pictures/PictureCopy.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"
#include "services/TextNumber.h"

namespace {

constexpr Long SmmMagic = 1234567;
constexpr int BytesBeforeNumbers = 9;
constexpr int NumberTextBytes = 5;
constexpr int BytesBetweenNumbers = 1;
constexpr int BytesBeforeBitmap = 728;
constexpr Single SmmFormatVersion = 3;
constexpr int PictureModeKnitting = 2;

// One 5-character number text, rounded half to even to 16 bits (a value
// beyond them ends the read).
Integer GetNumberText(PatternInput& in) {
    return CInt(TextNumberValue(TrimAtNul(in.GetText(NumberTextBytes), true)));
}

}  // namespace

ReadOutcome ReadSmmChart(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    if (in.GetLong() != SmmMagic) return ReadOutcome::NotMine;
    context.MarkRecognised();
    m.OriginVariant = KnittingSmm;
    m.FileFormatVersion = SmmFormatVersion;
    in.Skip(BytesBeforeNumbers);
    m.FabricCountX = GetNumberText(in);
    in.Skip(BytesBetweenNumbers);
    m.FabricCountY = GetNumberText(in);
    in.Skip(BytesBetweenNumbers);
    m.PatternWidth = GetNumberText(in);
    in.Skip(BytesBetweenNumbers);
    m.PatternHeight = GetNumberText(in);
    in.Skip(BytesBeforeBitmap);
    // The bitmap runs to the end of the file; the header values are shown as they stand.
    m.PicturePath = CopyToRunPicture(in, in.BytesLeft(), "Smm?.bmp");
    m.PictureMode = PictureModeKnitting;
    return ReadOutcome::ReadUnchecked;
}
