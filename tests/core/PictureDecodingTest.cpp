// What a picture's decoder keeps and does, from the picture file's header: a JPEG
// picture's coefficients when it comes in more than one scan and the blocks its scans
// go through, and the PNG image an icon file may hold.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// After <cstdio>, which it needs.
#include <jpeglib.h>

#include "PictureWriter.h"
#include "platform/PictureDecoding.h"

namespace {

namespace fs = std::filesystem;
namespace pw = picturewriter;

class PictureDecodingTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove(Path); }

    const std::string& Write(const std::string& bytes) {
        std::ofstream(Path, std::ios::binary | std::ios::trunc) << bytes;
        return Path;
    }

    std::string Path = (fs::path(::testing::TempDir()) / ("kqv_picture_" + std::to_string(::getpid()))).string();
};

pw::JpegPicture Frame(int width, int height, std::vector<pw::Sampling> components, bool progressive,
                      int inFirstScan = 0) {
    pw::JpegPicture p;
    p.Width = width;
    p.Height = height;
    p.Components = std::move(components);
    p.Progressive = progressive;
    p.InFirstScan = inFirstScan;
    return p;
}

// 128 bytes a block: 64 coefficients of two bytes.
TEST_F(PictureDecodingTest, JpegCoefficientsAreKeptForPicturesOfSeveralScans) {
    const std::vector<pw::Sampling> cmyk(4), ycc(3), yccHalved = {{2, 2}, {1, 1}, {1, 1}};
    const struct {
        const char* What;
        pw::JpegPicture Picture;
        int64_t Bytes;
    } cases[] = {
        {"progressive CMYK", Frame(5792, 5792, cmyk, true), 724LL * 724 * 4 * 128},
        {"progressive, three full components", Frame(5792, 5792, ycc, true), 724LL * 724 * 3 * 128},
        {"progressive, colour halved each way", Frame(5792, 5792, yccHalved, true),
         (724LL * 724 + 2 * 362 * 362) * 128},
        {"progressive grey, a part block each way", Frame(4095, 9, {{1, 1}}, true), 512LL * 2 * 128},
        // 24 x 24 at 2 x 2: 3 x 3 blocks of brightness, kept as 4 x 4, and 2 x 2 of each colour.
        {"rounded up to whole sampling units", Frame(24, 24, yccHalved, true), (16 + 2 * 4) * 128},
        {"progressive CMYK at 4096 x 4096", Frame(4096, 4096, cmyk, true), 128LL * 1024 * 1024},
        {"one scan of every component", Frame(5792, 5792, cmyk, false), 0},
        {"a first scan of one component", Frame(300, 200, ycc, false, 1), 38LL * 25 * 3 * 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(JpegDecodingCost(Write(pw::Jpeg(c.Picture))).CoefficientBytes, c.Bytes);
    }
}

// The frame is found as the decoder finds it: past other segments, stray bytes and
// fill bytes. A file that is no JPEG picture, or has no frame before its first scan,
// keeps nothing.
TEST_F(PictureDecodingTest, JpegFrameIsFoundAsTheDecoderFindsIt) {
    pw::JpegPicture p = Frame(64, 64, {{1, 1}}, true);
    const int64_t kept = 8 * 8 * 128;
    // A table of Huffman codes (C4) or of arithmetic coding (CC) is no frame.
    for (const std::string& before :
         {pw::JpegSegment(0xE0, std::string(60000, 'x')) + pw::JpegSegment(0xFE, "note"),
          std::string("\x12\x34\xFF\xFF", 4), std::string("\xFF\xD0", 2),
          pw::JpegSegment(0xC4, std::string(17, '\0')), pw::JpegSegment(0xCC, std::string("\x00\x11", 2))}) {
        p.BeforeFrame = before;
        EXPECT_EQ(JpegDecodingCost(Write(pw::Jpeg(p))).CoefficientBytes, kept) << before.size();
    }
    p.BeforeFrame.clear();
    const std::string whole = pw::Jpeg(p);
    const size_t frame = whole.find("\xFF\xC2");
    const size_t scan = whole.find("\xFF\xDA");
    const std::string cases[] = {
        pw::Png(64, 64, 8, 3),
        "",
        whole.substr(0, scan),                                          // ends before its scan
        whole.substr(0, frame) + whole.substr(whole.find("\xFF\xC4")),  // no frame
        whole.substr(0, frame) + pw::JpegSegment(0xC2, std::string("\x08\x00\x40\x00\x40\x01\x01\x51\x00", 9)) +
            whole.substr(whole.find("\xFF\xC4")),                 // sampled 5 x 1, which the decoder refuses
        whole.substr(0, frame + 2) + std::string("\x00\x01", 2),  // a length shorter than itself
    };
    for (const std::string& bytes : cases) {
        const JpegCost cost = JpegDecodingCost(Write(bytes));
        EXPECT_EQ(cost.CoefficientBytes, 0) << bytes.size();
        EXPECT_EQ(cost.Blocks, 0) << bytes.size();
    }
}

// Each scan goes through every block of its components, however few bytes it holds,
// and the picture's blocks are put out once more. A scan header the decoder refuses
// ends the count, and so does the end of the picture; a picture in one scan takes no
// other.
TEST_F(PictureDecodingTest, JpegScansCountTheBlocksTheyGoThrough) {
    const std::vector<pw::Sampling> ycc(3), yccHalved = {{2, 2}, {1, 1}, {1, 1}};
    auto withScans = [](pw::JpegPicture p, int emptyScans) {
        p.EmptyScans = emptyScans;
        return pw::Jpeg(p);
    };
    const int64_t grey = 724LL * 724;  // the blocks of 5792 x 5792 pixels
    // 24 x 24 at 2 x 2: 4 x 4 blocks of brightness as kept, 2 x 2 of each colour.
    const pw::JpegPicture halved = Frame(24, 24, yccHalved, true);
    const std::string threeScans = withScans(halved, 3);
    const size_t end = threeScans.size() - 2;
    const std::string scan = pw::EmptyAcScan();
    auto before = [&](const std::string& scanHeader) {
        return threeScans.substr(0, end) + scanHeader + scan + threeScans.substr(end);
    };
    const struct {
        const char* What;
        std::string Picture;
        int64_t Blocks;
    } cases[] = {
        {"one scan of every component", pw::Jpeg(Frame(300, 200, ycc, false)), 2 * 3 * 38 * 25},
        {"scans after it, which the decoder does not take", withScans(Frame(300, 200, ycc, false), 100),
         2 * 3 * 38 * 25},
        {"a first scan of one component of three", pw::Jpeg(Frame(300, 200, ycc, false, 1)),
         38 * 25 + 3 * 38 * 25},
        {"the DC scan of a progressive picture", withScans(halved, 0), 24 + 24},
        {"three AC scans of its brightness after it", threeScans, 24 + 3 * 16 + 24},
        {"1000 empty scans over 5792 x 5792 in one component", withScans(Frame(5792, 5792, {{1, 1}}, true), 1000),
         1002 * grey},
        {"20,000 of them", withScans(Frame(5792, 5792, {{1, 1}}, true), 20000), 20002 * grey},
        {"80,000 over 1000 x 1000", withScans(Frame(1000, 1000, {{1, 1}}, true), 80000), 80002LL * 125 * 125},
        {"a scan of no component", before(pw::JpegSegment(0xDA, std::string("\x00\x00\x3F\x00", 4))),
         24 + 3 * 16 + 24},
        {"a scan of five components",
         before(
             pw::JpegSegment(0xDA, std::string("\x05\x01\x00\x02\x00\x03\x00\x01\x00\x02\x00\x01\x3F\x00", 14))),
         24 + 3 * 16 + 24},
        {"a scan whose length does not hold its components",
         before(pw::JpegSegment(0xDA, std::string("\x01\x01\x00\x01\x3F\x00\x00", 7))), 24 + 3 * 16 + 24},
        {"a scan of a component the frame lacks",
         before(pw::JpegSegment(0xDA, std::string("\x01\x09\x00\x01\x3F\x00", 6))), 24 + 3 * 16 + 24},
        {"a scan naming one component twice",
         before(pw::JpegSegment(0xDA, std::string("\x02\x02\x00\x02\x00\x00\x00\x00", 8))), 24 + 3 * 16 + 24},
        {"a colour scan after them", before(pw::JpegSegment(0xDA, std::string("\x01\x02\x00\x01\x3F\x00", 6))),
         24 + 3 * 16 + 4 + 16 + 24},
        {"scans after the end of the picture", threeScans + scan + scan, 24 + 3 * 16 + 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(JpegDecodingCost(Write(c.Picture)).Blocks, c.Blocks);
    }
}

// The bound of blocks, 16 Mi: 8192 x 4096 pixels in one component are 0.5 Mi blocks,
// gone through by the DC scan, each empty scan and the output, 32 times with 30 empty
// scans.
TEST_F(PictureDecodingTest, JpegScansReachTheBoundOfBlocksAtThirtyEmptyScans) {
    pw::JpegPicture p = Frame(8192, 4096, {{1, 1}}, true);
    p.EmptyScans = 30;
    EXPECT_EQ(JpegDecodingCost(Write(pw::Jpeg(p))).Blocks, MostJpegBlocks);
    p.EmptyScans = 31;
    EXPECT_EQ(JpegDecodingCost(Write(pw::Jpeg(p))).Blocks, MostJpegBlocks + 512 * 1024);
}

// The walk goes on wherever the decoder goes on. A segment whose length is below 2 (an
// application segment or a comment of length 0 or 1) has nothing to skip: the next
// marker follows its length, before the tables or after the first scan. A marker below
// the frame markers stands alone, whatever bytes follow it.
TEST_F(PictureDecodingTest, JpegScansAreCountedPastSegmentsOfNoLength) {
    const int64_t grey = 724LL * 724;  // the blocks of 5792 x 5792 pixels
    const std::string openings[] = {std::string("\xFF\xE5\x00\x00", 4), std::string("\xFF\xE5\x00\x01", 4),
                                    std::string("\xFF\xFE\x00\x00", 4), std::string("\xFF\x05\xFF\xFF", 4)};
    for (const std::string& opening : openings) {
        for (bool afterFirstScan : {false, true}) {
            SCOPED_TRACE(::testing::PrintToString(opening) +
                         (afterFirstScan ? " after the first scan" : " first"));
            pw::JpegPicture p = Frame(5792, 5792, {{1, 1}}, true);
            (afterFirstScan ? p.AfterFirstScan : p.BeforeFrame) = opening;
            p.EmptyScans = 1000;
            const JpegCost cost = JpegDecodingCost(Write(pw::Jpeg(p)));
            EXPECT_TRUE(cost.Followed);
            EXPECT_EQ(cost.CoefficientBytes, grey * 128);
            EXPECT_EQ(cost.Blocks, 1002 * grey);
        }
    }
}

// An arithmetic-coded scan goes through each of its blocks at 30 times the cost of a
// Huffman-coded one: the DC scan and 30 empty refinement scans of 5792 x 5792 pixels
// pass the bound, which the same picture coded by Huffman codes meets. Its data, 64
// bytes in the first scan and none in the others, is counted besides.
TEST_F(PictureDecodingTest, JpegArithmeticCodedScansCountTheirBlocksAtTheirCost) {
    const int64_t grey = 724LL * 724;
    pw::JpegPicture p = Frame(5792, 5792, {{1, 1}}, true);
    p.EmptyScans = 30;
    p.Refinement = 0x10;
    EXPECT_EQ(JpegDecodingCost(Write(pw::Jpeg(p))).Blocks, 32 * grey);
    p.Arithmetic = true;
    const JpegCost arithmetic = JpegDecodingCost(Write(pw::Jpeg(p)));
    EXPECT_EQ(arithmetic.Blocks, 31 * 30 * grey + grey);
    EXPECT_EQ(arithmetic.ArithmeticBytes, 64);
    EXPECT_GT(31 * 30 * grey + grey, MostJpegBlocks);
    // A picture in one scan, SOF9: its blocks once at their cost and once put out.
    EXPECT_EQ(JpegDecodingCost(Write(pw::Jpeg(Frame(300, 200, std::vector<pw::Sampling>(3), false)))).Blocks,
              2 * 3 * 38 * 25);
    pw::JpegPicture sequential = Frame(300, 200, std::vector<pw::Sampling>(3), false);
    sequential.Arithmetic = true;
    EXPECT_EQ(JpegDecodingCost(Write(pw::Jpeg(sequential))).Blocks, 31 * 3 * 38 * 25);
}

// The data of an arithmetic-coded scan runs from its header to the next marker but a
// restart marker; a stuffed 0xFF 0x00 is two bytes of it, fill bytes before a marker
// none. A picture in one scan counts that scan's data alone; a Huffman-coded picture
// counts none.
TEST_F(PictureDecodingTest, JpegArithmeticCodedDataIsCountedByTheByte) {
    pw::JpegPicture sequential = Frame(64, 64, std::vector<pw::Sampling>(3), false);
    sequential.Arithmetic = true;
    sequential.ArithmeticData = 1000;
    pw::JpegPicture progressive = Frame(64, 64, {{1, 1}}, true);
    progressive.Arithmetic = true;
    progressive.EmptyScans = 2;
    const std::string scan = pw::EmptyAcScan();
    const std::string restart("\xFF\xD3", 2), stuffed("\x12\xFF\x00\x34", 4), fill("\xFF\xFF", 2);
    // Bytes put in right after the first scan's data, and a scan of data put in before
    // the end of the picture.
    auto after = [](pw::JpegPicture p, const std::string& bytes) {
        p.AfterFirstScan = bytes;
        return pw::Jpeg(p);
    };
    auto lastScan = [](pw::JpegPicture p, const std::string& bytes) {
        const std::string whole = pw::Jpeg(p);
        return whole.substr(0, whole.size() - 2) + bytes + whole.substr(whole.size() - 2);
    };
    pw::JpegPicture huffman = progressive;
    huffman.Arithmetic = false;
    const struct {
        const char* What;
        std::string Picture;
        int64_t Bytes;
    } cases[] = {
        {"one scan of 1000 bytes", pw::Jpeg(sequential), 1000},
        {"past restart markers and stuffed bytes", after(sequential, restart + stuffed + restart + "\x56"), 1005},
        {"fill bytes before the end", after(sequential, fill), 1000},
        {"a scan after the only one", lastScan(sequential, scan + std::string(500, '\x01')), 1000},
        {"a segment after its data", after(sequential, pw::JpegSegment(0xFE, "note") + "\x01\x02"), 1000},
        {"every scan's, progressive", lastScan(progressive, scan + std::string(500, '\x01') + restart + "\x02"),
         64 + 501},
        {"Huffman-coded", lastScan(huffman, scan + std::string(500, '\x01')), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(JpegDecodingCost(Write(c.Picture)).ArithmeticBytes, c.Bytes);
    }
}

// A byte of arithmetic-coded data counts as 16 blocks. The bound, 16 Mi: 8192 x 4096
// pixels in one component, coded in one arithmetic-coded scan, are 0.5 Mi blocks, gone
// through at 30 and put out, and 32 KiB of data.
TEST_F(PictureDecodingTest, JpegArithmeticCodedDataReachesTheBoundAt32KiBOnTheLargestBlocks) {
    pw::JpegPicture p = Frame(8192, 4096, {{1, 1}}, false);
    p.Arithmetic = true;
    p.ArithmeticData = 32 * 1024;
    EXPECT_EQ(JpegDecodingWork(JpegDecodingCost(Write(pw::Jpeg(p)))), MostJpegBlocks);
    p.ArithmeticData += 1;
    EXPECT_EQ(JpegDecodingWork(JpegDecodingCost(Write(pw::Jpeg(p)))), MostJpegBlocks + 16);
}

// The position in a block of each coefficient in the order it is coded.
constexpr int Zigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                            41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                            30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// A sequential arithmetic-coded picture of side x side pixels in three components,
// written by libjpeg's own encoder from its coefficients, quantised by ones: each block
// gets the DC value dc(block) and the coefficients coded from first on as ac(block, k).
template <typename Dc, typename Ac>
std::string ArithmeticJpeg(int side, int first, Dc dc, Ac ac) {
    jpeg_compress_struct c{};
    jpeg_error_mgr error{};
    c.err = jpeg_std_error(&error);
    jpeg_create_compress(&c);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &bytes, &size);
    c.image_width = c.image_height = static_cast<JDIMENSION>(side);
    c.input_components = 3;
    c.in_color_space = JCS_YCbCr;
    jpeg_set_defaults(&c);
    for (int i = 0; i < 3; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    c.arith_code = TRUE;
    const std::vector<unsigned> ones(64, 1);
    for (int t = 0; t < 2; ++t) jpeg_add_quant_table(&c, t, ones.data(), 100, FALSE);
    const JDIMENSION blocks = static_cast<JDIMENSION>(pw::CeilDiv(side, 8));
    jvirt_barray_ptr arrays[3];
    for (auto& a : arrays)
        a = c.mem->request_virt_barray(reinterpret_cast<j_common_ptr>(&c), JPOOL_IMAGE, TRUE, blocks, blocks, 1);
    jpeg_write_coefficients(&c, arrays);
    for (auto& a : arrays) {
        for (JDIMENSION y = 0; y < blocks; ++y) {
            JBLOCKROW row = c.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&c), a, y, 1, TRUE)[0];
            for (JDIMENSION x = 0; x < blocks; ++x) {
                const int64_t block = int64_t{y} * blocks + x;
                std::fill(row[x], row[x] + DCTSIZE2, JCOEF{0});
                row[x][0] = static_cast<JCOEF>(dc(block));
                for (int k = first; k < 64; ++k) row[x][Zigzag[k]] = static_cast<JCOEF>(ac(block, k));
            }
        }
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    const std::string picture(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return picture;
}

// The decoder reads a run of zeros, or a magnitude that repeats, from a fraction of a
// bit. A picture of 5792 x 5792 pixels whose blocks hold their last three or four
// coefficients alone, each 16384, with the DC value changing by 16384 from block to
// block, is 656 to 852 KB, and its decoding costs more than the bound's: it is not
// decoded, nor is a smaller one of 1 MB of data. Smaller ones, and a picture of usual
// coefficients, are.
TEST_F(PictureDecodingTest, JpegArithmeticCodedPictureIsPricedByItsBlocksAndItsData) {
    auto alternating = [](int64_t block) { return block % 2 * 16384; };
    auto high = [](int64_t, int) { return 16384; };
    // Coefficients shrinking with their frequency, of a sign and size that vary from
    // block to block.
    auto usualDc = [](int64_t block) { return static_cast<int>(block * 7919 % 401) - 200; };
    auto usual = [](int64_t block, int k) {
        return k > 20 ? 0 : static_cast<int>((block * 31 + k * 17) % 41 - 20) / (1 + k / 4);
    };
    const struct {
        const char* What;
        std::string Picture;
        bool Passed;
    } cases[] = {
        {"5792 x 5792, the last four coefficients", ArithmeticJpeg(5792, 60, alternating, high), false},
        {"the last three", ArithmeticJpeg(5792, 61, alternating, high), false},
        {"1700 x 1700, every coefficient", ArithmeticJpeg(1700, 1, alternating, high), false},
        {"1448 x 1448, the last three", ArithmeticJpeg(1448, 61, alternating, high), true},
        {"1024 x 1024, usual coefficients", ArithmeticJpeg(1024, 1, usualDc, usual), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const JpegCost cost = JpegDecodingCost(Write(c.Picture));
        EXPECT_TRUE(cost.Followed);
        EXPECT_EQ(JpegDecodingWork(cost) <= MostJpegBlocks, c.Passed)
            << c.Picture.size() << " bytes, " << cost.Blocks << " blocks, " << cost.ArithmeticBytes << " of data";
    }
    // The one of every coefficient is beyond by its data alone.
    const JpegCost data = JpegDecodingCost(Write(cases[2].Picture));
    EXPECT_LT(data.Blocks, MostJpegBlocks / 2);
}

// Where the walk cannot follow the picture as the decoder reads it, the picture is not
// passed: a file it cannot read, and a frame of two components of one identifier, of
// which the decoder's versions match a scan's selector with either.
TEST_F(PictureDecodingTest, JpegPictureTheWalkCannotFollowIsNotPassed) {
    std::string twoOfOne = pw::Jpeg(Frame(64, 64, {{1, 1}, {2, 2}}, true));
    EXPECT_TRUE(JpegDecodingCost(Write(twoOfOne)).Followed);
    twoOfOne[twoOfOne.find("\xFF\xC2") + 13] = '\x01';  // the second component's identifier
    EXPECT_FALSE(JpegDecodingCost(Write(twoOfOne)).Followed);
    EXPECT_FALSE(JpegDecodingCost(Path + ".missing").Followed);
    // A file that is no JPEG picture is followed: the decoder refuses it at once.
    EXPECT_TRUE(JpegDecodingCost(Write(pw::Png(64, 64, 8, 3))).Followed);
}

TEST_F(PictureDecodingTest, AnIconsFirstImageIsFoundWhenItIsAPngPicture) {
    const std::string png = pw::Png(300, 300, 8, 3);
    EXPECT_EQ(IconPngOffset(Write(pw::Icon(png))), 22);
    EXPECT_EQ(IconPngOffset(Write(pw::Icon(png, 2))), 22);  // a cursor
    std::string noImage = pw::Icon(png);
    noImage[4] = '\0';  // a directory of no image
    const std::string notPng[] = {
        pw::Icon(std::string(40, '\0')), pw::Icon(png, 3), png, pw::Icon(png).substr(0, 25), "", noImage};
    for (const std::string& bytes : notPng) EXPECT_EQ(IconPngOffset(Write(bytes)), -1) << bytes.size();
}

}  // namespace
