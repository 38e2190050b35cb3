#pragma once
#include "readers/quilting/QuiltFrame.h"

// MQR quilting paths (".PUQ" at offset 4); true when the file was read.
bool ReadMqr(PatternInput& in, QuiltPath& path);
