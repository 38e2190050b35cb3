#pragma once
#include "base/Types.h"

// HQF quilting paths; True when the file was read.
Integer ReadHqfQuiltFile();
