#include "readers/embroidery/DxfBlocks.h"

#include <algorithm>
#include <cmath>

#include "base/RunError.h"

DxfPlace DxfPlace::After(const DxfPlace& in) const {
    return DxfPlace{A * in.A + B * in.C, A * in.B + B * in.D,     C * in.A + D * in.C,
                    C * in.B + D * in.D, A * in.E + B * in.F + E, C * in.E + D * in.F + F};
}

DxfLook InsertedLook(const DxfLook& own, const DxfLook* insert) {
    if (insert == nullptr) return own;
    DxfLook look = own;
    if (look.Layer.empty() || look.Layer == "0") look.Layer = insert->Layer;
    if (look.Colour == DxfByBlock) look.Colour = insert->Colour;
    return look;
}

void DxfBlocks::Begin(const std::string& name, double baseX, double baseY) {
    // A block defined twice keeps its last definition.
    Block& b = Blocks[name];
    b = Block{baseX, baseY, {}};
    Open = &b;
}

void DxfBlocks::Place(const DxfInsert& insert, const PathSink& sink) {
    Placing.clear();
    PlaceAt(insert, DxfPlace{}, nullptr, 1, sink);
}

void DxfBlocks::PlaceAt(const DxfInsert& insert, const DxfPlace& outer, const DxfLook* outerLook, int depth,
                        const PathSink& sink) {
    const auto found = Blocks.find(insert.Block);
    if (found == Blocks.end()) return;
    if (std::find(Placing.begin(), Placing.end(), insert.Block) != Placing.end()) RaiseError(ErrInvalidCall);
    if (depth > MostInsertDepth) return;
    const Block& block = found->second;
    const DxfLook look = InsertedLook(insert.Look, outerLook);
    const Long columns = std::max<Long>(1, insert.Columns), rows = std::max<Long>(1, insert.Rows);
    CopiesLeft -= static_cast<double>(columns) * static_cast<double>(rows);
    if (CopiesLeft < 0) RaiseError(ErrOutOfMemory);

    const double turn = insert.Degrees * 3.14159265358979323846 / 180;
    const double cs = std::cos(turn), sn = std::sin(turn);
    Placing.push_back(insert.Block);
    for (Long r = 0; r < rows; ++r) {
        for (Long c = 0; c < columns; ++c) {
            // From the base point, scaled, moved by the array's spacing, turned, then to
            // the insertion point.
            const double ox = c * insert.ColumnSpacing, oy = r * insert.RowSpacing;
            const DxfPlace local{cs * insert.ScaleX,
                                 -sn * insert.ScaleY,
                                 sn * insert.ScaleX,
                                 cs * insert.ScaleY,
                                 insert.X + cs * (ox - insert.ScaleX * block.BaseX) -
                                     sn * (oy - insert.ScaleY * block.BaseY),
                                 insert.Y + sn * (ox - insert.ScaleX * block.BaseX) +
                                     cs * (oy - insert.ScaleY * block.BaseY)};
            const DxfPlace place = outer.After(local);
            for (const Item& item : block.Items) {
                if (item.IsInsert)
                    PlaceAt(item.Insert, place, &look, depth + 1, sink);
                else
                    sink(item.Path, place, look);
            }
        }
    }
    Placing.pop_back();
}
