#pragma once
#include "base/Types.h"

// Brother PES designs; True when the file was read.
Integer ReadPesFile();
