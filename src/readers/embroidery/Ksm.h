#pragma once
#include "base/Types.h"

// KSM designs; True when the file was read.
Integer ReadKsmFile();
