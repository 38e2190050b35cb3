#pragma once
// Cross-stitch charts of the program Kreuz (KRZ), versions 2.0, 2.1 and 2.2.
// Every colour of a chart is shown as its nearest DMC floss: the DMC floss
// table must be loaded first.
#include "services/reading/ReadContext.h"

// Reads the file into the model: true when it is a Kreuz chart
// read at a valid size, else false.
bool ReadKreuz(ReadContext& context);
