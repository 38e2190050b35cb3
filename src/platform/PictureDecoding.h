#pragma once
// What a picture's decoder keeps besides the pixels it gives, read from the picture
// file's own header. The preview decodes no picture whose decoder would hold more
// than the image library's allocation limit.
#include <cstdint>
#include <string>

// What a JPEG decoder holds and does for a picture, from the picture's markers, walked
// as the decoder reads them. Both counts are 0 for a file that is no JPEG picture or
// has no frame before its first scan.
struct JpegCost {
    // The coefficients it keeps for the whole picture when the picture comes in more
    // than one scan: a progressive picture, or one whose first scan leaves out a
    // component. It keeps 64 coefficients of two bytes for every 8 x 8 block of each
    // component, counted at the component's own sampling and rounded up to whole
    // sampling units. 0 for a picture that comes in one scan, which is decoded a few
    // rows at a time.
    int64_t CoefficientBytes = 0;
    // The 8 x 8 blocks it goes through: each scan goes through every block of the
    // components it holds, however few bytes the scan has, and the picture's blocks are
    // put out once more at the end. A block of an arithmetic-coded scan counts at its
    // cost, as eight of a Huffman-coded one. The scans count up to the end of the picture
    // or of the file, or to the first segment the decoder refuses; a picture in one scan
    // has no more.
    int64_t Blocks = 0;
    // False where the walk cannot follow the picture as its decoder reads it: the file
    // cannot be read, or two of the components a scan may hold share an identifier, so
    // that which one a scan holds is the decoder's own choice. Such a picture is not
    // decoded.
    bool Followed = true;
};
JpegCost JpegDecodingCost(const std::string& path);

// The most blocks the decoding of one JPEG picture may go through. Encoders write a
// progressive picture in about ten scans, each over one component or the DC of all, so
// that every block is gone through some six or seven times: a picture of the most
// coefficients the image library holds by default (1 Mi blocks in 128 MiB) goes
// through some 7 Mi blocks. A picture of thousands of scans that hold next to no data
// (a few bytes each) would keep the window busy for seconds or minutes; one beyond
// this is not decoded.
constexpr int64_t MostJpegBlocks = 16 * 1024 * 1024;

// Where the first image of an icon or cursor file begins when that image is a PNG
// picture: the icon decoder reads it whole, at the PNG picture's own size, whatever
// the icon directory says. -1 when the file is no icon or cursor file or its first
// image is no PNG picture.
int64_t IconPngOffset(const std::string& path);
