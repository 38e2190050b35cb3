#pragma once
#include "base/Types.h"

// HPGL pen-plotter files (PLT) as designs; True when the file was read.
Integer ReadPltFile();
