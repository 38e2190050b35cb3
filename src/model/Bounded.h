#pragma once
// Arrays with explicit bounds. Every access is checked: an index outside the
// bounds raises error 9 instead of touching memory outside the array.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/RunError.h"
#include "model/ZeroedBlock.h"

// A fixed array with the bounds Lo to Hi, such as the (1 To 2) thread fields.
template <class T, int Lo, int Hi>
struct FixedArray {
    T Items[Hi - Lo + 1]{};
    T& operator[](int i) {
        if (i < Lo || i > Hi) RaiseError(ErrSubscript);
        return Items[i - Lo];
    }
    const T& operator[](int i) const {
        if (i < Lo || i > Hi) RaiseError(ErrSubscript);
        return Items[i - Lo];
    }
    static constexpr int UBound() { return Hi; }
};

// A resizable list with lower bound 0. Element 0 exists; readers use entries
// 1 to a count held elsewhere.
template <class T>
class BoundedList {
public:
    BoundedList() : Items(1) {}
    // Bounds 0 to upper, contents cleared (ReDim).
    void Redim(int64_t upper) { Items.assign(CheckedSize(upper), T{}); }
    // Bounds 0 to upper, contents kept (ReDim Preserve).
    void RedimPreserve(int64_t upper) { Items.resize(CheckedSize(upper)); }
    // Room for indexes up to upper without moving the entries; the bounds stay.
    void Reserve(int64_t upper) {
        if (upper > UBound()) Items.reserve(CheckedSize(upper));
    }
    // Grows (never shrinks) so that index i exists. Only the new entries are set
    // up; the room behind them doubles when it runs out, so appends stay cheap.
    void EnsureIndex(int64_t i) {
        if (i < 0) RaiseError(ErrSubscript);
        if (static_cast<size_t>(i) >= Items.size()) {
            const size_t want = static_cast<size_t>(i) + 1;
            if (want > Items.capacity()) Items.reserve(std::max(want, Items.capacity() * 2));
            Items.resize(want);
        }
    }
    // Puts item at index count + 1 and increments count.
    template <class Count>
    T& Append(Count& count, const T& item) {
        int64_t next = static_cast<int64_t>(count) + 1;
        if (next > 0 && static_cast<size_t>(next) == Items.size()) {
            // The usual case, one past the last entry: the room doubles when it runs out.
            Items.push_back(item);
        } else {
            EnsureIndex(next);
            Items[static_cast<size_t>(next)] = item;
        }
        count = static_cast<Count>(next);
        return Items[static_cast<size_t>(next)];
    }
    int64_t UBound() const { return static_cast<int64_t>(Items.size()) - 1; }
    T& operator[](int64_t i) {
        if (i < 0 || static_cast<size_t>(i) >= Items.size()) RaiseError(ErrSubscript);
        return Items[static_cast<size_t>(i)];
    }
    const T& operator[](int64_t i) const {
        if (i < 0 || static_cast<size_t>(i) >= Items.size()) RaiseError(ErrSubscript);
        return Items[static_cast<size_t>(i)];
    }
    // Unchecked access for hot loops whose index was checked against UBound().
    T* Data() { return Items.data(); }
    const T* Data() const { return Items.data(); }

private:
    static size_t CheckedSize(int64_t upper) {
        if (upper < 0) RaiseError(ErrSubscript);
        return static_cast<size_t>(upper) + 1;
    }
    std::vector<T> Items;
};

// A two-dimensional array with bounds 0 to Width by 0 to Height, x varying fastest.
// A "virtual" grid has a size but no cells: every cell reads as empty and a write
// raises error 9. Designs whose grid is never used hold theirs so. An empty cell
// (T{}) is all zero bytes.
//
// The storage is kept from one Redim to the next: a grid set up again for the next
// file reuses it when it is large enough and clears only the cells the new bounds
// cover (and only those an earlier use may have written); a grid that needs more
// gives the old storage back before it asks for the new one, so two large grids are
// never held at once. New storage comes zeroed from the system (a ZeroedBlock, or a
// block of the same shape given as Storage).
template <class T, class Storage = ZeroedBlock>
class Grid2D {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "grid cells are plain values");

public:
    Grid2D() { Redim(0, 0); }
    Grid2D(const Grid2D& other) { *this = other; }
    Grid2D& operator=(const Grid2D& other) {
        if (this == &other) return *this;
        const size_t n = other.Virtual ? 0 : other.CellCount();
        Reserve(std::max<size_t>(n, 1));
        if (n > 0) std::memcpy(static_cast<void*>(Cells), other.Cells, n * sizeof(T));
        Dirty = std::max(Dirty, n);
        W = other.W;
        H = other.H;
        Virtual = other.Virtual;
        return *this;
    }
    // A grid moved from is left virtual, 0 by 0.
    Grid2D(Grid2D&& other) noexcept { *this = std::move(other); }
    Grid2D& operator=(Grid2D&& other) noexcept {
        if (this == &other) return *this;
        Block = std::move(other.Block);
        Cells = std::exchange(other.Cells, nullptr);
        Capacity = std::exchange(other.Capacity, 0);
        Dirty = std::exchange(other.Dirty, 0);
        W = std::exchange(other.W, 0);
        H = std::exchange(other.H, 0);
        Virtual = std::exchange(other.Virtual, true);
        return *this;
    }

    // Bounds 0 to w by 0 to h, every cell empty.
    void Redim(int64_t w, int64_t h) {
        const size_t n = CheckedCellCount(w, h);
        Reserve(n);
        std::memset(static_cast<void*>(Cells), 0, std::min(n, Dirty) * sizeof(T));
        Dirty = std::max(Dirty, n);
        W = w;
        H = h;
        Virtual = false;
    }
    // Bounds 0 to w by 0 to h without cells (the storage stays for the next Redim).
    void RedimVirtual(int64_t w, int64_t h) {
        CheckedCellCount(w, h);
        W = w;
        H = h;
        Virtual = true;
    }
    int64_t UBoundX() const { return W; }
    int64_t UBoundY() const { return H; }
    bool IsVirtual() const { return Virtual; }
    T& operator()(int64_t x, int64_t y) {
        Check(x, y);
        if (Virtual) RaiseError(ErrSubscript);
        return Cells[Index(x, y)];
    }
    const T& operator()(int64_t x, int64_t y) const {
        Check(x, y);
        if (Virtual) return Empty;
        return Cells[Index(x, y)];
    }
    // Read access that never writes, for drawing code holding a non-const grid.
    const T& Get(int64_t x, int64_t y) const { return (*this)(x, y); }

private:
    static size_t CheckedCellCount(int64_t w, int64_t h) {
        if (w < 0 || h < 0) RaiseError(ErrSubscript);
        const uint64_t n = static_cast<uint64_t>(w + 1) * static_cast<uint64_t>(h + 1);
        if (w > (int64_t{1} << 31) || h > (int64_t{1} << 31) || n > (uint64_t{1} << 31))
            RaiseError(ErrOutOfMemory);
        return static_cast<size_t>(n);
    }
    // Room for n cells; new room is all zero.
    void Reserve(size_t n) {
        if (n <= Capacity) return;
        Block = Storage();  // the old cells go before the new ones are asked for
        Cells = nullptr;
        Capacity = Dirty = 0;
        Block = Storage(n * sizeof(T));
        Cells = static_cast<T*>(Block.Data());
        Capacity = Block.Size() / sizeof(T);
    }
    size_t CellCount() const { return static_cast<size_t>((W + 1) * (H + 1)); }
    void Check(int64_t x, int64_t y) const {
        if (x < 0 || y < 0 || x > W || y > H) RaiseError(ErrSubscript);
    }
    size_t Index(int64_t x, int64_t y) const { return static_cast<size_t>(y * (W + 1) + x); }
    Storage Block;
    T* Cells = nullptr;
    size_t Capacity = 0;  // cells the block holds
    size_t Dirty = 0;     // cells from 0 that may have been written since the block came
    int64_t W = 0, H = 0;
    bool Virtual = true;
    static inline const T Empty{};
};
