#pragma once
// Chart content as short texts, for the chart reader tests: the quarters of a grid
// cell, a line and a knot, each as its numbers.
#include <string>

#include "model/PatternModel.h"
#include "viewer/shell/ShellState.h"

// "tl tr bl br": the palette indexes of the four quarters of Grid(x, y).
inline std::string QuartersText(int x, int y) {
    const GridCell& c = Pattern.Grid(x, y);
    std::string s;
    for (int q = 0; q <= 3; ++q) s += (q ? " " : "") + std::to_string(c.Quarter[q]);
    return s;
}

// "x1,y1-x2,y2 cN": line i in half cells, with its colour.
inline std::string LineText(Long i) {
    const BackstitchLine& b = Pattern.Backstitches[i];
    return std::to_string(b.X1) + "," + std::to_string(b.Y1) + "-" + std::to_string(b.X2) + "," +
           std::to_string(b.Y2) + " c" + std::to_string(b.Colour);
}

// "x,y cN": knot i in half cells, with its colour.
inline std::string KnotText(Long i) {
    const KnotMark& k = Pattern.Knots[i];
    return std::to_string(k.X) + "," + std::to_string(k.Y) + " c" + std::to_string(k.Colour);
}
