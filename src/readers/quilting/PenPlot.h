#pragma once
#include "readers/quilting/QuiltFrame.h"

// The pen-plot quilting paths CQP (kind 1) and CMD (kind 2), which share one
// layout; true when the file was read.
bool ReadPenPlot(PatternInput& in, QuiltPath& path);
