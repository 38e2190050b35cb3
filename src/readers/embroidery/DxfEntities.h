#pragma once
// The entities of a DXF drawing that are drawn, each read from its pairs as a whole:
// lines, light polylines and polylines with their vertices as paths of vertices, and
// INSERTs of blocks. Positions stay in drawing units; layers and blocks are named by
// number, each name of the drawing once.
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Types.h"
#include "readers/embroidery/DxfTags.h"

// The names of a drawing's layers or blocks, each held once and known by its number:
// the empty name (no name) is 0, the others count from 1 in the order they are met.
class DxfNames {
public:
    static constexpr Long None = 0;
    // first: names numbered from 1 before any other is met.
    explicit DxfNames(std::initializer_list<std::string_view> first = {});

    Long Id(std::string_view name);
    const std::string& Name(Long id) const;
    // The numbers given so far run from 0 to Count() - 1.
    Long Count() const { return static_cast<Long>(Names.size()); }

private:
    std::map<std::string, Long, std::less<>> Ids;
    std::vector<const std::string*> Names;
    // The name asked for last: entities in a row are mostly on one layer.
    Long Last = None;
};

// The layer "0", which a block's entities on it take from the INSERT that places them,
// is the first layer name of every drawing.
constexpr Long DxfLayerZero = 1;

// An entity's colour number: 1 to 255 an AutoCAD colour, 0 the colour of the block
// that inserts it, 256 (and any other value, the default too) that of its layer.
constexpr Integer DxfByBlock = 0;
constexpr Integer DxfByLayer = 256;

// What an entity names of its layer and colour. Layer None: the entity names none.
struct DxfLook {
    Long Layer = DxfNames::None;
    Integer Colour = DxfByLayer;
    // Marked as lying in paper space (67 = 1): not drawn.
    bool PaperSpace = false;
};

// Where a point lands: x' = A x + B y + E, y' = C x + D y + F.
struct DxfPlace {
    double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;

    double X(double x, double y) const { return A * x + B * y + E; }
    double Y(double x, double y) const { return C * x + D * y + F; }
    // A place that turns the drawing over, so that its curves turn the other way.
    bool Mirrors() const { return A * D - B * C < 0; }
    // A place that keeps every shape as it is but for its size, turn and side (a circle
    // stays a circle), to a hair.
    bool KeepsShape() const;
    // This place after inner: inner's point placed by this.
    DxfPlace After(const DxfPlace& inner) const;
};

struct DxfVertex {
    double X = 0, Y = 0;
    // The bulge of the segment from this vertex to the next (0 straight).
    double Bulge = 0;
    // A polyline's vertex may name a layer of its own (None: none) and a colour of
    // its own (NoColour: none, the polyline's).
    Long Layer = DxfNames::None;
    Integer Colour = NoColour;
    static constexpr Integer NoColour = -1;
};

// A path: a line (two vertices), a light polyline or a polyline.
struct DxfPath {
    DxfLook Look;
    std::vector<DxfVertex> Vertices;
    bool Closed = false;
    // A line draws as a line (a jump to its start unless the path ends there); a
    // polyline's first vertex is a jump unless the path ends on it.
    bool IsLine = false;
    // A polyline in a plane of its own (a mirrored one faces down): where its points
    // land in the drawing, seen from above. None: in the drawing's own x and y, as a
    // line always is.
    std::optional<DxfPlace> Plane;
};

// An INSERT: the block, where and how it is placed, and how often.
struct DxfInsert {
    DxfLook Look;
    Long Block = DxfNames::None;
    double X = 0, Y = 0;
    double ScaleX = 1, ScaleY = 1;
    double Degrees = 0;
    Long Columns = 1, Rows = 1;
    double ColumnSpacing = 0, RowSpacing = 0;
    // The plane the block is placed in, as a polyline's.
    std::optional<DxfPlace> Plane;
};

// A LINE from its pairs, into path (whose room is kept from line to line).
void ReadLinePath(const std::vector<DxfTag>& tags, DxfNames& layers, DxfPath& path);
// A LWPOLYLINE from its pairs: each 10 starts a vertex, at most the count (90) says.
DxfPath LightPolylinePath(const std::vector<DxfTag>& tags, DxfNames& layers);
// A POLYLINE's header: its look, whether it is closed and its plane; its vertices follow.
DxfPath PolylineHeader(const std::vector<DxfTag>& tags, DxfNames& layers);
// A VERTEX of a polyline, in the polyline's look unless it names its own.
DxfVertex PolylineVertex(const std::vector<DxfTag>& tags, DxfNames& layers);
// An INSERT from its pairs.
DxfInsert InsertOf(const std::vector<DxfTag>& tags, DxfNames& layers, DxfNames& blocks);
