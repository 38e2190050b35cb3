#include "readers/embroidery/DxfEntities.h"

#include "base/RunError.h"
#include "services/Conversions.h"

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

namespace {

// An entity's colour number (beyond 16 bits fails).
Integer ColourNumber(std::string_view v) { return CInt(DxfNumber(v)); }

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

bool IsOdd(std::string_view v) { return CLng(DxfNumber(v)) % 2 != 0; }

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
            count = CInt(DxfNumber(t.Value));
            counted = true;
        }
    }
    DxfVertex* v = nullptr;
    for (const DxfTag& t : tags) {
        if (TakeLook(t, layers, path.Look)) continue;
        switch (t.Code) {
            case 70: path.Closed = IsOdd(t.Value); break;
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
            default: break;
        }
    }
    return path;
}

DxfPath PolylineHeader(const std::vector<DxfTag>& tags, DxfNames& layers) {
    DxfPath path;
    for (const DxfTag& t : tags) {
        if (TakeLook(t, layers, path.Look)) continue;
        if (t.Code == 70) path.Closed = IsOdd(t.Value);
    }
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
    for (const DxfTag& t : tags) {
        if (TakeLook(t, layers, in.Look)) continue;
        switch (t.Code) {
            case 2: in.Block = blocks.Id(t.Value); break;
            case 10: in.X = DxfNumber(t.Value); break;
            case 20: in.Y = DxfNumber(t.Value); break;
            case 41: in.ScaleX = DxfNumber(t.Value); break;
            case 42: in.ScaleY = DxfNumber(t.Value); break;
            case 50: in.Degrees = DxfNumber(t.Value); break;
            case 70: in.Columns = CLng(DxfNumber(t.Value)); break;
            case 71: in.Rows = CLng(DxfNumber(t.Value)); break;
            case 44: in.ColumnSpacing = DxfNumber(t.Value); break;
            case 45: in.RowSpacing = DxfNumber(t.Value); break;
            default: break;
        }
    }
    return in;
}
