#pragma once
#include "base/Types.h"

// EMD designs; True when the file was read.
Integer ReadEmdFile();
