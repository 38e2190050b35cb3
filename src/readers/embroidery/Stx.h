#pragma once
#include "services/reading/ReadContext.h"

// STX designs; true when the file was read.
bool ReadStx(ReadContext& context);
