#pragma once
// The basic colour helpers (colours are 32-bit, red in the low byte): the three
// channels of a colour, its inverse, and its luma, chroma and contrast components.
#include "base/Types.h"

// Channels of the last SplitRgb: bytes 0, 1 and 2 of the colour.
extern Integer SplitRed, SplitGreen, SplitBlue;
void SplitRgb(Long colour);

// 0xFFFFFF minus the colour's low 24 bits.
Long InvertColour(Long colour);

// Component of the channels r, g, b, 0 to 255, rounded half to even: kind 0 Y,
// 1 Cb, 2 Cr (full-range YCbCr), 3 the contrast luminance L, 4 the contrast
// level (255 when L <= 127, else 0); any other kind gives 0.
Integer GetColourComponent(Integer kind, Integer r, Integer g, Integer b);
