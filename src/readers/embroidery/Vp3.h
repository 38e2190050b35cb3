#pragma once
#include <string>

struct PatternModel;

#include "base/Types.h"
#include "services/reading/ReadContext.h"

// VP3 designs; true when the file was read and its size is valid.
bool ReadVp3(ReadContext& context);

// The brand code of palette entry colourIndex from the brand name of its thread, and
// the entry's brand fields from the brand keys (the custom-thread fields for a brand
// the keys lack), with its symbol.
void SetThreadBrandFromName(PatternModel& m, Integer colourIndex, const std::string& brandName);
