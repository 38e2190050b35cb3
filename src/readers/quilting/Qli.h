#pragma once
#include "readers/quilting/QuiltFrame.h"

// QLI quilting paths (first line "#CAD2DMC"); true when the file was read.
bool ReadQli(PatternInput& in, QuiltPath& path);
