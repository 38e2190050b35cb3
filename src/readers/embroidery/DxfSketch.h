#pragma once
// The needle path of a DXF drawing in drawing units, as its entities are read. Once all
// are read, the drawing's own box and its unit's scale give the design: the points
// placed from its lower-left corner, its curved segments drawn in short pieces.
#include <deque>
#include <memory>
#include <vector>

#include "base/Types.h"
#include "model/PatternModel.h"
#include "readers/PointBox.h"

// The points a drawing may come to in all, the pieces of its curved segments included:
// far more than a drawing within the point range draws, so that a damaged file costs
// neither minutes nor all memory (error 7 beyond).
constexpr double MostDrawingPoints = 4 * 1024 * 1024;

class DxfSketch {
public:
    // Appends a point of an entry; a bulge curves the segment from the point before it.
    // A stitch whose colour is not the last point's starts with a jump of its colour to
    // the last point, so that its segment is still drawn after the regroup. A point
    // farther from the first than any scale can bring into the point range fails (6),
    // and so does one that takes the points, with the pieces the angles of the curves so
    // far ask for at any scale, past MostDrawingPoints (7).
    void Append(double x, double y, double bulge, Integer colour, Byte kind);
    // Whether the path ends on x, y in the colour: a stitch of that colour goes on from it.
    bool EndsAt(double x, double y, Integer colour) const;
    bool Empty() const { return Count == 0; }

    // The drawing's own width and height in drawing units, curved segments included.
    double Width() const { return Box.MaxX - Box.MinX; }
    double Height() const { return Box.MaxY - Box.MinY; }

    // Appends the points to StitchPoints at scale (design units a drawing unit) from the
    // drawing's lower-left corner, curved segments in pieces, and gives back the sketch's
    // room as it goes: afterwards the sketch is empty. The box of the points. A drawing
    // whose points and pieces come to more than MostDrawingPoints fails before any
    // point is appended.
    PointBox Emit(PatternModel& m, Single scale);

private:
    // A point is held as its offset from the first point in single precision, the
    // offset taken 2^-64 times so that the widest drawing any scale fits is held too.
    struct Held {
        float X = 0, Y = 0;
    };
    bool HoldOf(double x, double y, Held& h) const;
    static double Offset(float v);
    // Points by the piece, so that the sketch grows without moving and is given back a
    // piece at a time.
    static constexpr size_t PieceSize = 16384;
    struct Piece {
        float X[PieceSize];
        float Y[PieceSize];
        Byte Colour[PieceSize];
        Byte Flags[PieceSize];  // Jump, Bulged
    };
    static constexpr Byte Jump = 1, Bulged = 2;
    struct Extent {
        double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    };
    void Widen(double x, double y);
    void WidenByArc(double ax, double ay, double bx, double by, double bulge, double sweep);
    void Push(const Held& h, double bulge, Integer colour, Byte kind);
    // The room, the box and the bulge of a point at x, y that ends a curved segment.
    void TakeCurve(const Held& h, double x, double y, float bulge);
    double ArcPointsAt(Single s) const;

    std::vector<std::unique_ptr<Piece>> Pieces;
    size_t Count = 0;
    // The bulge of each curved segment, in the order of their points.
    std::deque<float> Bulges;
    // The points the drawing may still come to: each point takes one, and a curve the
    // pieces its angle asks for, the point that ends it among them.
    static constexpr size_t MostPoints = static_cast<size_t>(MostDrawingPoints);
    size_t PointsLeft = MostPoints;
    double OriginX = 0, OriginY = 0;
    Held Last;
    Integer LastColour = 0;
    Extent Box;
};
