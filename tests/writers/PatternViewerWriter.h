#pragma once
// Writes Pattern Viewer data files (PVF) byte by byte from their layout: the
// signature, the skipped bytes and text field, the version, three texts with
// 16-bit lengths and the JPEG picture with its 32-bit length; and a tiny JPEG
// of its own to embed.
#include <cstdint>
#include <optional>
#include <string>

#include "ByteWriter.h"

namespace pvfwriter {

using bytes::Padded;
using bytes::PutByte;
using bytes::PutLe16;
using bytes::PutLe32;
using bytes::PutWordText;

inline const std::string PvfSignature = "Pattern Viewer Data File";

struct ViewerFile {
    std::string Signature = PvfSignature;
    int64_t Version = 10500;
    std::string Author = "Mira Holm";
    std::string Copyright = "(c) 2004 Mira Holm";
    std::string Title = "Winter Birds";
    std::string Picture;                   // the embedded JPEG
    std::optional<int64_t> PictureLength;  // the stated length, when not the picture's own
    std::string Trailer;                   // bytes after the picture
};

// Everything before the picture's length.
inline std::string PvfHead(const ViewerFile& f) {
    std::string s = Padded(f.Signature, 24);
    s += std::string(12, '\x11');          // skipped
    s += Padded("Winter Birds", 30, ' ');  // a 30-byte text field, read past
    PutLe32(s, f.Version);
    s += std::string(19, '\x22');  // skipped
    PutWordText(s, f.Author);
    PutWordText(s, f.Copyright);
    PutWordText(s, f.Title);
    s += std::string(4, '\x33');  // skipped
    return s;
}

inline std::string PvfFile(const ViewerFile& f) {
    std::string s = PvfHead(f);
    PutLe32(s, f.PictureLength.value_or(static_cast<int64_t>(f.Picture.size())));
    return s + f.Picture + f.Trailer;
}

// A baseline greyscale JPEG of 16 by 8 pixels: a dark square beside a light one.
// One quantisation table of 8s; a DC table coding the categories 7 and 8 in two
// bits each, an AC table holding only the end of block. Each 8 by 8 block has a DC
// value alone: -64 (grey level 64), then +128 from it (grey level 192).
inline std::string TinyJpeg() {
    std::string s = "\xFF\xD8";                                                    // start of image
    s += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x08');         // quantisation table 0
    s += std::string("\xFF\xC0\x00\x0B\x08\x00\x08\x00\x10\x01\x01\x11\x00", 13);  // 16 x 8, one component
    s += std::string("\xFF\xC4\x00\x15\x00\x00\x02", 7);  // DC table 0: two codes of 2 bits
    s += std::string(14, '\x00') + "\x07\x08";
    s += std::string("\xFF\xC4\x00\x14\x10", 5);  // AC table 0: one code of 1 bit
    s += std::string("\x01", 1) + std::string(15, '\x00') + std::string("\x00", 1);
    s += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);  // start of scan
    // 00 0111111 0 | 01 10000000 0, padded with ones.
    s += "\x1F\x98\x07";
    s += "\xFF\xD9";  // end of image
    return s;
}

// A file holding the tiny JPEG.
inline std::string SamplePvf() {
    ViewerFile f;
    f.Picture = TinyJpeg();
    return PvfFile(f);
}

}  // namespace pvfwriter
