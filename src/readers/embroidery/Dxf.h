#pragma once
#include "base/Types.h"

// AutoCAD DXF drawings (text form) as designs; True when the file was read. The
// AutoCAD colours (AcadColours) are loaded first.
Integer ReadDxfFile();
