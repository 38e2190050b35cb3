#pragma once
// StitchCraft charts (SCC): size, fabric, thread colours with their brands and
// symbols, full cross stitches, backstitch lines, grey shapes and labels.
#include <string>
#include "base/Types.h"

struct PatternModel;

// Reads the file at path into m. True (-1) for a chart of a version
// this reader decodes and of a valid size, and for a StitchCraft file of any
// other version, of which only VersionText is read (the version gate refuses
// it); False (0) for anything else.
Integer ReadStitchCraftFile(PatternModel& m, const std::string& path);
