#pragma once
#include "readers/quilting/QuiltFrame.h"

// SSD quilting paths (sectioned text); true when the file was read.
bool ReadSsd(PatternInput& in, QuiltPath& path);
