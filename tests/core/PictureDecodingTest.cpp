// What a picture's decoder keeps and does, from the picture file's header: a JPEG
// picture's coefficients when it comes in more than one scan and the blocks its scans
// go through, and the PNG image an icon file may hold.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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

// An arithmetic-coded scan goes through each of its blocks at some eight times the cost
// of a Huffman-coded one: the DC scan and 30 empty refinement scans of 5792 x 5792
// pixels pass the bound, which the same picture coded by Huffman codes meets.
TEST_F(PictureDecodingTest, JpegArithmeticCodedScansCountTheirBlocksAtTheirCost) {
    const int64_t grey = 724LL * 724;
    pw::JpegPicture p = Frame(5792, 5792, {{1, 1}}, true);
    p.EmptyScans = 30;
    p.Refinement = 0x10;
    EXPECT_EQ(JpegDecodingCost(Write(pw::Jpeg(p))).Blocks, 32 * grey);
    p.Arithmetic = true;
    EXPECT_EQ(JpegDecodingCost(Write(pw::Jpeg(p))).Blocks, 31 * 8 * grey + grey);
    EXPECT_GT(31 * 8 * grey + grey, MostJpegBlocks);
    // A picture in one scan, SOF9: its blocks once at their cost and once put out.
    EXPECT_EQ(JpegDecodingCost(Write(pw::Jpeg(Frame(300, 200, std::vector<pw::Sampling>(3), false)))).Blocks,
              2 * 3 * 38 * 25);
    pw::JpegPicture sequential = Frame(300, 200, std::vector<pw::Sampling>(3), false);
    sequential.Arithmetic = true;
    EXPECT_EQ(JpegDecodingCost(Write(pw::Jpeg(sequential))).Blocks, 9 * 3 * 38 * 25);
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
