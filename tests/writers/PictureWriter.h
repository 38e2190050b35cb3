#pragma once
// Writes small pictures byte by byte that claim any size: JPEG pictures of any
// components, sampling and scans, Huffman- or arithmetic-coded, whose first scan codes
// every block as zero and whose further scans hold no data at all; PNG pictures of any
// bit depth and colour type, all zero; an icon file holding a PNG picture; and a
// run-length coded 8-bit bitmap that ends at once.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"

namespace picturewriter {

using bytes::PutBe16;
using bytes::PutBe32;
using bytes::PutByte;
using bytes::PutLe16;
using bytes::PutLe32;

struct Sampling {
    int H = 1, V = 1;
};

struct JpegPicture {
    int Width = 16, Height = 16;
    std::vector<Sampling> Components = {{1, 1}, {1, 1}, {1, 1}};
    bool Progressive = false;
    bool Arithmetic = false;     // arithmetic-coded (SOF9 or SOF10, no Huffman tables)
    int InFirstScan = 0;         // components in the first scan; 0: all of them
    std::string BeforeFrame;     // bytes between the start of the image and the tables
    std::string AfterFirstScan;  // bytes between the first scan's data and the empty scans
    int EmptyScans = 0;          // AC scans of the first component after the first scan, without data
    int Refinement = 0;          // the empty scans' successive approximation byte (Ah << 4 | Al)
    int ArithmeticData = 64;     // the bytes of an arithmetic-coded first scan, all zero
};

inline std::string JpegSegment(int marker, const std::string& body) {
    std::string s;
    PutByte(s, 0xFF);
    PutByte(s, marker);
    PutBe16(s, static_cast<int>(body.size()) + 2);
    return s + body;
}

// An AC scan (coefficients 1 to 63) of the component 1 that holds no data, a first one
// or, by its successive approximation byte, a refinement: 10 bytes.
inline std::string EmptyAcScan(int refinement = 0) {
    return JpegSegment(0xDA, std::string("\x01\x01\x00\x01\x3F", 5) + static_cast<char>(refinement));
}

inline int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

// The picture: one quantisation table of ones, one DC table whose only code (0, one
// bit) is the difference 0, one AC table whose only code (0, one bit) ends the block,
// the frame, and the first scan with a zero bit for every code it holds: the DC
// scan of a progressive picture, else a whole scan; then the empty scans. An
// arithmetic-coded picture has no Huffman tables, and its first scan ArithmeticData zero
// bytes.
inline std::string Jpeg(const JpegPicture& p) {
    const int count = static_cast<int>(p.Components.size());
    const int inScan = p.InFirstScan > 0 ? p.InFirstScan : count;
    std::string s = "\xFF\xD8" + p.BeforeFrame;
    s += JpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    std::string frame;
    PutByte(frame, 8);
    PutBe16(frame, p.Height);
    PutBe16(frame, p.Width);
    PutByte(frame, count);
    int maxH = 1, maxV = 1;
    for (int i = 0; i < count; ++i) {
        PutByte(frame, i + 1);
        PutByte(frame, p.Components[i].H << 4 | p.Components[i].V);
        PutByte(frame, 0);
        maxH = std::max(maxH, p.Components[i].H);
        maxV = std::max(maxV, p.Components[i].V);
    }
    const int frameMarker = p.Arithmetic ? (p.Progressive ? 0xCA : 0xC9) : (p.Progressive ? 0xC2 : 0xC0);
    s += JpegSegment(frameMarker, frame);
    const std::string oneCode = std::string(1, '\x01') + std::string(15, '\0') + std::string(1, '\0');
    if (!p.Arithmetic) {
        s += JpegSegment(0xC4, std::string(1, '\x00') + oneCode);
        s += JpegSegment(0xC4, std::string(1, '\x10') + oneCode);
    }
    std::string scan;
    PutByte(scan, inScan);
    for (int i = 0; i < inScan; ++i) {
        PutByte(scan, i + 1);
        PutByte(scan, 0x00);
    }
    PutByte(scan, 0);
    PutByte(scan, p.Progressive ? 0 : 63);
    PutByte(scan, 0);
    s += JpegSegment(0xDA, scan);
    // The blocks of the scan: whole MCUs when it holds several components, else the
    // one component's own blocks.
    int64_t blocks = 0;
    if (inScan > 1) {
        int64_t perMcu = 0;
        for (int i = 0; i < inScan; ++i) perMcu += p.Components[i].H * p.Components[i].V;
        blocks = CeilDiv(p.Width, 8 * maxH) * CeilDiv(p.Height, 8 * maxV) * perMcu;
    } else {
        const Sampling& c = p.Components[0];
        blocks = CeilDiv(int64_t{p.Width} * c.H, 8 * maxH) * CeilDiv(int64_t{p.Height} * c.V, 8 * maxV);
    }
    const int64_t bits = blocks * (p.Progressive ? 1 : 2);
    s += std::string(static_cast<size_t>(p.Arithmetic ? p.ArithmeticData : CeilDiv(bits, 8)), '\0');
    s += p.AfterFirstScan;
    for (int i = 0; i < p.EmptyScans; ++i) s += EmptyAcScan(p.Refinement);
    return s + "\xFF\xD9";
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
    std::string s;
    PutBe32(s, static_cast<int64_t>(data.size()));
    const std::string body = type + data;
    s += body;
    PutBe32(s, static_cast<int64_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return s;
}

// An all-zero PNG picture; a palette picture (colour type 3) has two green entries.
inline std::string Png(int width, int height, int bitDepth, int colourType) {
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const size_t row = 1 + (static_cast<size_t>(width) * channels * bitDepth + 7) / 8;
    const std::string raw(row * static_cast<size_t>(height), '\0');
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    std::string header;
    PutBe32(header, width);
    PutBe32(header, height);
    for (int v : {bitDepth, colourType, 0, 0, 0}) PutByte(header, v);
    std::string s = "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header);
    if (colourType == 3) s += PngChunk("PLTE", std::string("\x00\xC8\x00\x00\xC8\x00", 6));
    return s + PngChunk("IDAT", packed) + PngChunk("IEND", "");
}

// An icon file (kind 1) or cursor file (kind 2) of one image, whose directory says
// 32 x 32.
inline std::string Icon(const std::string& image, int kind = 1) {
    std::string s;
    PutLe16(s, 0);
    PutLe16(s, kind);
    PutLe16(s, 1);
    for (int v : {32, 32, 0, 0}) PutByte(s, v);
    PutLe16(s, 1);   // planes
    PutLe16(s, 32);  // bits a pixel
    PutLe32(s, static_cast<int64_t>(image.size()));
    PutLe32(s, 22);  // where the image begins
    return s + image;
}

// A bitmap of 256 colours, run-length coded, whose pixels end at once.
inline std::string Rle8Bitmap(int width, int height) {
    std::string info;
    PutLe32(info, 40);
    PutLe32(info, width);
    PutLe32(info, height);
    PutLe16(info, 1);
    PutLe16(info, 8);
    PutLe32(info, 1);  // run-length coded, 8 bits
    PutLe32(info, 2);
    PutLe32(info, 2835);
    PutLe32(info, 2835);
    PutLe32(info, 256);
    PutLe32(info, 0);
    std::string palette;
    for (int i = 0; i < 256; ++i) palette += std::string("\x00\xC8\x00\x00", 4);
    const std::string pixels("\x00\x01", 2);  // end of bitmap
    const int64_t offset = 14 + static_cast<int64_t>(info.size() + palette.size());
    std::string s = "BM";
    PutLe32(s, offset + static_cast<int64_t>(pixels.size()));
    PutLe32(s, 0);
    PutLe32(s, offset);
    return s + info + palette + pixels;
}

}  // namespace picturewriter
