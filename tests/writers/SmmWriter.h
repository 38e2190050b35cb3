#pragma once
// Writes Stitch and Motif Maker knitting charts (SMM) byte by byte from their
// layout: the 32-bit number 1234567, four 5-character number texts among unread
// bytes, filling up to byte 764, then the chart's bitmap to the end of the file;
// and a tiny bitmap of its own to embed.
#include <cstdint>
#include <string>

#include "ByteWriter.h"

namespace smmwriter {

using bytes::PutByte;
using bytes::PutLe16;
using bytes::PutLe32;

constexpr int64_t SmmMagic = 1234567;
constexpr size_t SmmHeaderBytes = 764;

struct KnittingChart {
    int64_t Magic = SmmMagic;
    // The number texts, each cut or padded with NULs to 5 characters.
    std::string CountAcross = "   14", CountDown = "   18", Width = "  120", Height = "   80";
    std::string Bitmap;
};

inline std::string NumberText(const std::string& text) {
    std::string t = text.substr(0, 5);
    t.resize(5, '\0');
    return t;
}

inline std::string SmmHeader(const KnittingChart& c) {
    std::string s;
    PutLe32(s, c.Magic);
    s += std::string(9, '\x01');  // unread
    s += NumberText(c.CountAcross) + "," + NumberText(c.CountDown) + "," + NumberText(c.Width) + "," +
         NumberText(c.Height);
    s.resize(SmmHeaderBytes, '\0');  // unread up to the bitmap
    return s;
}

inline std::string SmmFile(const KnittingChart& c) { return SmmHeader(c) + c.Bitmap; }

// A Windows bitmap of 4 by 2 pixels in 24 bits, rows bottom-up (12 bytes a row,
// no padding): red, green, blue, white over black, grey, yellow, cyan.
inline std::string TinyBitmap() {
    const int width = 4, height = 2, rowBytes = 12;
    const int pixelBytes = rowBytes * height;
    std::string s = "BM";
    PutLe32(s, 14 + 40 + pixelBytes);  // file size
    PutLe32(s, 0);                     // reserved
    PutLe32(s, 14 + 40);               // offset of the pixels
    PutLe32(s, 40);                    // info header size
    PutLe32(s, width);
    PutLe32(s, height);
    PutLe16(s, 1);   // planes
    PutLe16(s, 24);  // bits per pixel
    PutLe32(s, 0);   // no compression
    PutLe32(s, pixelBytes);
    PutLe32(s, 2835);  // 72 dpi
    PutLe32(s, 2835);
    PutLe32(s, 0);
    PutLe32(s, 0);
    auto pixel = [&s](int r, int g, int b) {  // blue, green, red
        PutByte(s, b);
        PutByte(s, g);
        PutByte(s, r);
    };
    pixel(0, 0, 0), pixel(128, 128, 128), pixel(255, 255, 0), pixel(0, 255, 255);  // bottom row
    pixel(255, 0, 0), pixel(0, 255, 0), pixel(0, 0, 255), pixel(255, 255, 255);    // top row
    return s;
}

inline std::string SampleSmm() {
    KnittingChart c;
    c.Bitmap = TinyBitmap();
    return SmmFile(c);
}

}  // namespace smmwriter
