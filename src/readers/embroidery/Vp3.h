#pragma once
#include <string>

#include "base/Types.h"

// VP3 designs; True when the file was read and its size is valid.
Integer ReadVp3File();

// The brand code of palette entry colourIndex from the brand name of its thread, and
// the entry's brand fields from the brand keys (the custom-thread fields for a brand
// the keys lack), with its symbol.
void SetThreadBrandFromName(Integer colourIndex, const std::string& brandName);
