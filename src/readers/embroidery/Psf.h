#pragma once
#include "services/reading/ReadContext.h"

// PSF designs; true when the file was read.
bool ReadPsf(ReadContext& context);
