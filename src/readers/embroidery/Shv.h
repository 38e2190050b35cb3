#pragma once
#include "services/reading/ReadContext.h"

// Husqvarna SHV designs; true when the file was read and its size is valid.
bool ReadShv(ReadContext& context);
