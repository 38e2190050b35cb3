#pragma once
#include "readers/quilting/QuiltFrame.h"

// Quilting paths written as plain text commands and coordinate pairs (TXT);
// True when the file was read as a path. A text file that is not one fails.
bool ReadTxtQuilt(PatternInput& in, QuiltPath& path);
