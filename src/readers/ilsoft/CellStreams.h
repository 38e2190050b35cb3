#pragma once
// The cell streams of I.L.SOFT charts. They follow the 286-byte header and cover
// the whole canvas row by row, left to right, top to bottom: the cell at column x,
// row y (both from 0) is Grid(x + 1, y + 1), the Grid being dimensioned to the
// canvas. Each stream places its cells, marks their colours as used by cells and
// widens the used box; it leaves the input at the first byte after the stream.
//
// Stitch R-XP and Stitch2000/PP (canvas 1000): byte tokens. A token of 128 to 254
// advances along the row, 255 is a token of its own, one below 128 announces
// T / 4 + 1 cells whose bytes (two colour bytes c1, c2 and a 16-bit stitch code
// hi, lo, each kept from cell to cell) are laid out in one of eight forms.
// The stream ends at the end of the file or once the position reaches (999, 999).
//
// X-Stitch Designer Gold 3.0 (canvas 500): 16-bit run words, the colour in the
// high byte and the run length (257 - L) / 2 given by the low byte L.
// X-Stitch Designer Gold 2.0 (canvas 300): the same with a literal counter that
// lets words of single cells follow, some of them one byte long.
// Both must end just after the last cell of the canvas (else error 32767).
#include "base/Types.h"
#include "readers/ilsoft/ILSoftLayout.h"

struct PatternModel;

class PatternInput;

// Where a stream left off: the column and row of the next cell, from 0.
struct StreamPosition {
    int X = 0;
    int Y = 0;
};

// The byte-token stream on a canvas of PatternWidth by PatternHeight cells.
StreamPosition ReadByteTokenCells(PatternModel& m, PatternInput& in, UsedBox& box);

// The run words of Designer Gold 3.0 on a canvas of side cells.
StreamPosition ReadRunWordCells(PatternModel& m, PatternInput& in, Integer side, UsedBox& box);

// The run words with a literal counter of Designer Gold 2.0 on a canvas of side cells.
StreamPosition ReadLiteralRunCells(PatternModel& m, PatternInput& in, Integer side, UsedBox& box);

// The columns a token byte of 128 to 255 advances.
int TokenAdvance(int token);

// The length of a run whose low byte is L: 128 for 0 and 1 down to 1 for 254 and 255.
int RunLength(int lowByte);
