#pragma once
#include "base/Types.h"

// EXP designs; True when the file was read.
Integer ReadExpFile();
