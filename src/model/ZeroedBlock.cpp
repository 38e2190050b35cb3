/*
 * Gets zeroed memory in one of two ways and gives it back the same way. The constructor maps
 * requests from MappedFrom up where mapping is available and takes the rest from calloc. Mapped
 * records the choice, and Release reads it to pick munmap or free. Moves hand over all three
 * fields, leaving the source empty.
 */
#include "model/ZeroedBlock.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#define KQV_MAPPED_BLOCKS 1
#endif

namespace {

#if KQV_MAPPED_BLOCKS
constexpr uintptr_t HugePage = uintptr_t{2} << 20;

// Works only when to is a power of two: 5000 to 4096 gives 8192.
uintptr_t RoundUp(uintptr_t v, uintptr_t to) { return (v + to - 1) & ~(to - 1); }

// A private anonymous mapping of length bytes (a whole number of pages) whose start
// lies on a huge-page boundary: one huge page more is mapped, and what lies before
// the boundary and after the block is given back.
void* MapAligned(size_t length) {
    const size_t mapped = length + HugePage;
    void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(p);
    // With 4 MiB wanted, 6 MiB are mapped; a start at 3 MiB moves to 4 MiB, and 1 MiB goes back on
    // each side.
    const uintptr_t aligned = RoundUp(start, HugePage);
    if (aligned > start) munmap(p, aligned - start);
    const uintptr_t end = start + mapped, blockEnd = aligned + length;
    if (end > blockEnd) munmap(reinterpret_cast<void*>(blockEnd), end - blockEnd);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);  // a hint only
#endif
    return reinterpret_cast<void*>(aligned);
}
#endif

}  // namespace

ZeroedBlock::ZeroedBlock(size_t bytes) {
    // calloc may return null for 0 bytes, which would look like a failure below.
    if (bytes == 0) bytes = 1;
#if KQV_MAPPED_BLOCKS
    if (bytes >= MappedFrom) {
        const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        // Keeps the rounding to pages and the extra huge page in MapAligned from overflowing.
        if (bytes > SIZE_MAX - 2 * HugePage) throw std::bad_alloc();
        const size_t length = RoundUp(bytes, page);
        Bytes = MapAligned(length);
        if (Bytes == nullptr) throw std::bad_alloc();
        Length = length;
        Mapped = true;
        return;
    }
#endif
    Bytes = std::calloc(bytes, 1);
    if (Bytes == nullptr) throw std::bad_alloc();
    Length = bytes;
}

ZeroedBlock::ZeroedBlock(ZeroedBlock&& other) noexcept
    : Bytes(std::exchange(other.Bytes, nullptr)),
      Length(std::exchange(other.Length, 0)),
      Mapped(std::exchange(other.Mapped, false)) {}

ZeroedBlock& ZeroedBlock::operator=(ZeroedBlock&& other) noexcept {
    if (this != &other) {
        // The old block goes first, as its pointer is about to be overwritten.
        Release();
        Bytes = std::exchange(other.Bytes, nullptr);
        Length = std::exchange(other.Length, 0);
        Mapped = std::exchange(other.Mapped, false);
    }
    return *this;
}

void ZeroedBlock::Release() noexcept {
#if KQV_MAPPED_BLOCKS
    if (Mapped)
        munmap(Bytes, Length);
    else
        std::free(Bytes);
#else
    std::free(Bytes);
#endif
    Bytes = nullptr;
    Length = 0;
    Mapped = false;
}
