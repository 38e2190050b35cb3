/*
 * Keeps block definitions by name number and expands an INSERT recursively: each copy gets a
 * combined placement, paths go to the sink and nested INSERTs descend with that placement and
 * their resolved look. Begin must open a block before Add fills it. The copy and item budgets run
 * on across Place calls, while the chain of blocks being placed starts empty at each.
 */
#include "readers/embroidery/DxfBlocks.h"

#include <algorithm>
#include <cmath>

#include "base/Pi.h"
#include "base/RunError.h"

DxfLook InsertedLook(const DxfLook& own, const DxfLook* insert) {
    if (insert == nullptr) return own;
    DxfLook look = own;
    // Layer and colour resolve separately: an entity on "0" with colour 256, placed by an INSERT
    // on layer 5, gets layer 5 and keeps 256.
    if (look.Layer == DxfNames::None || look.Layer == DxfLayerZero) look.Layer = insert->Layer;
    if (look.Colour == DxfByBlock) look.Colour = insert->Colour;
    return look;
}

void DxfBlocks::Begin(Long name, double baseX, double baseY) {
    if (name < 0) RaiseError(ErrSubscript);
    // Growing the table moves only the pointers, so blocks keep their addresses.
    if (static_cast<size_t>(name) >= Blocks.size()) Blocks.resize(static_cast<size_t>(name) + 1);
    // A block defined twice keeps its last definition.
    Blocks[static_cast<size_t>(name)] = std::make_unique<Block>(Block{baseX, baseY, {}});
    Open = Blocks[static_cast<size_t>(name)].get();
}

const DxfBlocks::Block* DxfBlocks::Find(Long name) const {
    if (name < 0 || static_cast<size_t>(name) >= Blocks.size()) return nullptr;
    return Blocks[static_cast<size_t>(name)].get();
}

void DxfBlocks::Place(const DxfInsert& insert, PatternInput& in, const PathSink& sink) {
    Input = &in;
    Placing.clear();
    PlaceAt(insert, DxfPlace{}, nullptr, 1, sink);
}

void DxfBlocks::PlaceAt(const DxfInsert& insert, const DxfPlace& outer, const DxfLook* outerLook, int depth,
                        const PathSink& sink) {
    const Block* found = Find(insert.Block);
    if (found == nullptr) return;
    // Tested before the depth limit, so a block inside itself fails instead of being silently cut
    // off.
    if (std::find(Placing.begin(), Placing.end(), insert.Block) != Placing.end()) RaiseError(ErrInvalidCall);
    if (depth > MostInsertDepth) return;
    const Block& block = *found;
    const DxfLook look = InsertedLook(insert.Look, outerLook);
    const Long columns = std::max<Long>(1, insert.Columns), rows = std::max<Long>(1, insert.Rows);
    // Multiplied as doubles, so huge counts cannot overflow; a 1000 by 1000 array leaves 48576 of
    // 1048576 copies.
    CopiesLeft -= static_cast<double>(columns) * static_cast<double>(rows);
    if (CopiesLeft < 0) RaiseError(ErrOutOfMemory);

    // An INSERT in a plane of its own turns and places its block in that plane.
    const DxfPlace frame = insert.Plane ? outer.After(*insert.Plane) : outer;
    const double turn = insert.Degrees * Pi / 180;
    const double cs = std::cos(turn), sn = std::sin(turn);
    Placing.push_back(insert.Block);
    for (Long r = 0; r < rows; ++r) {
        for (Long c = 0; c < columns; ++c) {
            Input->CheckProgress();
            // From the base point, scaled, moved by the array's spacing, turned, then to
            // the insertion point.
            const double ox = c * insert.ColumnSpacing, oy = r * insert.RowSpacing;
            // With base (1, 0), scale 2, 90 degrees and insertion (10, 5), E is 10 and F is 3, so
            // the base lands on (10, 5). Spacing is turned but not scaled.
            const DxfPlace local{cs * insert.ScaleX,
                                 -sn * insert.ScaleY,
                                 sn * insert.ScaleX,
                                 cs * insert.ScaleY,
                                 insert.X + cs * (ox - insert.ScaleX * block.BaseX) -
                                     sn * (oy - insert.ScaleY * block.BaseY),
                                 insert.Y + sn * (ox - insert.ScaleX * block.BaseX) +
                                     cs * (oy - insert.ScaleY * block.BaseY)};
            const DxfPlace place = frame.After(local);
            for (const Item& item : block.Items) {
                if (--ItemsLeft < 0) RaiseError(ErrOutOfMemory);
                if (const DxfInsert* inner = std::get_if<DxfInsert>(&item))
                    PlaceAt(*inner, place, &look, depth + 1, sink);
                else
                    sink(std::get<DxfPath>(item), place, look);
            }
        }
    }
    // Leaves the chain, so a sibling INSERT may place this block again.
    Placing.pop_back();
}
