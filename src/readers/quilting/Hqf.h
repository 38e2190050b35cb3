#pragma once
#include "readers/quilting/QuiltFrame.h"

// HQF quilting paths; true when the file was read.
bool ReadHqf(PatternInput& in, QuiltPath& path);
