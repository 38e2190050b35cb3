#pragma once
// The state of one Pattern Maker chart read, shared by the steps that read its
// sections: the layout the version word gives, the two record counts of the
// size section, and the working tables of the specialty stitches.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Types.h"
#include "services/reading/PatternInput.h"

struct PatternModel;

namespace patternmaker {

// The layout of one of the versions the reader knows.
struct ChartLayout {
    int Version = 0;     // major x 100 + minor: 306, 308, 407, 411, 412, 515 or 516
    int Generation = 0;  // 3, 4 or 5

    bool Is(int version) const { return Version == version; }
    bool Above(int version) const { return Version > version; }
    // From 4.12 on the cells are packed in runs and masked.
    bool Scrambled() const { return Version >= 412; }
};

// One piece of a specialty-stitch definition: start (1), repeated middle (2), end (3).
struct SpecialtyPiece {
    Integer PiecePresent = 0;
    Integer OffsetX = 0, OffsetY = 0;
    std::vector<std::array<Integer, 4>> Lines;  // x1, y1, x2, y2; at most MaxPieceSegments
    std::vector<size_t> CurveRefs;              // into SpecialtyTables::Curves; at most MaxPieceSegments
};

struct SpecialtyDefinition {
    std::string Name;
    std::array<SpecialtyPiece, 3> Pieces;  // pieces 1 to 3 at 0 to 2
    bool HasCurves = false;
};

struct SpecialtyCurve {
    Integer PointCount = 0;
    int64_t Start = 0;  // the curve's points are Points[Start + 1] to Points[Start + PointCount]
};

struct SpecialtyPoint {
    Single X = 0, Y = 0;
};

// Line and curve segments beyond this many in one piece are read past.
constexpr size_t MaxPieceSegments = 50;

struct SpecialtyTables {
    std::vector<SpecialtyDefinition> Definitions;          // definition d at d - 1
    std::vector<SpecialtyCurve> Curves{SpecialtyCurve{}};  // entry 0 is (0, 0)
    std::vector<SpecialtyPoint> Points{SpecialtyPoint{}};  // entry 0 is not used
};

struct ChartRead {
    explicit ChartRead(PatternInput& in) : In(in) {}

    PatternInput& In;
    ChartLayout Layout;
    Long ExtendedCount = 0;  // extended cell records
    Integer ExtraCount = 0;  // knots, lines, beads, placements and the end record
    SpecialtyTables Specialty;
};

// The bytes a cell stream of this many cells needs at the least; checked before
// the grid is made.
int64_t SmallestCellStream(const ChartLayout& layout, int64_t cells);
// Fills Grid from the cell stream at the read position (plain or scrambled).
void ReadCellStream(PatternModel& m, ChartRead& chart);
// Gives the cells the cell stream flagged their quarters from the extended
// cell records that follow it; the read position ends after the records.
void ApplyExtendedCells(PatternModel& m, ChartRead& chart);
// Generation 5: the specialty-stitch definitions.
void ReadSpecialtyDefinitions(ChartRead& chart);
// The knots, lines, beads and specialty placements, up to the end record.
void ReadExtraRecords(PatternModel& m, ChartRead& chart);
// One specialty placement (extra record type 4) after its type word.
void PlaceSpecialtyStitch(PatternModel& m, ChartRead& chart);

}  // namespace patternmaker
