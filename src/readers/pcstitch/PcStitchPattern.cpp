// The PCStitch pattern reader: the signature, the dispatch by format version and
// the closing steps that every version shares.
#include "readers/pcstitch/PcStitchPattern.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/PatternModel.h"
#include "readers/pcstitch/BorderFile.h"
#include "readers/pcstitch/PatternRead.h"
#include "readers/pcstitch/ThreadCompletion.h"
#include "services/Conversions.h"

namespace pcstitch {
namespace {

constexpr int SignatureLength = 23;
constexpr int VersionCharacter = 9;  // 0-based: the tenth character
constexpr char VersionFourMark = 4;

// Versions below 7 carry a program version the viewer does not show: it goes when
// the read ends, on every path.
class ProgramVersionOfVersion7On {
public:
    explicit ProgramVersionOfVersion7On(PatternModel& m) : Model(m) {}
    ~ProgramVersionOfVersion7On() {
        if (Model.FileFormatVersion < 7) Model.ProgramVersion = 0;
    }
    ProgramVersionOfVersion7On(const ProgramVersionOfVersion7On&) = delete;
    ProgramVersionOfVersion7On& operator=(const ProgramVersionOfVersion7On&) = delete;

private:
    PatternModel& Model;
};

}  // namespace
}  // namespace pcstitch

ReadOutcome ReadPcStitchPattern(ReadContext& context) {
    using namespace pcstitch;
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const ProgramVersionOfVersion7On versionShown(m);
    PatternRead r(in);
    const int64_t patternStart = r.In.Position();
    std::string signature = r.In.GetText(SignatureLength);
    // A version-4 pattern has no signature: its first byte is 4, its layout starts
    // right after it.
    if (signature[0] == VersionFourMark) {
        signature = "PCStitch 4 Pattern File";
        r.In.SeekTo(patternStart + 1);
    }
    if (!Like(signature, "PCStitch ? Pattern File")) return ReadOutcome::NotMine;
    context.MarkRecognised();
    // The tenth character as a hexadecimal digit; 0 when it is none.
    const int version = std::max(HexDigitValue(signature[VersionCharacter]), 0);
    m.FileFormatVersion = static_cast<Single>(version);

    switch (version) {
        case 10:
        case 9: ReadVersions9And10(m, r, version); break;
        case 8:
            if (!ReadVersion8(m, r)) return ReadOutcome::ReadUnchecked;
            break;
        case 7:
        case 6:
        case 5: ReadVersions5To7(m, r, version); break;
        default: ReadVersion4(m, r); break;
    }

    FinishPatternNotes(m, r);
    m.FabricColourName = GetPcStitchFabricColourName(m.Palette[0].Rgb[1]);
    return ReadOutcome::Read;
}

namespace pcstitch {

void CompleteColourRecord(PatternModel& m, PatternRead& r, Integer i, bool blend) {
    if (blend) CompletePcStitchColourThread(m, i, 2);
    CompletePcStitchColourThread(m, i, 1);
    r.In.CheckProgress();
}

}  // namespace pcstitch
