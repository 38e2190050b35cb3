// operator new and delete of the benchmark program, counting the bytes they hand out.
#include "HeapPeak.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

// The operators below send their allocations through Take and their frees through Give, which keep
// the two counters in step. Sizes come from malloc_usable_size, so the figures include malloc's
// rounding up, and Give subtracts what Take added without a stored size.
std::atomic<size_t> LiveBytes{0};
std::atomic<size_t> PeakBytes{0};

void* Take(size_t n) {
    // A new of zero bytes must still return a non-null pointer, so one byte is requested.
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    const size_t live = LiveBytes.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) +
                        malloc_usable_size(p);
    size_t peak = PeakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one as high.
    while (live > peak && !PeakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}

void Give(void* p) noexcept {
    if (p == nullptr) return;
    LiveBytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

namespace heappeak {

size_t Live() { return LiveBytes.load(std::memory_order_relaxed); }
size_t Peak() { return PeakBytes.load(std::memory_order_relaxed); }
// The peak restarts at the bytes now live, not at zero.
void ResetPeak() { PeakBytes.store(Live(), std::memory_order_relaxed); }

}  // namespace heappeak

void* operator new(size_t n) { return Take(n); }
void* operator new[](size_t n) { return Take(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    try {
        return Take(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    try {
        return Take(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, size_t) noexcept { Give(p); }
void operator delete[](void* p, size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }
