/*
 * Takes colours apart, inverts them and weighs their channels into single components, with
 * SplitRgb leaving its result in three shared variables that the next call overwrites.
 */
#include "services/ColourChannels.h"

#include <algorithm>
#include <cstdint>

#include "services/Conversions.h"

Integer SplitRed = 0, SplitGreen = 0, SplitBlue = 0;

void SplitRgb(Long colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    SplitRed = static_cast<Integer>(c & 0xFF);
    SplitGreen = static_cast<Integer>((c >> 8) & 0xFF);
    SplitBlue = static_cast<Integer>((c >> 16) & 0xFF);
}

// The mask drops the top byte, so the result stays within 24 bits.
Long InvertColour(Long colour) { return 0xFFFFFF - (colour & 0xFFFFFF); }

Integer GetColourComponent(Integer kind, Integer r, Integer g, Integer b) {
    const double R = r, G = g, B = b;
    double v;
    switch (kind) {
        case 0: v = 0.299 * R + 0.587 * G + 0.114 * B; break;
        case 1: v = -0.168736 * R - 0.331264 * G + 0.5 * B + 128; break;
        case 2: v = 0.5 * R - 0.418688 * G - 0.081312 * B + 128; break;
        case 3:
        case 4: v = 0.707 * G + 0.222 * R + 0.071 * B; break;
        default: return 0;
    }
    double n = RoundHalfEven(v);
    if (kind == 4) n = n <= 127 ? 255 : 0;
    // Rounding can pass the top: Cb of pure blue is 255.5, which rounds to 256 and is held at 255.
    return static_cast<Integer>(std::clamp(n, 0.0, 255.0));
}
