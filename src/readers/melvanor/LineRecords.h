#pragma once
// The line records that follow the cells of a Melvanor chart, motif or alphabet:
// backstitches and French knots, packed in records of one to four 16-bit words.
#include "base/Types.h"

struct PatternModel;

class PatternInput;

// Reads BackstitchCount records into Backstitches and Knots. Grid line g lies at
// half-cell (g - 1 - base) x 2; base is 0, or -1 for the grid lines of motifs
// before format version 1.11, which count from 0. Afterwards BackstitchCount is
// the number of lines.
void ReadMelvanorBackstitches(PatternModel& m, PatternInput& in, Integer base);

// The packed-coordinate arithmetic of the records, on 16-bit values (a result
// that does not fit raises error 6):
//   0   (a + 63) x 256 + (b + 63): offsets a and b packed with the bias 63
//   1   a / 256 - 63, the x offset of a packed delta
//   2   (a And 255) - 63, its y offset
//   6   a delta packed with the bias 16 packed again with the bias 63
//   10  the low 14 bits of a widened to a packed delta (bits 7-13 to 8-14)
// Any other kind raises error 5.
Integer DecodeMelvanorCoordinate(Integer kind, Integer a, Integer b);
