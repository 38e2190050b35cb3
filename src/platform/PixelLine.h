#pragma once
// The walk of a 1-pixel line over whole pixels, written straight into an image of
// 32-bit pixels. It is the line of the drawing surface's pixel lines and of its
// solid 1-pixel pens: from the start pixel toward the end pixel, which is left out,
// so a line of length 0 paints nothing and a line continued from its end paints
// that pixel once.
//
// Along the longer axis (x when |dx| >= |dy|) every pixel from the start up to the
// end is taken; the pixel i steps from the start lies on the shorter axis at
// i x (its extent) / (the longer extent) from the start, rounded to the nearest,
// a half away from the start. Pixels outside the image are left out; those inside
// are the same as if the image went on without end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// An image of Width x Height pixels, row y starting at Bits + y x Stride.
struct PixelImage {
    uint32_t* Bits;
    ptrdiff_t Stride;  // in pixels
    int32_t Width, Height;
};

namespace pixel_line_detail {

// ceil(a / b) for b > 0.
inline int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// The steps i of 0 to n - 1 at which start + step x i lies in 0 to size - 1.
inline void ClipAlong(int64_t start, int64_t step, int64_t size, int64_t& first, int64_t& last) {
    if (step > 0) {
        first = start < 0 ? -start : 0;
        last = size - 1 - start;
    } else {
        first = start >= size ? start - size + 1 : 0;
        last = start;
    }
}

}  // namespace pixel_line_detail

inline void WalkPixelLine(const PixelImage& img, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t value) {
    using namespace pixel_line_detail;
    const int64_t adx = std::llabs(int64_t{x1} - x0), ady = std::llabs(int64_t{y1} - y0);
    const bool alongX = adx >= ady;
    const int64_t n = alongX ? adx : ady, m = alongX ? ady : adx;  // longer and shorter extent
    if (n == 0) return;
    const int64_t sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    // Shorter-axis offset after i steps: floor((2 i m + n) / 2n), held as a
    // quotient and a remainder r that grows by 2m a step.
    int64_t first = 0, last = n - 1;
    const bool inside = x0 >= 0 && x1 >= 0 && y0 >= 0 && y1 >= 0 && x0 < img.Width && x1 < img.Width &&
                        y0 < img.Height && y1 < img.Height;
    if (!inside) {
        int64_t a, b;
        // The longer axis bounds the steps directly.
        if (alongX)
            ClipAlong(x0, sx, img.Width, a, b);
        else
            ClipAlong(y0, sy, img.Height, a, b);
        if (a > first) first = a;
        if (b < last) last = b;
        // The shorter axis bounds the offset k: lo <= k <= hi.
        int64_t lo, hi;
        if (alongX)
            ClipAlong(y0, sy, img.Height, lo, hi);
        else
            ClipAlong(x0, sx, img.Width, lo, hi);
        if (m == 0) {
            if (lo > 0 || hi < 0) return;
        } else {
            // k(i) >= lo from i = ceil((2 n lo - n) / 2m); k(i) <= hi up to the step
            // before ceil((2 n (hi + 1) - n) / 2m).
            const int64_t from = CeilDiv(2 * n * lo - n, 2 * m);
            const int64_t upTo = CeilDiv(2 * n * (hi + 1) - n, 2 * m) - 1;
            if (from > first) first = from;
            if (upTo < last) last = upTo;
        }
        if (first > last) return;
    }
    const int64_t twoN = 2 * n, twoM = 2 * m;
    const int64_t start = twoM * first + n;
    const int64_t k = start / twoN;
    int64_t r = start % twoN;
    const int64_t x = x0 + sx * (alongX ? first : k), y = y0 + sy * (alongX ? k : first);
    const ptrdiff_t stepX = static_cast<ptrdiff_t>(sx), stepY = static_cast<ptrdiff_t>(sy) * img.Stride;
    const ptrdiff_t along = alongX ? stepX : stepY, across = alongX ? stepY : stepX;
    uint32_t* p = img.Bits + static_cast<ptrdiff_t>(y) * img.Stride + static_cast<ptrdiff_t>(x);
    for (int64_t left = last - first;; --left) {
        *p = value;
        if (left == 0) break;
        p += along;
        r += twoM;
        if (r >= twoN) {
            r -= twoN;
            p += across;
        }
    }
}
