// Completing the threads of a PCStitch colour record.
#include "readers/pcstitch/ThreadCompletion.h"

#include <string>

#include "model/PatternModel.h"
#include "services/NumberHelpers.h"
#include "services/ThreadTables.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace {

constexpr Byte UnknownChartBrand = 253;
constexpr Byte UnknownThreadKind = 254;
constexpr Byte UnknownMakerNumber = 254;

// The brand fields of one thread from its brand key, or those of an unknown brand.
void CompleteBrand(ColourEntry& e, int slot) {
    const Integer k = FindInSortedTable(SearchPaletteKey, e.BrandCode[slot], 1, PaletteKeyCount);
    if (k > 0) {
        const PaletteKey& key = PaletteKeys[k];
        e.ChartBrand[slot] = key.ChartBrand;
        e.ThreadKind = key.ThreadKind;
        e.MakerNumber = key.MakerNumber;
        e.LineName[slot] = key.LineName;
    } else {
        e.ChartBrand[slot] = UnknownChartBrand;
        e.ThreadKind = UnknownThreadKind;
        e.MakerNumber = UnknownMakerNumber;
        e.LineName[slot] = GetLangText(TextUnknownBrand);
    }
}

// Keeps the part of text before its first "/"; true and the part after it in
// rest when there is one.
bool SplitAtSlash(std::string& text, std::string& rest) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    rest = text.substr(slash + 1);
    text.erase(slash);
    return true;
}

// A thread of slot 1 written "a/b" is a blend of a with a custom thread b. A
// second thread written so keeps a.
bool SplitBlend(ColourEntry& e, int slot) {
    std::string rest;
    bool blend = false;
    if (SplitAtSlash(e.Number[slot], rest) && slot == 1) {
        e.Number[2] = rest;
        blend = true;
    }
    if (SplitAtSlash(e.Description[slot], rest) && slot == 1) {
        e.Description[2] = rest;
        blend = true;
    }
    return blend;
}

void NormaliseDmcNumber(ColourEntry& e, int slot) {
    if (e.BrandCode[slot] != "DMC") return;
    std::string& number = e.Number[slot];
    if (number == "White" || number == "0" || number == "000" || number.empty()) {
        number = "Blanc";
        e.Description[slot] = "White";
    } else if (number == "1") {
        number = "Ecru";
        e.Description[slot] = "Ecru";
    } else if (number == "5200") {
        number = "B5200";
    }
}

}  // namespace

void CompletePcStitchColourThread(PatternModel& m, Integer colourIndex, int slot) {
    ColourEntry& e = m.Palette[colourIndex];
    CompleteBrand(e, slot);
    if (SplitBlend(e, slot)) {
        e.BrandCode[2] = "CUS";
        e.LineName[2] = GetLangText(TextUnknownBrand);
        e.Rgb[2] = e.Rgb[1];
    }
    if (slot == 1 && e.BrandCode[1].empty()) {
        SetDmcBrandKeys(e);
        e.Number[1] = "310";
        e.Description[1] = "Black";
        e.LineName[1] = "DMC Stranded Cotton";
    }
    NormaliseDmcNumber(e, slot);
    // Control-range symbol codes move to the printable range.
    if (IsBetween(e.Symbol, 1, 31)) e.Symbol = MinOf(e.Symbol + 32, 255);
}
