#pragma once
// Melvanor colour codes: every thread colour of a Melvanor file is a 16-bit code
// in the DMC numbering, the fabric a small negative code.
//
//   -17 .. -2   fabric colours (the fabric byte b of a chart or alphabet is -b - 2)
//   -1          erased
//    0          none
//    1          the default colour (the fabric colour at 40 %)
//    2, 3, 4    DMC Blanc, B5200, Ecru
//    5 .. 8192  the DMC number itself ("310")
//   8193 ..     DMC Light Effects: "E" and code - 8192 (8322 is "E130")
//
// Descriptions and colours of DMC numbers come from the DMC floss table, which
// must be loaded before a Melvanor file is read; without it every lookup finds
// nothing.
#include <string>

#include "base/Types.h"

struct PatternModel;

// The number text of a code. A code below -17 has no fabric colour: error 9.
std::string GetMelvanorFlossNumber(Integer code);

// The description of a code; "Unknown Floss Number" when the table has none.
std::string GetMelvanorFlossDescription(Integer code);

// The colour of a code (red in the low byte) from column 1 to 5 of the DMC floss
// table (another column raises error 9); 0 when the table has none.
Long GetMelvanorFlossRgb(PatternModel& m, Integer code, Integer column);

// Completes palette entry index from its first Number text: brand, line name,
// thread kind, chart brand and maker number, maker "DMC", symbol font "Arial",
// and a symbol byte moved into the printable range.
void SetMelvanorColourBrand(PatternModel& m, Integer index);
