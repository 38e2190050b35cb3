#include <gtest/gtest.h>

#include <filesystem>

#include "readers/pictures/RunPicture.h"
#include "ScratchFolderTest.h"

namespace {

std::tm At(int h, int m, int s) {
    std::tm t{};
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    return t;
}

class RunPictureTest : public ScratchFolderTest {};

TEST_F(RunPictureTest, NamesThePictureAfterTheTimeOfDay) {
    EXPECT_EQ(PictureFileName("Smm?.bmp", At(14, 5, 9)), "Smm140509.bmp");
    EXPECT_EQ(PictureFileName("Pvf?.jpg", At(0, 0, 0)), "Pvf000000.jpg");
}

TEST_F(RunPictureTest, EveryPictureOfTheSameSecondGetsAFileOfItsOwn) {
    const std::tm t = At(23, 59, 58);
    const std::string first = TakePicturePathIn(Folder, "Smm?.bmp", t);
    const std::string second = TakePicturePathIn(Folder, "Smm?.bmp", t);
    const std::string third = TakePicturePathIn(Folder, "Smm?.bmp", t);
    EXPECT_EQ(first, PathOf("Smm235958.bmp"));
    EXPECT_EQ(second, PathOf("Smm235958-2.bmp"));
    EXPECT_EQ(third, PathOf("Smm235958-3.bmp"));
    for (const std::string& p : {first, second, third}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(p));
        EXPECT_EQ(std::filesystem::file_size(p), 0u);
    }
}

TEST_F(RunPictureTest, ALinkInTheWayIsNeverFollowed) {
    Write("target.bmp", "keep");
    std::filesystem::create_symlink(PathOf("target.bmp"), PathOf("Pvf101010.jpg"));
    const std::string path = TakePicturePathIn(Folder, "Pvf?.jpg", At(10, 10, 10));
    EXPECT_EQ(path, PathOf("Pvf101010-2.jpg"));
    EXPECT_EQ(std::filesystem::file_size(PathOf("target.bmp")), 4u);
}

TEST_F(RunPictureTest, AFolderThatCannotHoldPicturesRaisesAnError) {
    EXPECT_ANY_THROW(TakePicturePathIn(PathOf("missing"), "Smm?.bmp", At(1, 2, 3)));
}

}  // namespace
