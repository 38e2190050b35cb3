#pragma once
// Unsigned 32-bit shift, rotate and add on values held in signed 32-bit
// integers: the 32 bits are treated as an unsigned word, and a result with bit
// 31 set comes back negative. Nothing here overflows; only a shift count out of
// range fails, with error 6.
#include "base/Types.h"

// Prepares the module at start-up (the operations need no tables of their own).
void InitShiftTables();
// The low 32 bits of value shifted left; bits 0..31.
Long ShiftLeft32(Long value, Integer bits);
// value shifted right with zeros entering at the top; bits 0..31.
Long ShiftRight32(Long value, Integer bits);
// value rotated left; bits 1..31.
Long RotateLeft32(Long value, Integer bits);
// x + y modulo 2^32.
Long AddUnsigned32(Long x, Long y);
