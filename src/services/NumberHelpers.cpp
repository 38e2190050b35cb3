/*
 * Takes the upper bytes of a 32-bit value and turns single-precision numbers into short rounded
 * decimal text.
 */
#include "services/NumberHelpers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/RunError.h"

Long GetHighThreeBytes(Long value) { return static_cast<Long>(static_cast<uint32_t>(value) >> 8); }

std::string FormatRounded(Single value, Integer decimals) {
    if (decimals < 0 || decimals > 9) RaiseError(ErrInvalidCall);
    const double p = std::pow(10.0, decimals);
    const double v = static_cast<double>(value);  // exactly the single as stored
    // The stored single decides halves: 2.675 is held just below, so 267.49999 + 0.5 floors to
    // 267.
    const double r = std::floor(std::fabs(v) * p + 0.5) / p;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", r);
    std::string t = buf;
    if (!t.empty() && t[0] == '.') t = "0" + t;
    if (v < 0) t = "-" + t;
    return t;
}
