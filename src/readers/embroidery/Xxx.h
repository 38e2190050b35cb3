#pragma once
#include "base/Types.h"

// XXX designs; True when the file was read.
Integer ReadXxxFile();
