#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "RaisedError.h"
#include "base/RunError.h"
#include "model/Bounded.h"
#include "model/PatternModel.h"
#include "model/ZeroedBlock.h"

namespace {

template <class T>
bool IsAllZeroBytes(const T& v) {
    unsigned char zero[sizeof(T)] = {};
    return std::memcmp(&v, zero, sizeof(T)) == 0;
}

TEST(BoundedGrid, NewGridsAreEmptyWhateverTheOldOneHeld) {
    // The grid's storage relies on an empty cell being zero bytes.
    ASSERT_TRUE(IsAllZeroBytes(GridCell{}));
    Grid2D<GridCell> g;
    g.Redim(300, 200);
    g(300, 200).Quarter[3] = 7;
    g(0, 0).QuarterFlags = 2;
    for (auto [w, h] : {std::pair{300, 200}, std::pair{10, 10}, std::pair{500, 400}}) {
        g.Redim(w, h);
        EXPECT_EQ(g.UBoundX(), w);
        EXPECT_EQ(g.UBoundY(), h);
        for (int64_t y = 0; y <= h; ++y)
            for (int64_t x = 0; x <= w; ++x) ASSERT_TRUE(IsAllZeroBytes(g.Get(x, y))) << x << "," << y;
    }
    Grid2D<GridCell> copy = g;
    g(1, 1).Quarter[0] = 3;
    EXPECT_EQ(copy.Get(1, 1).Quarter[0], 0);
    EXPECT_EQ(ErrorOf([] {
                  Grid2D<Byte> b;
                  b.Redim(2, 2);
                  b(3, 0) = 1;
              }),
              ErrSubscript);
    EXPECT_EQ(ErrorOf([] {
                  Grid2D<Byte> b;
                  b.RedimVirtual(2000, 2000);
                  if (b.Get(2000, 2000) != 0) return;
                  b(0, 0) = 1;
              }),
              ErrSubscript);
}

TEST(BoundedGrid, StorageStaysForTheNextGridAndCopiesStandAlone) {
    Grid2D<GridCell> g;
    // Smaller grids reuse the storage, larger ones get new storage; 1000 x 1000
    // cells take a block mapped on its own. Every cell is written before the next.
    for (auto [w, h] : {std::pair{300, 200}, std::pair{10, 10}, std::pair{300, 200}, std::pair{1000, 1000},
                        std::pair{0, 0}, std::pair{700, 900}, std::pair{1000, 1000}}) {
        g.Redim(w, h);
        for (int64_t y = 0; y <= h; ++y)
            for (int64_t x = 0; x <= w; ++x) ASSERT_TRUE(IsAllZeroBytes(g.Get(x, y))) << x << "," << y;
        for (int64_t y = 0; y <= h; ++y)
            for (int64_t x = 0; x <= w; ++x) g(x, y) = GridCell{{1, 2, 3, 4}, 5};
    }
    g.Redim(1000, 1000);
    const GridCell* cells = &g.Get(0, 0);
    g(1000, 1000).Quarter[0] = 9;
    g.Redim(0, 0);  // as a model reset does
    g.RedimVirtual(2000, 2000);
    EXPECT_TRUE(IsAllZeroBytes(g.Get(2000, 2000)));
    g.Redim(1000, 1000);
    EXPECT_EQ(&g.Get(0, 0), cells);
    EXPECT_TRUE(IsAllZeroBytes(g.Get(1000, 1000)));

    g(5, 6).Quarter[2] = 4;
    Grid2D<GridCell> copy;
    copy = g;
    EXPECT_EQ(copy.Get(5, 6).Quarter[2], 4);
    EXPECT_NE(&copy.Get(0, 0), cells);
    Grid2D<GridCell> moved = std::move(g);
    EXPECT_EQ(&moved.Get(0, 0), cells);
    EXPECT_EQ(moved.Get(5, 6).Quarter[2], 4);
    g.RedimVirtual(3, 3);
    copy = g;
    EXPECT_TRUE(copy.IsVirtual());
    EXPECT_EQ(ErrorOf([&] { copy(1, 1).Quarter[0] = 1; }), ErrSubscript);
}

// Grid storage that counts the bytes its blocks hold, and the most they held at once.
class CountingBlock {
public:
    static inline size_t Held = 0, MostHeld = 0;
    CountingBlock() = default;
    explicit CountingBlock(size_t bytes) : Block(bytes) {
        Held += Block.Size();
        MostHeld = std::max(MostHeld, Held);
    }
    ~CountingBlock() { Held -= Block.Size(); }
    CountingBlock(CountingBlock&& other) noexcept : Block(std::move(other.Block)) {}
    CountingBlock& operator=(CountingBlock&& other) noexcept {
        if (this != &other) {
            Held -= Block.Size();
            Block = std::move(other.Block);
        }
        return *this;
    }
    void* Data() const { return Block.Data(); }
    size_t Size() const { return Block.Size(); }

private:
    ZeroedBlock Block;
};

// Stepping from one chart to a larger one never holds both grids.
TEST(BoundedGrid, AGridThatNeedsMoreStorageGivesTheOldBackFirst) {
    {
        Grid2D<Byte, CountingBlock> g;
        g.Redim(99, 99);
        g(99, 99) = 1;
        CountingBlock::MostHeld = CountingBlock::Held;
        ASSERT_EQ(CountingBlock::Held, 100u * 100u);
        g.Redim(299, 299);
        EXPECT_EQ(CountingBlock::MostHeld, 300u * 300u);
        EXPECT_EQ(g.Get(99, 99), 0);
        Grid2D<Byte, CountingBlock> copy;
        copy.Redim(9, 9);
        CountingBlock::MostHeld = CountingBlock::Held;
        copy = g;  // a copy that needs more storage gives its own back first too
        EXPECT_EQ(CountingBlock::MostHeld, 2u * 300u * 300u);
    }
    EXPECT_EQ(CountingBlock::Held, 0u);
}

TEST(BoundedListGrowth, AppendsSetBoundsAndReservedRoomKeepsEntriesInPlace) {
    BoundedList<StitchPoint> list;
    Long count = 0;
    list.Reserve(1000);
    EXPECT_EQ(list.UBound(), 0);  // room, not bounds
    const StitchPoint* first = list.Data();
    for (int i = 1; i <= 1000; ++i) list.Append(count, StitchPoint{static_cast<Integer>(i), 0, 1, 0});
    EXPECT_EQ(list.Data(), first);
    EXPECT_EQ(list.UBound(), 1000);
    // Growing past the room moves the entries once and keeps them.
    list.Append(count, StitchPoint{1001, 0, 1, 0});
    EXPECT_EQ(count, 1001);
    for (int i = 1; i <= 1001; ++i) ASSERT_EQ(list[i].X, i);
    EXPECT_EQ(list.UBound(), 1001);
    // Redim clears.
    list.Redim(0);
    EXPECT_EQ(list.UBound(), 0);
    EXPECT_EQ(list[0].X, 0);
    EXPECT_EQ(ErrorOf([] {
                  BoundedList<Integer> l;
                  l.EnsureIndex(-1);
              }),
              ErrSubscript);
}

}  // namespace
