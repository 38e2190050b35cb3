#pragma once
// The points of a finished embroidery design taken back to design units (0.1 mm, y
// upward), to compare with the moves a test wrote.
#include <ostream>
#include <vector>

#include "model/PatternModel.h"
#include "viewer/shell/ShellState.h"

struct DesignPoint {
    long X = 0, Y = 0;
    int Colour = 0, Kind = 0;
    bool operator==(const DesignPoint& o) const {
        return X == o.X && Y == o.Y && Colour == o.Colour && Kind == o.Kind;
    }
};

inline std::ostream& operator<<(std::ostream& os, const DesignPoint& p) {
    return os << "(" << p.X << ", " << p.Y << " colour " << p.Colour << (p.Kind ? " jump)" : ")");
}

// Finishing moved the box's left edge (minX) to 0 and turned y about its top (maxY),
// in half-cell units.
inline std::vector<DesignPoint> PointsInDesignUnits(long minX, long maxY) {
    std::vector<DesignPoint> points;
    for (Long i = 1; i <= Pattern.StitchPointCount; ++i) {
        const StitchPoint& p = Pattern.StitchPoints[i];
        points.push_back({p.X / 2 + minX, maxY - p.Y / 2, p.Colour, p.Kind});
    }
    return points;
}
