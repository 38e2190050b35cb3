// Regrouping a design's points by colour through the scratch file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KQV_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KQV_ADDRESS_SANITIZER
#endif
#endif
#ifdef KQV_ADDRESS_SANITIZER
// The sanitizer's allocator takes the heap over from the C library's.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "ScratchFolderTest.h"
#include "platform/Host.h"
#include "readers/embroidery/ColourRegroup.h"

namespace {

using GroupByColour = ScratchFolderTest;

TEST_F(GroupByColour, KeepsTheOrderWithinEachColour) {
    Pattern.ColourCount = 3;
    const std::vector<StitchPoint> points = {{1, 1, 2, 0},  {2, 2, 1, 1}, {3, 3, 3, 0},
                                             {4, -4, 1, 0}, {5, 5, 2, 1}, {6, 6, 9, 0}};
    for (const StitchPoint& p : points) Pattern.StitchPoints.Append(Pattern.StitchPointCount, p);
    GroupPointsByColour(Pattern);
    const int order[] = {2, 4, 1, 5, 3, 6};
    for (int i = 0; i < 6; ++i) {
        const StitchPoint& got = Pattern.StitchPoints[i + 1];
        const StitchPoint& want = points[order[i] - 1];
        EXPECT_EQ(got.X, want.X) << i;
        EXPECT_EQ(got.Y, want.Y) << i;
        EXPECT_EQ(got.Colour, want.Colour) << i;
        EXPECT_EQ(got.Kind, want.Kind) << i;
    }
    EXPECT_TRUE(std::filesystem::exists(PathOf("GrpByCol.tmp")));
}

TEST_F(GroupByColour, KeepsEveryPointOfAColourThatFillsItsBufferMoreThanOnce) {
    // The buffers hold 512 Ki points together: one colour of 600,000 points fills its
    // buffer once and then some, and so do two colours in turn of 300,000 each.
    for (Integer colours : {1, 2}) {
        SCOPED_TRACE(colours);
        ResetPatternModel(Pattern);
        Pattern.ColourCount = colours;
        constexpr Long Count = 600000;
        // Each point tells its place in the list.
        auto point = [](Long i, Integer colours) {
            return StitchPoint{static_cast<Integer>(i & 0x7FFF), static_cast<Integer>(i >> 15),
                               static_cast<Byte>(1 + i % colours), static_cast<Byte>(i % 3 == 0)};
        };
        for (Long i = 0; i < Count; ++i) Pattern.StitchPoints.Append(Pattern.StitchPointCount, point(i, colours));
        GroupPointsByColour(Pattern);
        ASSERT_EQ(Pattern.StitchPointCount, Count);
        Long at = 1, wrong = 0;
        for (Integer c = 1; c <= colours; ++c) {
            for (Long i = c - 1; i < Count; i += colours) {
                const StitchPoint& got = Pattern.StitchPoints[at++];
                const StitchPoint want = point(i, colours);
                if (got.X != want.X || got.Y != want.Y || got.Colour != want.Colour || got.Kind != want.Kind) {
                    if (wrong++ == 0) ADD_FAILURE() << "point " << at - 1 << " is not point " << i + 1;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The bytes the heap holds for the program.
size_t HeapInUse() {
#ifdef KQV_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// A colour's buffer holds no more records than the colour has points: 255 colours of one
// point each wait with a record each, where the room the buffers share out (512 Ki
// records) would give each of them 2 Ki, some 3 MB in all.
TEST_F(GroupByColour, BuffersHoldNoMoreThanTheirColoursPoints) {
    ResetPatternModel(Pattern);
    Pattern.ColourCount = 255;
    for (Integer c = 1; c <= 255; ++c)
        Pattern.StitchPoints.Append(Pattern.StitchPointCount, StitchPoint{c, 0, static_cast<Byte>(c), 0});
    const size_t before = HeapInUse();
    size_t most = before;
    // The window takes its messages as each colour's buffer goes back, the others still held.
    Host().ProcessEvents = [&most] { most = std::max(most, HeapInUse()); };
    GroupPointsByColour(Pattern);
    ResetHostServices();
    ASSERT_EQ(Pattern.StitchPointCount, 255);
    EXPECT_LT(most - before, 256 * 1024);
}

}  // namespace
