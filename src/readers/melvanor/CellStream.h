#pragma once
// The cell stream of Melvanor charts, motifs and alphabets: raw 16-bit cell codes,
// or a compressed stream of 8-, 12- or 16-bit codes with runs, walked in one of
// four scan orders. A cell code holds the palette index in its low byte and the
// stitch type in its high byte.
//
// The file reader sets PatternWidth, PatternHeight, Grid (0 to width by 0 to
// height), BackstitchCount and Backstitches (0 to the record count), leaves the
// input at the first byte of the cells and calls one of the two cell readers;
// each decodes the cells, then the line records that follow them.
#include <cstdint>

#include "base/Types.h"

struct PatternModel;

class PatternInput;

// What the header says of the stream.
struct MelvanorStream {
    // Bits 0-2: the scan order 1 to 4. 0x40: 8-bit codes; 0x80: 12-bit codes;
    // neither: 16-bit codes. 0x10 and 0x20: how short codes are widened.
    // 0 altogether: raw cells.
    Integer Flags = 0;
    // Bytes the compressed stream takes; 0 or less: the codes are read straight
    // from the file.
    Long ByteCount = 0;
};

// Chart and alphabet cells, in the stream's scan order; then the line records
// with grid lines counted from 1.
void ReadMelvanorChartCells(PatternModel& m, PatternInput& in, const MelvanorStream& stream);

// Motif cells, always in row order; then the line records, whose grid lines
// count from 0 before format version 1.11.
void ReadMelvanorMotifCells(PatternModel& m, PatternInput& in, const MelvanorStream& stream);

// Fills the quarters of Grid(x, y) that the code's stitch type names with its
// colour (a colour of 0 clears them) and marks the colour as used by cells. The
// code 0 and the types 11 to 255 change nothing.
void StoreMelvanorCell(PatternModel& m, int64_t x, int64_t y, Integer code);

// Moves (x, y) to the next cell of a width-by-height chart in scan order 1 (rows),
// 2 (columns), 3 (anti-diagonals) or 4 (diagonals from the top-right corner); any
// other order leaves it where it is.
void AdvanceMelvanorScanPosition(Integer order, Integer width, Integer height, Integer& x, Integer& y);
