#include "readers/embroidery/BrandKeys.h"

#include "base/RunError.h"
#include "services/ThreadTables.h"

Integer FindBrandKey(const std::string& code) {
    return FindInSortedTable(SearchPaletteKey, code, 1, PaletteKeyCount);
}

void CopyBrandKeyFields(ColourEntry& e, Integer k) {
    if (k < 1 || k > PaletteKeyCount) RaiseError(ErrSubscript);
    const PaletteKey& key = PaletteKeys[k];
    e.Maker[1] = key.ShortName;
    e.ChartBrand[1] = key.ChartBrand;
    e.ThreadKind = key.ThreadKind;
    e.MakerNumber = key.MakerNumber;
    e.LineName[1] = key.LineName;
}
