/*
 * Defines the global QuiltBounds and a reader that always returns false.
 */
#include "readers/machine/r_Quilt.h"

QuiltBox QuiltBounds;

bool ReadHqfQuiltFile() { return false; }
