#pragma once
#include "base/Types.h"

// STX designs; True when the file was read.
Integer ReadStxFile();
