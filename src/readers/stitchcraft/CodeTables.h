#pragma once
// The code tables of StitchCraft charts: fabric kind and maker codes to the
// fabric name, a thread's number to its description through the thread tables,
// and a thread's brand and product codes to the brand fields of its palette
// entry. A colour record keeps its brand code in MakerNumber and its product
// code in ThreadKind; these routines read them there and never change them.
#include <string>

#include "base/Types.h"

struct PatternModel;

// The maker text, a blank and the kind text, trimmed.
std::string GetStitchCraftFabricName(Byte kind, Byte maker);

// Description of thread 1 of Palette(colourIndex), looked up by its number in
// the table of its brand and product ("No Description" when nothing is found);
// the number itself may be rewritten first (letter case, Anchor's "White").
void GetStitchCraftThreadDescription(PatternModel& m, Integer colourIndex);

// BrandCode, ChartBrand, Maker and LineName of thread 1 of Palette(colourIndex)
// from its brand and product codes, with the defaults of an unknown brand; the
// symbol font's default; Symbol from the stored symbol word (0x4E00 and up).
void DecodeStitchCraftBrand(PatternModel& m, Integer colourIndex);
