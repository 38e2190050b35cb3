#include "readers/embroidery/DxfEntities.h"

#include <cmath>

#include "base/RunError.h"

DxfNames::DxfNames(std::initializer_list<std::string_view> first) {
    Names.push_back(&Ids.emplace(std::string(), None).first->first);
    for (std::string_view name : first) Id(name);
}

Long DxfNames::Id(std::string_view name) {
    if (name == *Names[static_cast<size_t>(Last)]) return Last;
    const auto found = Ids.find(name);
    if (found != Ids.end()) return Last = found->second;
    Last = Count();
    Names.push_back(&Ids.emplace(std::string(name), Last).first->first);
    return Last;
}

const std::string& DxfNames::Name(Long id) const {
    if (id < 0 || id >= Count()) RaiseError(ErrSubscript);
    return *Names[static_cast<size_t>(id)];
}

DxfPlace DxfPlace::After(const DxfPlace& in) const {
    return DxfPlace{A * in.A + B * in.C, A * in.B + B * in.D,     C * in.A + D * in.C,
                    C * in.B + D * in.D, A * in.E + B * in.F + E, C * in.E + D * in.F + F};
}

bool DxfPlace::KeepsShape() const {
    const double hair = 1e-9 * (std::abs(A) + std::abs(B) + std::abs(C) + std::abs(D));
    const bool turns = std::abs(A - D) <= hair && std::abs(B + C) <= hair;
    const bool turnsOver = std::abs(A + D) <= hair && std::abs(B - C) <= hair;
    return turns || turnsOver;
}

namespace {

// An entity's colour number (beyond 16 bits fails).
Integer ColourNumber(std::string_view v) { return DxfInteger(v); }

// The direction an entity's plane faces (its extrusion, 210, 220 and 230; along z when
// not given) and the plane's height along it (its elevation).
struct Extrusion {
    double X = 0, Y = 0, Z = 1;
    double Elevation = 0;
    bool Given = false;

    // Takes a code of the direction; false for any other.
    bool Take(const DxfTag& t) {
        switch (t.Code) {
            case 210: X = DxfNumber(t.Value); break;
            case 220: Y = DxfNumber(t.Value); break;
            case 230: Z = DxfNumber(t.Value); break;
            default: return false;
        }
        Given = true;
        return true;
    }
};

// Where a point of an entity's own plane lands seen from above, for a plane that faces
// up or down (a direction N of length 1 within 1/64 of the z axis, as a block mirrored
// in a CAD program is stored): the plane's x axis is (0, 1, 0) x N, its y axis N x (its
// x axis), and the elevation lifts it along N. None for the plane of the drawing itself
// (N along z), for a direction of no length, which names no plane, and for a tilted
// plane, whose entities are drawn as stored: seen from above they would be squeezed.
std::optional<DxfPlace> PlaneOf(const Extrusion& e) {
    if (!e.Given) return std::nullopt;
    const double length = std::hypot(e.X, e.Y, e.Z);
    if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
    const double nx = e.X / length, ny = e.Y / length, nz = e.Z / length;
    if (nx == 0 && ny == 0 && nz > 0) return std::nullopt;
    constexpr double NearZ = 1.0 / 64;
    if (!(std::abs(nx) < NearZ && std::abs(ny) < NearZ)) return std::nullopt;
    double ax = nz, ay = 0, az = -nx;
    const double a = std::hypot(ax, ay, az);
    ax /= a;
    ay /= a;
    az /= a;
    const double bx = ny * az - nz * ay, by = nz * ax - nx * az;
    return DxfPlace{ax, bx, ay, by, nx * e.Elevation, ny * e.Elevation};
}

// Takes the layer (8) and colour (62) pairs; false for any other.
bool TakeLook(const DxfTag& t, DxfNames& layers, DxfLook& look) {
    if (t.Code == 8) {
        look.Layer = layers.Id(t.Value);
        return true;
    }
    if (t.Code == 62) {
        look.Colour = ColourNumber(t.Value);
        return true;
    }
    if (t.Code == 67) {
        look.PaperSpace = DxfNumber(t.Value) == 1;
        return true;
    }
    return false;
}

bool IsOdd(std::string_view v) { return DxfLong(v) % 2 != 0; }

}  // namespace

void ReadLinePath(const std::vector<DxfTag>& tags, DxfNames& layers, DxfPath& path) {
    path.Look = DxfLook{};
    path.Closed = false;
    path.IsLine = true;
    path.Vertices.resize(2);
    path.Vertices[0] = DxfVertex{};
    path.Vertices[1] = DxfVertex{};
    DxfVertex& a = path.Vertices[0];
    DxfVertex& b = path.Vertices[1];
    for (const DxfTag& t : tags) {
        if (TakeLook(t, layers, path.Look)) continue;
        switch (t.Code) {
            case 10: a.X = DxfNumber(t.Value); break;
            case 20: a.Y = DxfNumber(t.Value); break;
            case 11: b.X = DxfNumber(t.Value); break;
            case 21: b.Y = DxfNumber(t.Value); break;
            default: break;
        }
    }
}

DxfPath LightPolylinePath(const std::vector<DxfTag>& tags, DxfNames& layers) {
    DxfPath path;
    bool counted = false;
    Integer count = 0;
    for (const DxfTag& t : tags) {
        if (t.Code == 90) {
            count = DxfInteger(t.Value);
            counted = true;
        }
    }
    DxfVertex* v = nullptr;
    Extrusion plane;
    for (const DxfTag& t : tags) {
        if (TakeLook(t, layers, path.Look)) continue;
        switch (t.Code) {
            case 70: path.Closed = IsOdd(t.Value); break;
            case 38: plane.Elevation = DxfNumber(t.Value); break;
            case 10:
                if (counted && static_cast<Integer>(path.Vertices.size()) >= count) {
                    v = nullptr;
                    break;
                }
                v = &path.Vertices.emplace_back();
                v->X = DxfNumber(t.Value);
                break;
            case 20:
                if (v) v->Y = DxfNumber(t.Value);
                break;
            case 42:
                if (v) v->Bulge = DxfNumber(t.Value);
                break;
            default: plane.Take(t); break;
        }
    }
    path.Plane = PlaneOf(plane);
    return path;
}

DxfPath PolylineHeader(const std::vector<DxfTag>& tags, DxfNames& layers) {
    // A 3D polyline (flag 8), a mesh (16) and a polyface (64) place their vertices in
    // the drawing's own coordinates; a 2D polyline in its plane, at the height of its
    // point's z.
    constexpr Long InWorld = 8 | 16 | 64;
    DxfPath path;
    Extrusion plane;
    Long flags = 0;
    for (const DxfTag& t : tags) {
        if (TakeLook(t, layers, path.Look)) continue;
        if (t.Code == 70) {
            flags = DxfLong(t.Value);
            path.Closed = flags % 2 != 0;
        } else if (t.Code == 30) {
            plane.Elevation = DxfNumber(t.Value);
        } else {
            plane.Take(t);
        }
    }
    if ((flags & InWorld) == 0) path.Plane = PlaneOf(plane);
    return path;
}

DxfVertex PolylineVertex(const std::vector<DxfTag>& tags, DxfNames& layers) {
    DxfVertex v;
    for (const DxfTag& t : tags) {
        switch (t.Code) {
            case 8: v.Layer = layers.Id(t.Value); break;
            case 62: v.Colour = ColourNumber(t.Value); break;
            case 10: v.X = DxfNumber(t.Value); break;
            case 20: v.Y = DxfNumber(t.Value); break;
            case 42: v.Bulge = DxfNumber(t.Value); break;
            default: break;
        }
    }
    return v;
}

DxfInsert InsertOf(const std::vector<DxfTag>& tags, DxfNames& layers, DxfNames& blocks) {
    DxfInsert in;
    Extrusion plane;
    for (const DxfTag& t : tags) {
        if (TakeLook(t, layers, in.Look)) continue;
        switch (t.Code) {
            case 2: in.Block = blocks.Id(t.Value); break;
            case 10: in.X = DxfNumber(t.Value); break;
            case 20: in.Y = DxfNumber(t.Value); break;
            case 41: in.ScaleX = DxfNumber(t.Value); break;
            case 42: in.ScaleY = DxfNumber(t.Value); break;
            case 50: in.Degrees = DxfNumber(t.Value); break;
            case 30: plane.Elevation = DxfNumber(t.Value); break;
            case 70: in.Columns = DxfLong(t.Value); break;
            case 71: in.Rows = DxfLong(t.Value); break;
            case 44: in.ColumnSpacing = DxfNumber(t.Value); break;
            case 45: in.RowSpacing = DxfNumber(t.Value); break;
            default: plane.Take(t); break;
        }
    }
    in.Plane = PlaneOf(plane);
    return in;
}
