#pragma once
// Cross-stitch charts of the program Kreuz (KRZ), versions 2.0, 2.1 and 2.2.
// Every colour of a chart is shown as its nearest DMC floss: the DMC floss
// table must be loaded first.
#include <string>
#include "base/Types.h"

struct PatternModel;

// Reads the file at path into m: True (-1) when it is a Kreuz chart
// read at a valid size, else False (0).
Integer ReadKreuzChart(PatternModel& m, const std::string& path);
