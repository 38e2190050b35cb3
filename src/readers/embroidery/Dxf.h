#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// AutoCAD DXF drawings (text form) as designs; True when the file was read. The
// AutoCAD colours (AcadColours) are loaded first.
Integer ReadDxfFile(PatternModel& m, const std::string& path);
