#pragma once
// The needle path of a DXF drawing in drawing units, as its entities are read. Once all
// are read, the drawing's own box and its unit's scale give the design: the points
// placed from its lower-left corner, its curved segments drawn in short pieces.
#include <vector>

#include "base/Types.h"
#include "model/PatternModel.h"
#include "readers/PointBox.h"

// The points a drawing may hold before its curved segments are drawn, and the points
// those segments may add in all: far more than a drawing within the point range draws,
// so that a damaged file cannot exhaust memory (error 7 beyond).
constexpr double MostSketchPoints = 4 * 1024 * 1024;
constexpr double MostArcPoints = 4 * 1024 * 1024;

class DxfSketch {
public:
    // Appends a point of an entry; a bulge curves the segment from the point before it.
    // A stitch whose colour is not the last point's starts with a jump of its colour to
    // the last point, so that its segment is still drawn after the regroup.
    void Append(double x, double y, double bulge, Integer colour, Byte kind);
    // Whether the path ends on x, y in the colour: a stitch of that colour goes on from it.
    bool EndsAt(double x, double y, Integer colour) const;
    bool Empty() const { return Points.empty(); }

    // The drawing's own width and height in drawing units, curved segments included.
    double Width() const { return Box.MaxX - Box.MinX; }
    double Height() const { return Box.MaxY - Box.MinY; }

    // Appends the points to StitchPoints at scale (design units a drawing unit) from the
    // drawing's lower-left corner, curved segments in pieces. The box of the points.
    PointBox Emit(PatternModel& m, Single scale) const;

private:
    struct Point {
        double X, Y, Bulge;
        Integer Colour;
        Byte Kind;
    };
    struct Extent {
        double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    };
    void Widen(double x, double y);
    void WidenByArc(const Point& a, const Point& b);
    void Push(const Point& p);

    std::vector<Point> Points;
    Extent Box;
};
