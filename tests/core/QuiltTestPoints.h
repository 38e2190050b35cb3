#pragma once
// The quilting path the last read left in the model, for the reader tests.
#include <ostream>
#include <vector>

#include "model/PatternModel.h"
#include "viewer/shell/ShellState.h"

struct Point {
    Long x, y;
    bool operator==(const Point&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

// Points 1 to QuiltPointCount.
inline std::vector<Point> Points() {
    std::vector<Point> v;
    for (Long i = 1; i <= Pattern.QuiltPointCount; ++i)
        v.push_back({Pattern.QuiltPoints[i].X, Pattern.QuiltPoints[i].Y});
    return v;
}

// The jump flags of points 1 to QuiltPointCount.
inline std::vector<int> Jumps() {
    std::vector<int> v;
    for (Long i = 1; i <= Pattern.QuiltPointCount; ++i) v.push_back(Pattern.QuiltPoints[i].Jump);
    return v;
}
