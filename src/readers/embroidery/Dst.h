#pragma once
#include "services/reading/ReadContext.h"

// Tajima DST designs; true when the file was read.
bool ReadDst(ReadContext& context);
