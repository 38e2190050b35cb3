/*
 * Turns 16-bit colour codes into number text, description and colour, and derives a palette
 * entry's brand from the number text. Fabric colours come from a local table and a few codes have
 * fixed answers; the rest is looked up in the floss table by number text, so
 * GetMelvanorFlossNumber underlies the other lookups. SetMelvanorColourBrand reads that text back
 * from the palette entry, so the number and the symbol must be stored before it runs.
 */
#include "readers/melvanor/ColourCodes.h"

#include <array>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "services/Conversions.h"
#include "services/ColourChannels.h"
#include "services/NumberHelpers.h"
#include "services/TextNumber.h"
#include "services/ThreadTables.h"

namespace {

constexpr Integer FirstFabricCode = -17;
constexpr Integer LastFabricCode = -2;
constexpr Integer LastPlainDmcCode = 8192;

struct FabricColour {
    const char* Name;
    int Red, Green, Blue;
};

// By fabric byte b, that is by code -2 - b.
constexpr std::array<FabricColour, 16> FabricColours = {{
    {"White", 230, 230, 230},
    {"Yellow", 248, 228, 135},
    {"Jean Blue", 39, 83, 139},
    {"Night Blue", 44, 77, 103},
    {"Sky Blue", 164, 196, 226},
    {"Green", 206, 220, 156},
    {"Red", 169, 31, 61},
    {"Black", 90, 90, 90},
    {"Almond", 65, 95, 55},
    {"Ecru", 230, 210, 170},
    {"Greyish-Brown", 191, 179, 89},
    {"Pink", 245, 227, 227},
    {"Ivory", 252, 243, 219},
    {"Beige", 249, 244, 227},
    {"Grey", 177, 170, 186},
    {"Bright blue", 201, 227, 240},
}};

bool IsFabricCode(Integer code) { return code >= FirstFabricCode && code <= LastFabricCode; }

// The index is not checked here, so callers test IsFabricCode first. Fabric byte 9 is code -11,
// and -2 - (-11) = 9 selects "Ecru".
const FabricColour& FabricOf(Integer code) { return FabricColours[static_cast<size_t>(-2 - code)]; }

Long RgbOf(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

// The record of the DMC floss a code names; 0 when the table has none.
Integer FindFlossOfCode(Integer code) {
    // The search key is the number text, not the code: 310 is sought as "310", 8322 as "E130".
    return FindInSortedTable(SearchFloss, GetMelvanorFlossNumber(code), 1, FlossCount);
}

// The default colour: each component of the fabric colour at 40 %.
Long DefaultColour(PatternModel& m) {
    // SplitRgb leaves its parts in SplitRed, SplitGreen and SplitBlue, so they are used before
    // another colour is split. Palette entry 0 must already hold the fabric colour: 230 in each
    // part gives 92.
    SplitRgb(m.Palette[0].Rgb[1]);
    return RgbOf(CInt(SplitRed * 0.4), CInt(SplitGreen * 0.4), CInt(SplitBlue * 0.4));
}

struct BrandRow {
    const char* Code;
    const char* LineName;
    Byte ThreadKind;
};

// The order of the tests decides the brand: "Default" and the "E" numbers are settled before the
// text is taken as a number. The pattern "E#*" needs a digit after the E, so "Ecru" does not match
// it.
const BrandRow& BrandOfNumber(const std::string& number) {
    static const BrandRow Default{"CUS", "No Associated Brand", 251};
    static const BrandRow LightEffects{"DLE", "DMC Light Effects", 254};
    static const BrandRow Variegated{"DMC", "DMC Variegated", 1};
    static const BrandRow ColorVariations{"DCV", "DMC Color Variations", 254};
    static const BrandRow Metallic{"DMM", "DMC Metallic", 254};
    static const BrandRow Stranded{"DMC", "DMC Stranded Cotton", 1};
    if (number == "Default") return Default;
    if (Like(number, "E#*")) return LightEffects;
    const Integer value = CInt(TextNumberValue(number));
    if (IsBetween(value, 48, 125)) return Variegated;
    if (IsBetween(value, 4000, 4999)) return ColorVariations;
    // "5200" fits the pattern too and is excluded by name, so it stays stranded cotton, while
    // "5201" to "5299" are metallic.
    if (number != "5200" && Like(number, "52##")) return Metallic;
    return Stranded;
}

}  // namespace

std::string GetMelvanorFlossNumber(Integer code) {
    // Being first, this check keeps FabricOf within its 16 rows: -17, the lowest code let through,
    // gives index 15.
    if (code < FirstFabricCode) RaiseError(ErrSubscript);
    if (IsFabricCode(code)) return FabricOf(code).Name;
    switch (code) {
        case -1: return "Erased";
        case 1: return "Default";
        case 2: return "Blanc";
        case 3: return "B5200";
        case 4: return "Ecru";
        default: break;
    }
    // Code 0 also ends here and gives the text "0".
    if (code <= LastPlainDmcCode) return std::to_string(code);
    return "E" + std::to_string(code - LastPlainDmcCode);
}

std::string GetMelvanorFlossDescription(Integer code) {
    switch (code) {
        case 1: return "Default Colour";
        case 2: return "White";
        case 3: return "Snow White";
        case 4: return "Ecru";
        default: break;
    }
    const Integer k = FindFlossOfCode(code);
    return k == 0 ? "Unknown Floss Number" : FlossDescriptions[k];
}

Long GetMelvanorFlossRgb(PatternModel& m, Integer code, Integer column) {
    // Tested before the code, so a wrong column raises the error even for fabric codes, which use
    // no column.
    if (column < 1 || column > 5) RaiseError(ErrSubscript);
    if (IsFabricCode(code)) {
        const FabricColour& f = FabricOf(code);
        return RgbOf(f.Red, f.Green, f.Blue);
    }
    if (code == -1) return 0;
    if (code == 1) return DefaultColour(m);
    const Integer k = FindFlossOfCode(code);
    // A missing floss gives 0, which is also the value of black; the result alone does not tell
    // them apart.
    return k == 0 ? 0 : Flosses[k].Column[column];
}

void SetMelvanorColourBrand(PatternModel& m, Integer index) {
    ColourEntry& e = m.Palette[index];
    const BrandRow& row = BrandOfNumber(e.Number[1]);
    // Only the "Default" row has thread kind 251, so the kind serves as the test for it.
    const bool isDefault = row.ThreadKind == 251;
    e.BrandCode[1] = row.Code;
    e.LineName[1] = row.LineName;
    e.ThreadKind = row.ThreadKind;
    e.ChartBrand[1] = isDefault ? 251 : 0;
    e.MakerNumber = isDefault ? 251 : 1;
    e.Maker[1] = "DMC";
    e.SymbolFont = "Arial";
    // Symbol 1 becomes 33 and 65 becomes 97, while 230 would be 262 and is held at 255. 0 stays 0.
    // A second call would shift the symbol again, so this runs once per entry.
    if (e.Symbol != 0) e.Symbol = static_cast<Integer>(ClampValue(e.Symbol + 32, 33, 255));
}
