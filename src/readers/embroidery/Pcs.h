#pragma once
#include "base/Types.h"
#include "services/reading/ReadContext.h"

// Designs of the PCS family, by kind: 1 PCS, 2 PCD, 3 PCQ, 4 PCM. True when the file
// was read and its size is valid.
bool ReadPcs(ReadContext& context, Integer kind);
