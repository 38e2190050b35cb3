#pragma once
// The 16- and 32-bit fields of the file formats, taken from bytes in memory in
// either byte order, as the signed values the model holds.
#include <cstdint>

#include "base/Types.h"

inline Integer LittleEndianInteger(const uint8_t* p) {
    return static_cast<Integer>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

inline Long LittleEndianLong(const uint8_t* p) {
    return static_cast<Long>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                             (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

inline Integer BigEndianInteger(const uint8_t* p) {
    return static_cast<Integer>(static_cast<uint16_t>((p[0] << 8) | p[1]));
}

inline Long BigEndianLong(const uint8_t* p) {
    return static_cast<Long>((static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                             (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]));
}
