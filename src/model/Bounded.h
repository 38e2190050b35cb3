#pragma once
// Arrays with explicit bounds. Every access is checked: an index outside the
// bounds raises error 9 instead of touching memory outside the array.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/RunError.h"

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
    static constexpr int LBound() { return Lo; }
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
        EnsureIndex(next);
        Items[static_cast<size_t>(next)] = item;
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

// Storage handed out zeroed by the system (calloc): a value whose empty form is all
// zero bytes costs nothing to set up, and pages that are never written are never
// touched. Default construction leaves the zero bytes as they are.
template <class T>
struct ZeroedAllocator {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "zeroed storage holds plain values only");
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(size_t n) {
        void* p = std::calloc(n, sizeof(T));
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) { std::free(p); }
    template <class U>
    void construct(U*) {}
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

// A two-dimensional array with bounds 0 to Width by 0 to Height, x varying fastest.
// A "virtual" grid has a size but no storage: every cell reads as empty and a write
// raises error 9. Designs whose grid is never used hold theirs so. An empty cell
// (T{}) is all zero bytes, so a new grid is set up by the allocator alone.
template <class T>
class Grid2D {
public:
    Grid2D() : Cells(1) {}
    // Bounds 0 to w by 0 to h, every cell empty.
    void Redim(int64_t w, int64_t h) {
        if (w < 0 || h < 0) RaiseError(ErrSubscript);
        uint64_t n = static_cast<uint64_t>(w + 1) * static_cast<uint64_t>(h + 1);
        if (n > (uint64_t{1} << 31)) RaiseError(ErrOutOfMemory);
        Storage().swap(Cells);  // the old cells go before the new ones are asked for
        Storage(static_cast<size_t>(n)).swap(Cells);
        W = w;
        H = h;
        Virtual = false;
    }
    // Bounds 0 to w by 0 to h without storage.
    void RedimVirtual(int64_t w, int64_t h) {
        if (w < 0 || h < 0) RaiseError(ErrSubscript);
        Storage(1).swap(Cells);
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
    void Check(int64_t x, int64_t y) const {
        if (x < 0 || y < 0 || x > W || y > H) RaiseError(ErrSubscript);
    }
    size_t Index(int64_t x, int64_t y) const {
        return static_cast<size_t>(y * (W + 1) + x);
    }
    using Storage = std::vector<T, ZeroedAllocator<T>>;
    Storage Cells;
    int64_t W = 0, H = 0;
    bool Virtual = false;
    static inline const T Empty{};
};
