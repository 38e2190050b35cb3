#pragma once
#include "base/Types.h"

// THR designs; True when the file was read.
Integer ReadThrFile();
