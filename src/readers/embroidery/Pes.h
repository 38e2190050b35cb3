#pragma once
#include "services/reading/ReadContext.h"

// Brother PES designs; true when the file was read.
bool ReadPes(ReadContext& context);
