// Specialty stitches of generation 5 Pattern Maker charts: named drawings of
// line segments and curves, defined once after the extended cell records and
// placed by extra records of type 4. Every placed segment becomes a line of
// the chart; the placements are tallied by name.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/patternmaker/ChartRead.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/StitchNameTally.h"

namespace patternmaker {
namespace {

constexpr Integer LineSegment = 2;
constexpr Integer CurveSegment = 3;
constexpr Integer LongLineSegment = 5;
// Stored curve points are in fifteenths of a half cell, near enough.
constexpr double CurvePointScale = 0.0666;
// The bytes of a definition without piece bodies or tail.
constexpr int64_t SmallestDefinitionBytes = 2 + 2 + 4 + 256 + 258 + 3 * 2;
// Placements repeat pieces up to 32767 times: a chart whose lines would go
// beyond this many (one for every four cells of the largest chart) is taken
// as damaged rather than filling memory with them.
constexpr int64_t MostChartLines = 4'000'000;

Integer Add16(int a, int b) {
    const int sum = a + b;
    if (sum < INT16_MIN || sum > INT16_MAX) RaiseError(ErrOverflow);
    return static_cast<Integer>(sum);
}

void ReadLineSegment(PatternInput& in, SpecialtyPiece& piece) {
    if (piece.Lines.size() == MaxPieceSegments) {
        in.Skip(12);
        return;
    }
    in.Skip(2);
    std::array<Integer, 4> line{};
    for (Integer& v : line) v = in.GetInteger();
    in.Skip(2);
    piece.Lines.push_back(line);
}

// A curve stores its n points and nothing more. A negative n stores no point
// and the curve draws nothing, so every curve's points stay after the one before.
void ReadCurveSegment(PatternInput& in, SpecialtyTables& tables, SpecialtyDefinition& definition,
                      SpecialtyPiece& piece) {
    in.Skip(3);
    const Integer n = std::max<Integer>(in.GetInteger(), 0);
    in.NeedRecords(n, 4);
    if (piece.CurveRefs.size() == MaxPieceSegments) {
        in.Skip(4 * int64_t{n});
        return;
    }
    const SpecialtyCurve& previous = tables.Curves.back();
    SpecialtyCurve curve;
    curve.PointCount = n;
    curve.Start = previous.Start + previous.PointCount;
    for (Integer j = 0; j < n; ++j) {
        SpecialtyPoint p;
        p.X = static_cast<Single>(in.GetInteger() * CurvePointScale);
        p.Y = static_cast<Single>(in.GetInteger() * CurvePointScale);
        tables.Points.push_back(p);
    }
    tables.Curves.push_back(curve);
    piece.CurveRefs.push_back(tables.Curves.size() - 1);
    definition.HasCurves = true;
}

// A segment type other than a line or a curve ends the piece, so the count
// may promise more segments than follow.
void ReadPieceBody(PatternInput& in, SpecialtyTables& tables, SpecialtyDefinition& definition,
                   SpecialtyPiece& piece) {
    piece.OffsetX = in.GetInteger();
    piece.OffsetY = in.GetInteger();
    in.Skip(2 + 2 + 2);
    const Integer segments = in.GetInteger();
    for (Integer j = 0; j < segments; ++j) {
        const Integer type = in.GetInteger();
        if (type == LineSegment || type == LongLineSegment)
            ReadLineSegment(in, piece);
        else if (type == CurveSegment)
            ReadCurveSegment(in, tables, definition, piece);
        else
            return;
    }
}

// Up to two 12-byte blocks whose first byte is 0; the end of the file ends the
// definition too.
void SkipDefinitionTail(PatternInput& in) {
    for (int block = 0; block < 2; ++block) {
        if (in.AtEnd()) return;
        if (in.GetByte() != 0) {
            in.SeekTo(in.Position() - 1);
            return;
        }
        in.Skip(11);
    }
}

void ReadDefinition(PatternInput& in, SpecialtyTables& tables, SpecialtyDefinition& definition) {
    in.Skip(2 + 2 + 4);
    definition.Name = TrimAtNul(in.GetText(256), true);
    in.Skip(258);
    for (SpecialtyPiece& piece : definition.Pieces) {
        piece.PiecePresent = in.GetInteger();
        if (piece.PiecePresent == 1) ReadPieceBody(in, tables, definition, piece);
        in.CheckProgress();
    }
    SkipDefinitionTail(in);
}

struct Placement {
    int Colour = 0;  // 1..256
    Integer X0 = 0, Y0 = 0;
    Integer M11 = 0, M12 = 0, M21 = 0, M22 = 0;
};

// The lines a piece adds each time it is drawn.
int64_t LinesOfPiece(const SpecialtyTables& tables, const SpecialtyPiece& piece) {
    int64_t lines = static_cast<int64_t>(piece.Lines.size());
    for (size_t ref : piece.CurveRefs) lines += std::max(tables.Curves[ref].PointCount - 1, 0);
    return lines;
}

class PieceDrawer {
public:
    PieceDrawer(PatternModel& m, const SpecialtyTables& tables, const Placement& placement)
        : M(m), Tables(tables), Place(placement) {}

    void Draw(const SpecialtyPiece& piece, Integer dx, Integer dy) const {
        for (const std::array<Integer, 4>& l : piece.Lines) {
            const Integer px = Add16(Add16(l[0], -piece.OffsetX), dx), py = Add16(Add16(l[1], -piece.OffsetY), dy);
            const Integer qx = Add16(Add16(l[2], -piece.OffsetX), dx), qy = Add16(Add16(l[3], -piece.OffsetY), dy);
            Single x1, y1, x2, y2;
            Transform(px, py, x1, y1);
            Transform(qx, qy, x2, y2);
            // Halves go to the even end.
            AppendLine(CInt(Place.X0 + x1), CInt(Place.Y0 + y1), CInt(Place.X0 + x2), CInt(Place.Y0 + y2));
        }
        for (size_t ref : piece.CurveRefs) {
            const SpecialtyCurve& curve = Tables.Curves[ref];
            for (int64_t j = 1; j < curve.PointCount; ++j) {
                const SpecialtyPoint& p = Tables.Points[static_cast<size_t>(curve.Start + j)];
                const SpecialtyPoint& q = Tables.Points[static_cast<size_t>(curve.Start + j + 1)];
                Single x1, y1, x2, y2;
                Transform(p.X - piece.OffsetX + dx, p.Y - piece.OffsetY + dy, x1, y1);
                Transform(q.X - piece.OffsetX + dx, q.Y - piece.OffsetY + dy, x2, y2);
                // Halves go up.
                AppendLine(FloorToInteger(Single(Place.X0 + x1) + 0.5),
                           FloorToInteger(Single(Place.Y0 + y1) + 0.5),
                           FloorToInteger(Single(Place.X0 + x2) + 0.5),
                           FloorToInteger(Single(Place.Y0 + y2) + 0.5));
            }
        }
    }

private:
    PatternModel& M;

    void Transform(Single x, Single y, Single& tx, Single& ty) const {
        tx = x * Single(Place.M11) + y * Single(Place.M21);
        ty = x * Single(Place.M12) + y * Single(Place.M22);
    }

    void AppendLine(Integer x1, Integer y1, Integer x2, Integer y2) const {
        PatternModel& m = M;
        // Colour 256 is not in the palette.
        ColourEntry& colour = m.Palette[Place.Colour];
        BackstitchLine line;
        line.X1 = x1;
        line.Y1 = y1;
        line.X2 = x2;
        line.Y2 = y2;
        line.Colour = static_cast<Byte>(Place.Colour);
        line.Style = 0;
        m.Backstitches.Append(m.BackstitchCount, line);
        colour.Usage |= UsageLines;
    }

    const SpecialtyTables& Tables;
    const Placement& Place;
};

}  // namespace

void ReadSpecialtyDefinitions(ChartRead& chart) {
    PatternInput& in = chart.In;
    in.Skip(2);
    const Integer count = in.GetInteger();
    if (count == 0) return;
    if (count < 0) RaiseError(ErrSubscript);
    in.NeedRecords(count, SmallestDefinitionBytes);
    SpecialtyTables& tables = chart.Specialty;
    tables.Definitions.assign(static_cast<size_t>(count), SpecialtyDefinition{});
    for (SpecialtyDefinition& definition : tables.Definitions) ReadDefinition(in, tables, definition);
}

void PlaceSpecialtyStitch(PatternModel& m, ChartRead& chart) {
    PatternInput& in = chart.In;
    Placement place;
    place.Colour = (in.GetInteger() & 0xFF) + 1;
    in.Skip(3);
    place.X0 = in.GetInteger();
    place.Y0 = in.GetInteger();
    place.M11 = in.GetInteger();
    place.M12 = in.GetInteger();
    place.M21 = in.GetInteger();
    place.M22 = in.GetInteger();
    const Integer repeats = in.GetInteger();
    const int number = in.GetInteger() + 1;
    const SpecialtyTables& tables = chart.Specialty;
    if (number < 1 || number > static_cast<int>(tables.Definitions.size())) RaiseError(ErrSubscript);
    const SpecialtyDefinition& definition = tables.Definitions[static_cast<size_t>(number - 1)];
    CountNamedItem(m, definition.Name, definition.HasCurves);

    // A negative repeat count never runs down to 0.
    if (repeats < 0) RaiseError(ErrOverflow);
    const SpecialtyPiece& start = definition.Pieces[0];
    const SpecialtyPiece& middle = definition.Pieces[1];
    const SpecialtyPiece& end = definition.Pieces[2];
    const int64_t middleLines = LinesOfPiece(tables, middle);
    const int64_t lines = LinesOfPiece(tables, start) + repeats * middleLines +
                          (end.PiecePresent != 0 ? LinesOfPiece(tables, end) : 0);
    if (m.BackstitchCount + lines > MostChartLines) RaiseError(ErrOutOfMemory);

    const PieceDrawer drawer(m, tables, place);
    Integer dx = 0, dy = 0;
    drawer.Draw(start, dx, dy);
    if (middleLines == 0) {
        // Nothing to draw: only the shift adds up, and it fits at every step
        // when it fits at the last.
        dx = Add16(0, repeats * middle.OffsetX);
        dy = Add16(0, repeats * middle.OffsetY);
    } else {
        for (Integer r = repeats; r != 0; --r) {
            dx = Add16(dx, middle.OffsetX);
            dy = Add16(dy, middle.OffsetY);
            drawer.Draw(middle, dx, dy);
        }
    }
    if (end.PiecePresent != 0) {
        dx = Add16(dx, end.OffsetX);
        dy = Add16(dy, end.OffsetY);
        drawer.Draw(end, dx, dy);
    }
}

}  // namespace patternmaker
