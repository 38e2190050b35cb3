#pragma once
#include "services/reading/ReadContext.h"

// 10O designs; true when the file was read.
bool Read10o(ReadContext& context);
