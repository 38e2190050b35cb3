#pragma once
#include "base/Types.h"

// Tajima DST designs; True when the file was read.
Integer ReadDstFile();
