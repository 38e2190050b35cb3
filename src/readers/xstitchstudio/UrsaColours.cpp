#include "readers/xstitchstudio/UrsaColours.h"

#include <algorithm>

#include "base/RunError.h"
#include "model/OriginVariants.h"
#include "platform/NumberedFiles.h"
#include "readers/embroidery/BrandKeys.h"
#include "services/AppPaths.h"
#include "services/NumberHelpers.h"
#include "services/Paths.h"
#include "services/TextHelpers.h"

namespace {

constexpr Byte Blank = 32;

// The pairs of the open table file into map: as many as its count gives, or the
// whole pairs a shorter file holds (a read past the end would give zeros, not fail).
void ReadSymbolPairs(Integer fileNo, UrsaSymbolMap& map) {
    const Long length = FileLength(fileNo);
    if (length < 2) return;
    const Long pairs = std::min<Long>(ReadInteger(fileNo), (length - 2) / 2);
    for (Long i = 1; i <= pairs; ++i) {
        const Byte character = ReadByte(fileNo);
        map[ReadByte(fileNo)] = character;
    }
}

void SetSymbol(PatternModel& m, ColourEntry& e, const UrsaSymbolMap* symbolMap) {
    const Integer code = e.Symbol;
    if (m.OriginVariant == XStitchFirstForm) {
        e.Symbol = code > 0 ? ClampValue(code, Integer{32}, Integer{255}) : Integer{0};
        return;
    }
    if (symbolMap == nullptr) RaiseError(ErrInvalidCall);
    if (code > 255) RaiseError(ErrSubscript);
    e.Symbol = (*symbolMap)[static_cast<size_t>(MaxOf(code, Integer{0}))];
}

// The DMC numbers that the files write otherwise.
void MendDmcNumber(ColourEntry& e) {
    std::string& number = e.Number[1];
    if (number == "0") {
        number = "310";
    } else if (number == "1") {
        number = "Blanc";
        e.Description[1] = "White";
    } else if (number == "5200") {
        number = "B5200";
    }
}

}  // namespace

UrsaSymbolMap LoadUrsaSymbolTable() {
    UrsaSymbolMap map;
    map.fill(Blank);
    const std::string path = FlossFolder + "/UrsaSmb.tbl";
    if (!FileExists(path)) return map;
    const Integer fileNo = FreeFile();
    OpenBinaryRead(fileNo, path);
    ReadSymbolPairs(fileNo, map);
    CloseFile(fileNo);
    return map;
}

void CompleteUrsaColour(PatternModel& m, Integer k, const UrsaSymbolMap* symbolMap) {
    ColourEntry& e = m.Palette[k];
    ApplyBrandKeyOrUnknownThread(e);
    e.Number[1] = CapitalizeWords(e.Number[1]);
    if (e.BrandCode[1] == "DMC") MendDmcNumber(e);
    e.SymbolFont = "Ursa Software";
    SetSymbol(m, e, symbolMap);
}
