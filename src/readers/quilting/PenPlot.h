#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// The pen-plot quilting paths CQP (kind 1) and CMD (kind 2), which share one
// layout; True when the file was read.
Integer ReadPenQuiltFile(PatternModel& m, const std::string& path, Integer kind);
