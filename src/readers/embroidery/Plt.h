#pragma once
#include "services/reading/ReadContext.h"

// HPGL pen-plotter files (PLT) as designs; true when the file was read.
bool ReadPlt(ReadContext& context);
