#pragma once
#include "readers/quilting/QuiltFrame.h"

// IQP quilting paths ("StitchV1" and "StitchV2"); true when the file was read.
bool ReadIqp(PatternInput& in, QuiltPath& path);
