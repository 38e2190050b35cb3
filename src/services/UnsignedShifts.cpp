#include "services/UnsignedShifts.h"

#include <cstdint>

#include "base/RunError.h"

namespace {

uint32_t Bits(Long v) { return static_cast<uint32_t>(v); }
Long Word(uint32_t u) { return static_cast<Long>(u); }

void CheckCount(Integer bits) {
    if (bits < 0 || bits > 31) RaiseError(ErrOverflow);
}

}  // namespace

void InitShiftTables() {}

Long ShiftLeft32(Long value, Integer bits) {
    CheckCount(bits);
    return Word(Bits(value) << bits);
}

Long ShiftRight32(Long value, Integer bits) {
    CheckCount(bits);
    return Word(Bits(value) >> bits);
}

Long RotateLeft32(Long value, Integer bits) {
    // Made of a right shift by 32 - bits and a left shift by bits, both of which
    // must take a count of 0..31: so 1..31 is the valid range.
    if (bits < 1 || bits > 31) RaiseError(ErrOverflow);
    return Word((Bits(value) << bits) | (Bits(value) >> (32 - bits)));
}

Long AddUnsigned32(Long x, Long y) { return Word(Bits(x) + Bits(y)); }
