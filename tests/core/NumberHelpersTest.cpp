/*
 * Pins the edge results of small numeric helpers: bounds in either order, bit tests and rounding
 * to text.
 */
#include <gtest/gtest.h>

#include "services/NumberHelpers.h"

TEST(NumberHelpers, NumberHelpers) {
    EXPECT_TRUE(IsBetween(5, 10, 1));
    EXPECT_TRUE(IsBetween(1, 10, 1));
    EXPECT_FALSE(IsBetween(11, 1, 10));
    EXPECT_TRUE(IsBetween(1.11f, 1.0, 1.11f));
    EXPECT_EQ(ClampValue(7, 0, 3), 3);
    EXPECT_EQ(ClampValue(-2, 1, 9), 1);
    EXPECT_EQ(ClampValue(5, 9, 1), 9);  // min above max gives min
    EXPECT_EQ(MaxOf(Integer{3}, 7), 7);
    EXPECT_EQ(MinOf(-1.5, 2), -1.5);
    EXPECT_TRUE(HasAllBits(0x17, 0x5));
    EXPECT_FALSE(HasAllBits(0x13, 0x5));
    // The shift must bring in zeros: a signed shift of -1 by 8 bits would stay -1.
    EXPECT_EQ(GetHighThreeBytes(-1), 0xFFFFFF);
    EXPECT_EQ(GetHighThreeBytes(0x12345678), 0x123456);
}

TEST(NumberHelpers, FormatRoundedWorksOnTheStoredSingle) {
    struct Case {
        float v;
        int decimals;
        const char* text;
    };
    // 2.675f is stored as about 2.67499995 and so rounds down, while 2.345f lies just above its
    // half. Exact halves go away from zero, and trailing zeros are dropped.
    const Case cases[] = {{2.345f, 2, "2.35"},  {2.675f, 2, "2.67"},  {0.25f, 1, "0.3"}, {-0.25f, 1, "-0.3"},
                          {2.5f, 2, "2.5"},     {3.0f, 2, "3"},       {-0.01f, 1, "-0"}, {0.05f, 0, "0"},
                          {1234.5f, 0, "1235"}, {0.125f, 3, "0.125"}, {25.4f, 1, "25.4"}};
    for (const Case& c : cases) EXPECT_EQ(FormatRounded(c.v, c.decimals), c.text) << c.v;
}
