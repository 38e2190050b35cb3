#pragma once
// StitchCraft charts (SCC): size, fabric, thread colours with their brands and
// symbols, full cross stitches, backstitch lines, grey shapes and labels.
#include "services/reading/ReadContext.h"

// Reads the file into the model. true for a chart of a version
// this reader decodes and of a valid size, and for a StitchCraft file of any
// other version, of which only VersionText is read (the version gate refuses
// it); false for anything else.
ReadOutcome ReadStitchCraft(ReadContext& context);
