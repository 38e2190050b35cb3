// Fabric names and thread descriptions of StitchCraft charts.
#include "readers/stitchcraft/CodeTables.h"

#include "model/PatternModel.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/ThreadTables.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace {

// Codes without a case give a text in the user's language, whereas the names listed here are
// fixed.
std::string FabricMakerText(Byte maker) {
    switch (maker) {
        case 5: return "Semco";
        case 16: return "Charles Craft";
        case 17: return "Zweigart";
        // The brand table spells this maker's threads "Heilenbeck".
        case 31: return "Vaupel & Heilenback";
        case 0:
        case 251: return "Generic";
        default: return GetLangText(TextUnknownBrand);
    }
}

std::string FabricKindText(Byte kind) {
    switch (kind) {
        case 0:
        case 121: return "Aida";
        case 101: return "Double Canvas";
        case 102: return "Mono Canvas";
        case 103: return "Interlock";
        case 104: return "Rug Canvas";
        case 111: return "Evenweave";
        case 112: return "Hardanger";
        case 113: return "Jute";
        case 122: return "Royal Classic";
        case 123: return "Soft Touch";
        case 161: return "Linen";
        case 162: return "Super Linen";
        case 163: return "Irish Linen";
        case 164: return "Belfast Linen";
        case 166: return "Dublin Linen";
        default: return "Unknown Type";
    }
}

// Sets the description of thread 1 to that of key in the table of a search
// kind when the table holds key; leaves it as it is otherwise.
void DescribeFrom(ColourEntry& e, Integer kind, const std::string& key) {
    // Floss descriptions lie in an array of their own; the other kinds share BrandTables, indexed
    // by the table number of the kind. In both, a found position counts from 1, and 0 or less
    // means that the key is missing.
    if (kind == SearchFloss) {
        const Integer k = FindInSortedTable(SearchFloss, key, 1, FlossCount);
        if (k > 0) e.Description[1] = FlossDescriptions[k];
        return;
    }
    const int table = BrandTableOfKind(kind);
    const Integer k = FindInSortedTable(kind, key, 1, BrandTableCounts[table]);
    if (k > 0) e.Description[1] = BrandTables[table][k].Description;
}

// The light effects products 116, 118 and 119 are looked up in the same floss table as stranded
// cotton.
bool IsDmcCottonProduct(Byte product) {
    return product == 1 || product == 116 || product == 118 || product == 119;
}

void DescribeDmcThread(ColourEntry& e) {
    std::string& number = e.Number[1];
    const Byte product = e.ThreadKind;
    if (IsDmcCottonProduct(product)) {
        // Rewritten before the search, so that the lookup and the test for "Blanc" both see the
        // capitalised number.
        number = CapitalizeWords(number);
        DescribeFrom(e, SearchFloss, number);
        // Replaces the table's description, and also applies when the table has no such number.
        if (number == "Blanc") e.Description[1] = "White";
    } else if (product == 141) {
        // Linen numbers carry a letter in front that the table does not.
        DescribeFrom(e, SearchDml, Mid(number, 2));
        // Renamed only after the lookup, which therefore searches for "0" and not for "Ecru".
        if (number == "L0") number = "LEcru";
    }
}

void DescribeAnchorThread(ColourEntry& e) {
    std::string& number = e.Number[1];
    if (e.ThreadKind == 1) {
        // Has to precede the lookup, so that white is searched for, and kept in the palette, as
        // number 1.
        if (number == "White") number = "1";
        DescribeFrom(e, SearchAnchor, number);
    } else if (e.ThreadKind == 2) {
        DescribeFrom(e, SearchAnw, number);
    }
}

}  // namespace

// Kind 161 with maker 17 gives "Zweigart Linen".
std::string GetStitchCraftFabricName(Byte kind, Byte maker) {
    return Trim(FabricMakerText(maker) + " " + FabricKindText(kind));
}

// Needs the brand code, product code and number of the entry to be set before the call.
void GetStitchCraftThreadDescription(PatternModel& m, Integer colourIndex) {
    ColourEntry& e = m.Palette[colourIndex];
    switch (e.MakerNumber) {
        case 1: DescribeDmcThread(e); break;
        case 2: DescribeAnchorThread(e); break;
        case 3: DescribeFrom(e, SearchJpc, e.Number[1]); break;
        case 4: DescribeFrom(e, SearchApp, e.Number[1]); break;
        case 6: DescribeFrom(e, SearchMadeira, e.Number[1]); break;
        case 8: DescribeFrom(e, SearchRaj, e.Number[1]); break;
        default: break;
    }
    // Also covers brands without a table, but a description already in the entry is kept.
    if (e.Description[1].empty()) e.Description[1] = "No Description";
}
