#pragma once
// The program family's own exchange format: a serialisation of the whole pattern
// model (chart, machine-embroidery design or quilting path), with its origin
// family and variant.
#include <string>
#include "model/PatternModel.h"

// Reads the file at path into m; sets OriginFamily and OriginVariant
// from the file. True (-1) when the file was recognised, read and is of a valid
// size, else False (0).
Integer ReadUxsFile(PatternModel& m, const std::string& path);
