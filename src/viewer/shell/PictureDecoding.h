#pragma once
// What a picture's decoder keeps besides the pixels it gives, read from the picture
// file's own header. The preview decodes no picture whose decoder would hold more
// than the image library's allocation limit.
#include <cstdint>
#include <string>

// The coefficients a JPEG decoder keeps for the whole picture when the picture comes
// in more than one scan: a progressive picture, or one whose first scan leaves out a
// component. It keeps 64 coefficients of two bytes for every 8 x 8 block of each
// component, counted at the component's own sampling and rounded up to whole
// sampling units. 0 for a picture that comes in one scan, which is decoded a few rows
// at a time, and for a file that is no JPEG picture or has no frame before its first
// scan.
int64_t JpegCoefficientBytes(const std::string& path);

// Where the first image of an icon or cursor file begins when that image is a PNG
// picture: the icon decoder reads it whole, at the PNG picture's own size, whatever
// the icon directory says. -1 when the file is no icon or cursor file or its first
// image is no PNG picture.
int64_t IconPngOffset(const std::string& path);
