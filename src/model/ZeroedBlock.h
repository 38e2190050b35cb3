#pragma once
// A block of memory handed out zeroed by the system, for large arrays of plain
// values whose empty form is all zero bytes: setting one up costs nothing, and
// pages that are never written are never touched.
//
// A large block is mapped on its own, starting on a huge-page boundary and
// marked for huge pages where the system has them, so that filling it takes one
// page fault per 2 MiB instead of one per 4 KiB. Smaller blocks come from calloc.
#include <cstddef>

class ZeroedBlock {
public:
    ZeroedBlock() = default;
    // At least bytes bytes, all zero; throws std::bad_alloc when the system has no room.
    explicit ZeroedBlock(size_t bytes);
    ~ZeroedBlock() { Release(); }
    ZeroedBlock(ZeroedBlock&& other) noexcept;
    ZeroedBlock& operator=(ZeroedBlock&& other) noexcept;
    ZeroedBlock(const ZeroedBlock&) = delete;
    ZeroedBlock& operator=(const ZeroedBlock&) = delete;

    void* Data() const { return Bytes; }
    size_t Size() const { return Length; }

    // Blocks from this size on are mapped on their own.
    static constexpr size_t MappedFrom = size_t{4} << 20;

private:
    void Release() noexcept;
    void* Bytes = nullptr;
    size_t Length = 0;
    bool Mapped = false;
};
