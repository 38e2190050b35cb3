#pragma once
#include "base/Types.h"

// Husqvarna SHV designs; True when the file was read and its size is valid.
Integer ReadShvFile();
