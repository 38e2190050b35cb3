#pragma once
// The cells that the run lines of a Stitch program pattern fill. Each "Size: "
// line starts an empty grid; only the last one's cells reach the model. The
// cells are gathered here and the model's grid is created once, at the end, so
// that a file of many "Size: " lines costs no more than the cells it fills.
#include <cstdint>
#include <vector>

#include "base/Types.h"

struct PatternModel;

class RunGrid {
public:
    // A new empty grid of width by height cells (1 to 4000 each way, else error 9).
    void Create(Long width, Long height);
    // Sets cell (x, y), x from 1 to the width; a cell outside the grid raises 9.
    void Put(int64_t x, int64_t y, Byte colour);
    // m.Grid as the cells of the last grid created, as full cross stitches.
    void MoveToModel(PatternModel& m) const;

private:
    std::vector<Byte> Colours;  // row by row, at least Width x Height long
    int64_t Width = 0, Height = 0;
    // The cells put since the grid was created lie within [Low, High).
    int64_t Low = 0, High = 0;
};
