#pragma once
// The colours of the X-Stitch Studio family's files, shared by the chart and border
// reader and the motif reader: the brand fields from the brand keys, a few DMC
// numbers put right, and the symbol of each colour in the "Ursa Software" font,
// which the newer programs' files give as a code of the symbol map UrsaSmb.tbl.
//
// UrsaSmb.tbl (in FlossFolder), little-endian: i16 n, then n byte pairs (a, b):
// symbol code b is drawn as character a; when two pairs name the same code the
// later one counts, and a code no pair names is drawn as a blank (32).
#include <array>

#include "model/PatternModel.h"

// The character of each symbol code 0 to 255.
using UrsaSymbolMap = std::array<Byte, 256>;

// The symbol map of UrsaSmb.tbl. Never fails: a missing table gives every code the
// blank; one shorter than its count of pairs gives the whole pairs it holds.
UrsaSymbolMap LoadUrsaSymbolTable();

// Completes Palette entry k (1 to 255) after a reader has put the thread's colour,
// brand code, number, description and symbol code into its first thread. Symbol
// codes of OriginVariant 1 are characters already; those of any other variant go
// through symbolMap, which must then be given (nullptr: error 5). A symbol code
// above 255 there is error 9.
void CompleteUrsaColour(PatternModel& m, Integer k, const UrsaSymbolMap* symbolMap);
