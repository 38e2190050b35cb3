#pragma once
#include "base/Types.h"

// 10O designs; True when the file was read.
Integer Read10oFile();
