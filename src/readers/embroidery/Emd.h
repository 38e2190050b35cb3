#pragma once
#include "services/reading/ReadContext.h"

// EMD designs; true when the file was read.
bool ReadEmd(ReadContext& context);
