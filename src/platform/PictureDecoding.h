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
    // cost, as ArithmeticBlockCost of a Huffman-coded one. The scans count up to the end
    // of the picture or of the file, or to the first segment the decoder refuses; a
    // picture in one scan has no more.
    int64_t Blocks = 0;
    // The bytes of the arithmetic-coded scans' data: each scan's, from its header to the
    // next marker but a restart marker. 0 for a Huffman-coded picture.
    int64_t ArithmeticBytes = 0;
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

// An arithmetic decoder reads a run of zeros, or a magnitude that repeats, from a
// fraction of a bit: a block of an arithmetic-coded scan whose data is next to nothing
// may take some 15 times as long as a block of the bound's Huffman-coded scans, and a
// block of a scan of no data at all some 3 times. A block of such a scan counts 30
// times, twice the most seen.
constexpr int64_t ArithmeticBlockCost = 30;
// Each byte of arithmetic-coded data may cost some 30 decisions, as long as some 40
// blocks of the bound's: 1 MB of it takes some 0.7 s, whatever the picture's size. A
// byte counts as 16 blocks, so that 1 MB of data is beyond the bound on its own, and a
// picture within it is decoded in well under a second.
constexpr int64_t ArithmeticByteCost = 16;

// What the decoding costs in blocks of a Huffman-coded scan: the blocks gone through
// and the arithmetic-coded data at its cost. A picture beyond MostJpegBlocks is not
// decoded.
inline int64_t JpegDecodingWork(const JpegCost& cost) {
    return cost.Blocks + cost.ArithmeticBytes * ArithmeticByteCost;
}

// Where the first image of an icon or cursor file begins when that image is a PNG
// picture: the icon decoder reads it whole, at the PNG picture's own size, whatever
// the icon directory says. -1 when the file is no icon or cursor file or its first
// image is no PNG picture.
int64_t IconPngOffset(const std::string& path);
