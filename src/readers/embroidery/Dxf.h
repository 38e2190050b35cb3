#pragma once
#include "services/reading/ReadContext.h"

// AutoCAD DXF drawings (text form) as designs; true when the file was read. The
// AutoCAD colours (AcadColours) are loaded first.
bool ReadDxf(ReadContext& context);
