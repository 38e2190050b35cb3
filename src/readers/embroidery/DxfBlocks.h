#pragma once
// The BLOCKS of a DXF drawing and the INSERTs that place them: a block's entities are
// drawn only where an INSERT places them, moved from the block's base point to the
// insertion point, scaled, turned and repeated in columns and rows.
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "readers/embroidery/DxfEntities.h"

// The layer and colour an entity in a block draws in: on the layer "0" (or none) that
// of the INSERT, in the colour 0 (by block) that of the INSERT.
DxfLook InsertedLook(const DxfLook& own, const DxfLook* insert);

// The most INSERTs one inside the other that are drawn; the most copies of blocks that
// the INSERTs of a drawing may place in all; and the most items of blocks that those
// copies may go through in all, whether an item draws anything or not (an INSERT of a
// block the drawing lacks or of one too deep, an empty polyline). Beyond either count
// the read fails (error 7).
class PatternInput;

constexpr int MostInsertDepth = 8;
constexpr double MostBlockCopies = 1024 * 1024;
constexpr double MostPlacedItems = 8 * 1024 * 1024;

class DxfBlocks {
public:
    // Draws a path of a block at a place, with the look of the INSERT that placed it.
    using PathSink = std::function<void(const DxfPath&, const DxfPlace&, const DxfLook&)>;

    // A block by the number of its name.
    void Begin(Long name, double baseX, double baseY);
    void End() { Open = nullptr; }
    bool IsOpen() const { return Open != nullptr; }
    void Add(DxfPath path) { Open->Items.emplace_back(std::move(path)); }
    void Add(DxfInsert insert) { Open->Items.emplace_back(std::move(insert)); }

    // Draws the block an INSERT of the drawing places (none for a block the drawing
    // lacks), checking the progress of the read on in. A block that inserts itself,
    // directly or not, fails the read (error 5).
    void Place(const DxfInsert& insert, PatternInput& in, const PathSink& sink);

private:
    using Item = std::variant<DxfPath, DxfInsert>;
    struct Block {
        double BaseX = 0, BaseY = 0;
        std::vector<Item> Items;
    };
    const Block* Find(Long name) const;
    void PlaceAt(const DxfInsert& insert, const DxfPlace& outer, const DxfLook* outerLook, int depth,
                 const PathSink& sink);

    // By the number of the block's name; none for a name no block has.
    std::vector<std::unique_ptr<Block>> Blocks;
    Block* Open = nullptr;
    std::vector<Long> Placing;
    PatternInput* Input = nullptr;  // the input of the read placing blocks
    double CopiesLeft = MostBlockCopies;
    double ItemsLeft = MostPlacedItems;
};
