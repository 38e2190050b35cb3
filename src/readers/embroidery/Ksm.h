#pragma once
#include "services/reading/ReadContext.h"

// KSM designs; true when the file was read.
bool ReadKsm(ReadContext& context);
