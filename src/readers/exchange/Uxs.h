#pragma once
// The program family's own exchange format: a serialisation of the whole pattern
// model (chart, machine-embroidery design or quilting path), with its origin
// family and variant.
#include "services/reading/ReadContext.h"
#include "model/PatternModel.h"

// Reads the file into the model; sets OriginFamily and OriginVariant
// from the file. True when the file was recognised, read and is of a valid
// size, else false.
bool ReadUxs(ReadContext& context);
