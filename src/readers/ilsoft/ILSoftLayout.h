#pragma once
// What the parts of an I.L.SOFT chart read share: the facts of the four variants
// (chosen by the header's signature and version) and the used box, the area of
// the canvas that cells and objects occupy, to which the chart is cropped.
#include "base/Types.h"
#include "model/OriginVariants.h"

struct ILSoftLayout {
    Integer Variant = 0;
    Integer CanvasSide = 0;        // the canvas is CanvasSide by CanvasSide cells
    Integer SlotLimit = 0;         // the highest colour entry the file holds
    Integer LastColourRecord = 0;  // of the first block of colour records
    Integer LastNameRecord = 0;    // of the first block of name records
};

// The layout of variant 1 to 4.
const ILSoftLayout& ILSoftLayoutOf(Integer variant);

// The used box in cells: widened by every cell the stream places (its column and
// row, from 0) and by every object coordinate (half cells, so v / 2).
struct UsedBox {
    Single MinX = 1000, MaxX = 0, MinY = 1000, MaxY = 0;

    void WidenX(Single x) {
        if (x < MinX) MinX = x;
        if (x > MaxX) MaxX = x;
    }
    void WidenY(Single y) {
        if (y < MinY) MinY = y;
        if (y > MaxY) MaxY = y;
    }
    void WidenWithCell(int x, int y) {
        WidenX(static_cast<Single>(x));
        WidenY(static_cast<Single>(y));
    }
};
