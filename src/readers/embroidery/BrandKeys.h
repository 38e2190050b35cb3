#pragma once
// The brand fields of a design's thread from the brand keys of PalKeys.tbl.
#include <string>

#include "model/PatternModel.h"

// The brand key of a brand code such as "JAN"; 0 when the keys lack it.
Integer FindBrandKey(const std::string& code);

// Maker, chart brand, thread kind, maker number and line name of entry e from brand
// key k; a k that names no key fails (error 9).
void CopyBrandKeyFields(ColourEntry& e, Integer k);

// The brand fields of entry e from the key of its brand code; a brand the keys lack
// makes it a custom thread ("CUS", chart brand 253, thread kind and maker number 254,
// the language's custom-thread line name) of the maker "Unknown".
void ApplyBrandKeyOrUnknownThread(ColourEntry& e);
