// What a picture's decoder keeps, from the picture file's header: a JPEG picture's
// coefficients when it comes in more than one scan, and the PNG image an icon file
// may hold.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PictureWriter.h"
#include "viewer/shell/PictureDecoding.h"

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
        EXPECT_EQ(JpegCoefficientBytes(Write(pw::Jpeg(c.Picture))), c.Bytes);
    }
}

// The frame is found as the decoder finds it: past other segments, stray bytes and
// fill bytes. A file that is no JPEG picture, or has no frame before its first scan,
// keeps nothing.
TEST_F(PictureDecodingTest, JpegFrameIsFoundAsTheDecoderFindsIt) {
    pw::JpegPicture p = Frame(64, 64, {{1, 1}}, true);
    const int64_t kept = 8 * 8 * 128;
    for (const std::string& before :
         {pw::JpegSegment(0xE0, std::string(60000, 'x')) + pw::JpegSegment(0xFE, "note"),
          std::string("\x12\x34\xFF\xFF", 4), std::string("\xFF\xD0", 2)}) {
        p.BeforeFrame = before;
        EXPECT_EQ(JpegCoefficientBytes(Write(pw::Jpeg(p))), kept) << before.size();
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
    for (const std::string& bytes : cases) EXPECT_EQ(JpegCoefficientBytes(Write(bytes)), 0) << bytes.size();
}

TEST_F(PictureDecodingTest, AnIconsFirstImageIsFoundWhenItIsAPngPicture) {
    const std::string png = pw::Png(300, 300, 8, 3);
    EXPECT_EQ(IconPngOffset(Write(pw::Icon(png))), 22);
    EXPECT_EQ(IconPngOffset(Write(pw::Icon(png, 2))), 22);  // a cursor
    const std::string notPng[] = {pw::Icon(std::string(40, '\0')), pw::Icon(png, 3), png,
                                  pw::Icon(png).substr(0, 25), ""};
    for (const std::string& bytes : notPng) EXPECT_EQ(IconPngOffset(Write(bytes)), -1) << bytes.size();
}

}  // namespace
