#pragma once
// PCStitch border files (BDR): one pattern behind a small header, listed as the
// file's one library item; and the names of the fabric colours PCStitch offers.
#include "services/reading/ReadContext.h"
#include <string>

#include "base/Types.h"

// True when the file starts with the border signature. Sets ProgramVersion and
// VersionText, and lists the pattern as item 1 when the version is one this
// viewer reads (70000 to 79999, 80202, 90000 and above).
bool ReadPcStitchBorder(ReadContext& context);

// The name of the fabric colour (red in the low byte) of the first table row
// that equals it on all 32 bits; "" when none does.
std::string GetPcStitchFabricColourName(Long colour);
