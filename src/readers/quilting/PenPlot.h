#pragma once
#include "base/Types.h"

// The pen-plot quilting paths CQP (kind 1) and CMD (kind 2), which share one
// layout; True when the file was read.
Integer ReadPenQuiltFile(Integer kind);
