#pragma once
// The bounding box of the positions a design or path reaches, widened point by
// point. Every reader that tracks the extent of what it reads holds one.
#include <limits>

#include "base/Types.h"

struct PointBox {
    Long MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;

    // A box that the first point widens: minimum minStart, maximum maxStart on both axes.
    static PointBox Starting(Long minStart, Long maxStart) {
        return PointBox{minStart, maxStart, minStart, maxStart};
    }

    // A box that no point has widened yet: its minimum lies above any position and its
    // maximum below any, so the first point sets both ends and the box is that of the
    // points alone.
    static PointBox Empty() {
        return Starting(std::numeric_limits<Long>::max(), std::numeric_limits<Long>::min());
    }

    // Each end takes the position when it lies beyond it, each test on its own
    // (so the first position can set both ends).
    void Widen(Long x, Long y) {
        if (x < MinX) MinX = x;
        if (x > MaxX) MaxX = x;
        if (y < MinY) MinY = y;
        if (y > MaxY) MaxY = y;
    }

    // No position has widened a box whose minimum still lies above its maximum.
    bool IsReached() const { return MinX <= MaxX && MinY <= MaxY; }
};
