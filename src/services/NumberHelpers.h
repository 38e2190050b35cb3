#pragma once
// Number helpers: the larger and smaller of two values, ranges and clamping, bit
// masks, the upper bytes of a 32-bit value and rounded decimal text.
#include <string>
#include <type_traits>

#include "base/Types.h"

template <class A, class B>
constexpr std::common_type_t<A, B> MaxOf(A a, B b) {
    return a > b ? a : b;
}
template <class A, class B>
constexpr std::common_type_t<A, B> MinOf(A a, B b) {
    return a < b ? a : b;
}
// True when value lies between a and b inclusive, the bounds in either order.
template <class V, class A, class B>
constexpr bool IsBetween(V value, A a, B b) {
    return MinOf(a, b) <= value && value <= MaxOf(a, b);
}
// MaxOf(min, MinOf(value, max)): min when min > max.
template <class V, class A, class B>
constexpr auto ClampValue(V value, A min, B max) {
    return MaxOf(min, MinOf(value, max));
}

constexpr bool HasAllBits(Long value, Long mask) { return (mask & value) == mask; }

// The upper three bytes of the 32 bits, as a number 0 to 16,777,215.
Long GetHighThreeBytes(Long value);

// value rounded half away from zero at the given decimal (worked on the value as
// stored in single precision), as the shortest decimal text with "." (2.345 with
// 2 decimals gives 2.35, 2.675 gives 2.67, 3 gives 3, -0.001 with 1 gives -0).
// decimals outside 0 to 9 raise error 5.
std::string FormatRounded(Single value, Integer decimals);
