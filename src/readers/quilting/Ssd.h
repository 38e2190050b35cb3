#pragma once
#include "base/Types.h"

// SSD quilting paths (sectioned text); True when the file was read.
Integer ReadSsdQuiltFile();
