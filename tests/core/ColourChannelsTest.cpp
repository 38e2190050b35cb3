/*
 * Pins the colour helpers to known values, including the clamped ends of the 0 to 255 range.
 * SplitRgb returns its parts through three shared variables, which hold the latest call's result.
 */
#include <gtest/gtest.h>

#include "services/ColourChannels.h"

TEST(ColourChannels, ColourHelpers) {
    // Red is the lowest byte and the top byte is dropped, so 0xFF123456 splits into 0x56, 0x34 and
    // 0x12.
    SplitRgb(static_cast<Long>(0xFF123456));
    EXPECT_EQ(SplitRed, 0x56);
    EXPECT_EQ(SplitGreen, 0x34);
    EXPECT_EQ(SplitBlue, 0x12);
    EXPECT_EQ(InvertColour(0x123456), 0xEDCBA9);
    EXPECT_EQ(InvertColour(static_cast<Long>(0xFF000000)), 0xFFFFFF);
    EXPECT_EQ(GetColourComponent(0, 255, 0, 0), 76);
    EXPECT_EQ(GetColourComponent(1, 255, 0, 0), 85);
    EXPECT_EQ(GetColourComponent(2, 255, 0, 0), 255);
    EXPECT_EQ(GetColourComponent(3, 255, 0, 0), 57);
    EXPECT_EQ(GetColourComponent(4, 0x7F, 0x7F, 0x7F), 255);  // L 127: dark
    EXPECT_EQ(GetColourComponent(4, 0x80, 0x80, 0x80), 0);    // L 128: light
    EXPECT_EQ(GetColourComponent(1, 0, 0, 255), 255);         // 255.5 clamped
    EXPECT_EQ(GetColourComponent(2, 0, 255, 255), 0);         // below 0 clamped
    EXPECT_EQ(GetColourComponent(0, 50, 50, 50), 50);
    EXPECT_EQ(GetColourComponent(7, 1, 2, 3), 0);
}
