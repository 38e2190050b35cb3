#pragma once
#include "base/Types.h"

// QLI quilting paths (first line "#CAD2DMC"); True when the file was read.
Integer ReadQliQuiltFile();
