// PCStitch border files and the names of PCStitch's fabric colours.
#include "readers/pcstitch/BorderFile.h"

#include <string>

#include "model/PatternModel.h"
#include "readers/pcstitch/LibraryIndexes.h"
#include "services/Conversions.h"
#include "services/NumberHelpers.h"
#include "services/reading/PatternInput.h"
#include "services/Language.h"

namespace {

// Checks the signature and version, steps over the header layout that version uses, and leaves the
// read position where the pattern begins, because ListFollowingPattern takes everything from there
// to the end of the file as the one item. Reads follow file order, so a skip of the wrong size
// would shift the item's offset. The colour lookup is separate and shares no state with the
// reader.
constexpr char BorderSignature[] = "PCStitch Border File";
constexpr int BorderSignatureLength = 20;
constexpr int OldHeaderBytes = 128;
constexpr int NewHeaderBytes = 24;

// Of the 80000s only 80202 passes; 80201 or 80203 is refused.
bool IsReadableBorderVersion(Long version) {
    return IsBetween(version, 70000, 79999) || version >= 90000 || version == 80202;
}

// Runs after the version check, so here 2 can only mean 80202.
Integer BorderVariant(Long version) {
    if (version < 80000) return 1;
    return version >= 90000 ? 3 : 2;
}

}  // namespace

bool ReadPcStitchBorder(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const bool mine = in.GetText(BorderSignatureLength) == BorderSignature;
    if (mine) context.MarkRecognised();
    m.ProgramVersion = in.GetLong();
    m.VersionText = FormatVersion(m.ProgramVersion);
    // A border file of another version still returns true, recognised but with no item listed.
    if (!mine || !IsReadableBorderVersion(m.ProgramVersion)) return mine;

    m.OriginVariant = BorderVariant(m.ProgramVersion);
    std::string name;
    if (m.ProgramVersion < 80000) {
        in.Skip(OldHeaderBytes);
        const Integer length = in.GetInteger();
        if (length < 0) RaiseError(ErrInvalidCall);
        name = Trim(in.GetText(length));
    } else {
        name = Trim(in.GetLongText());
        in.Skip(NewHeaderBytes);
        // This block sits between the header and the pattern, and its size varies by file.
        const Long length = in.GetLong();
        if (length < 0) RaiseError(ErrInvalidCall);
        in.Skip(length);
    }
    ListFollowingPattern(m, in, name);
    return true;
}

namespace {

struct FabricColour {
    const char* Name;
    int Red, Green, Blue;
};

// Navy Blue names two different colours, so a name does not identify a row.
constexpr FabricColour FabricColours[] = {
    {"Bright White", 255, 255, 255},  {"Off White", 255, 255, 240},
    {"Baby Blue", 223, 255, 255},     {"Light Pink", 255, 240, 240},
    {"Light Brown", 219, 212, 194},   {"Forest Green", 56, 126, 60},
    {"Navy Blue", 53, 40, 164},       {"Dark Grey", 92, 92, 92},
    {"Antique White", 255, 255, 250}, {"Black", 0, 0, 0},
    {"Bone", 234, 213, 198},          {"Cream", 241, 227, 209},
    {"Light Mocha", 218, 201, 182},   {"Mushroom", 211, 193, 179},
    {"Navy Blue", 0, 0, 101},         {"Platinum", 224, 214, 205},
    {"Vintage", 232, 215, 195},
};

}  // namespace

std::string GetPcStitchFabricColourName(Long colour) {
    // Forest Green packs to 56 + 256 * 126 + 65536 * 60 = 3964472. A value with a bit set in its
    // top byte matches no row.
    for (const FabricColour& f : FabricColours)
        if (f.Red + 256 * f.Green + 65536 * f.Blue == colour) return f.Name;
    return "";
}
