#pragma once
#include "services/reading/ReadContext.h"

// THR designs; true when the file was read.
bool ReadThr(ReadContext& context);
