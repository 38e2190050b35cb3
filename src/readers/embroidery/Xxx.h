#pragma once
#include "services/reading/ReadContext.h"

// XXX designs; true when the file was read.
bool ReadXxx(ReadContext& context);
