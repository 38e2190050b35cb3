#pragma once
#include "base/Types.h"

// PSF designs; True when the file was read.
Integer ReadPsfFile();
