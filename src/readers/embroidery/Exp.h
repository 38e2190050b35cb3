#pragma once
#include "services/reading/ReadContext.h"

// EXP designs; true when the file was read.
bool ReadExp(ReadContext& context);
