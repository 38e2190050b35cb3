/*
 * Recognises no file: the answer is false before anything is read.
 */
#include "readers/charts/r_Uxs.h"

bool ReadUxsFile() { return false; }
