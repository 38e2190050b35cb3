/*
 * Checks the colour arithmetic behind the preview: shading by level, conversion from YCbCr, the
 * contrast colour, and the display colours worked out for a whole palette. The palette tests fill
 * the shared Pattern, set ThreeDLevel[0] where a 3D look is wanted, and then read what
 * ComputePaletteDisplayColours wrote into it.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "render/ColourMaths.h"
#include "viewer/shell/ShellState.h"

TEST(ColourMaths, ShadeLevelsOfWhiteBlackAndColours) {
    struct Case {
        Long colour;
        Integer level;
        Long expected;
    };
    // The greys at level 0 fit 48 + 0.71 times the brightness: black gives 48 (0x30), white 229
    // (0xE5) and 50 gives 83.5. The levels tried outside 0 to 4 give 0.
    const Case
        cases[] =
            {
                {0xFFFFFF, 0, 0xE5E5E5},   {0xFFFFFF, 1, 0xFFFFFF}, {0xFFFFFF, 2, 0xCCCCCC},
                {0xFFFFFF, 3, 0xFFFFFF},   {0xFFFFFF, 4, 0xA3A3A3}, {0x000000, 0, 0x303030},
                {0x000000, 1, 0x606060},   {0x000000, 2, 0x000000}, {0x000000, 3, 0x9C9C9C},
                {0x000000, 4, 0x000000},   {0x323232, 0, 0x545454},  // Y' = 83.5 goes to the even 84
                {0x0000FF, 1, 0x4243FF},                             // red keeps its chroma, luma 76 -> 143
                {0x7FFFFFFF, 0, 0xE5E5E5},                           // the top byte is ignored
                {0xFFFFFF, 5, 0},          {0xFFFFFF, 15, 0},       {0xFFFFFF, -1, 0},
            };
    for (const Case& c : cases)
        EXPECT_EQ(ShadeColour(c.colour, c.level), c.expected)
            << std::hex << c.colour << " level " << std::dec << c.level;
}

TEST(ColourMaths, YCbCrInverseFloorsAndClamps) {
    // Cr is one above the neutral 128, so red rises by 1.402 to 101.4 and green falls by about
    // 0.714 to 99.3; both are floored, and blue stays at 100.
    EXPECT_EQ(ConvertYCbCrToRgb(100, 128, 129), 101 + 256 * 99 + 65536 * 100);
    EXPECT_EQ(ConvertYCbCrToRgb(255, 128, 255), 0xFFFFFF & (255 + 256 * 164 + 65536 * 255));
    // Red and blue would fall below zero and are clamped, while green rises to about 135.5 and is
    // floored to 135.
    EXPECT_EQ(ConvertYCbCrToRgb(0, 0, 0), 0 + 256 * 135 + 0);
}

TEST(ColourMaths, ContrastColourSwitchesBetweenL127And128) {
    EXPECT_EQ(GetContrastColour(0x7F7F7F), 0xFFFFFF);
    EXPECT_EQ(GetContrastColour(0x808080), 0);
    EXPECT_EQ(GetContrastColour(0xFF808080), 0);
    EXPECT_EQ(GetContrastColour(0), 0xFFFFFF);
}

class DisplayColours : public RenderTest {};

TEST_F(DisplayColours, FlatLookCopiesTheThreadColoursAndBoxColours) {
    Pattern.ColourCount = 2;
    Pattern.Palette[1].Rgb[1] = 0x123456;
    Pattern.Palette[2].Rgb[1] = 0xFFFFFF;
    Pattern.Palette[3].Rgb[1] = 0x333333;  // beyond the count
    Pattern.BoxCount = 1;
    Pattern.ColourBoxes.Redim(1);
    Pattern.ColourBoxes[1].Rgb = 0x00FF00;
    ComputePaletteDisplayColours(Pattern);
    // Entry 0 is the fabric. In each entry slot 1 is the fill and slots 5 and 6 are the light and
    // dark edges, which stay 0 in the flat look.
    EXPECT_EQ(Pattern.Palette[0].DisplayColours[1], 0xFFFFFF);
    EXPECT_EQ(Pattern.Palette[1].DisplayColours[1], 0x123456);
    EXPECT_EQ(Pattern.Palette[1].DisplayColours[5], 0);
    EXPECT_EQ(Pattern.Palette[1].DisplayColours[6], 0);
    EXPECT_EQ(Pattern.Palette[3].DisplayColours[1], 0);
    EXPECT_EQ(Pattern.ColourBoxes[1].DisplayColour, 0x00FF00);
}

TEST_F(DisplayColours, ThreeDLevelsShadeThreadsButNeverTheFabric) {
    struct Case {
        Integer level;
        Long fill, light, dark;
    };
    // Level 2 keeps the fill of level 1 and swaps its two edge colours; level 3 keeps the dark
    // edge and swaps fill and light edge.
    const Case cases[] = {
        {1, 0xE5E5E5, 0xFFFFFF, 0xB7B7B7},
        {2, 0xE5E5E5, 0xB7B7B7, 0xFFFFFF},
        {3, 0xFFFFFF, 0xE5E5E5, 0xB7B7B7},
    };
    for (const Case& c : cases) {
        // Without a reset, display colours from the level before could still be in the palette and
        // hide a slot that was not written.
        ResetPatternModel(Pattern);
        Pattern.ColourCount = 1;
        Pattern.Palette[1].Rgb[1] = 0xFFFFFF;
        ThreeDLevel[0] = c.level;
        ComputePaletteDisplayColours(Pattern);
        const auto& slot = Pattern.Palette[1].DisplayColours;
        EXPECT_EQ(slot[1], c.fill) << c.level;
        EXPECT_EQ(slot[5], c.light) << c.level;
        EXPECT_EQ(slot[6], c.dark) << c.level;
        EXPECT_EQ(Pattern.Palette[0].DisplayColours[1], 0xFFFFFF) << c.level;
        EXPECT_EQ(Pattern.Palette[0].DisplayColours[5], 0) << c.level;
    }
}
