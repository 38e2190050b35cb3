#pragma once
#include "base/Types.h"

// IQP quilting paths ("StitchV1" and "StitchV2"); True when the file was read.
Integer ReadIqpQuiltFile();
