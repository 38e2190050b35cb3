/*
 * Fills a palette entry's brand fields by looking up its brand code in a sorted key table. A found
 * index goes on to the copy; 0, no match, selects fixed custom-thread values.
 */
#include "readers/embroidery/BrandKeys.h"

#include "base/RunError.h"
#include "services/ThreadTables.h"
#include "services/LangIds.h"
#include "services/Language.h"

Integer FindBrandKey(const std::string& code) {
    return FindInSortedTable(SearchPaletteKey, code, 1, PaletteKeyCount);
}

void CopyBrandKeyFields(ColourEntry& e, Integer k) {
    // Keys count from 1, so the 0 of a failed lookup is refused too.
    if (k < 1 || k > PaletteKeyCount) RaiseError(ErrSubscript);
    const PaletteKey& key = PaletteKeys[k];
    e.Maker[1] = key.ShortName;
    e.ChartBrand[1] = key.ChartBrand;
    e.ThreadKind = key.ThreadKind;
    e.MakerNumber = key.MakerNumber;
    e.LineName[1] = key.LineName;
}

void ApplyBrandKeyOrUnknownThread(ColourEntry& e) {
    const Integer k = FindBrandKey(e.BrandCode[1]);
    if (k != 0) {
        CopyBrandKeyFields(e, k);
        return;
    }
    // The unknown code is overwritten here; the entry's number, description and colour stay as
    // read.
    e.BrandCode[1] = "CUS";
    e.ChartBrand[1] = 253;
    e.ThreadKind = 254;
    e.MakerNumber = 254;
    e.LineName[1] = GetLangText(TextUnknownBrand);
    e.Maker[1] = "Unknown";
}
