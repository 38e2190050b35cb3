// The computing half of the preview composition.
#include <gtest/gtest.h>

#include "model/PatternModel.h"
#include "viewer/shell/PreviewLayout.h"
#include "viewer/shell/ShellState.h"

namespace {

TEST(PreviewLayoutTest, ChartOfKnownSizeFitsTheSmallArea) {
    PreviewAreaWidth = 9600 - 90;
    PreviewAreaHeight = 7200 - 690;
    const Single cell = FitCellSize(100, 50, 0);
    // The area is 9510 by 6510 twips, so the width allows (9510 - 303) / 100 = 92.07 a cell and
    // the height (6510 - 543) / 50 = 119.34. The smaller of the two is the cell size with which
    // the chart fits both ways.
    const Single byWidth = (PreviewAreaWidth - 288 - 15) / 100.0f;
    const Single byHeight = (PreviewAreaHeight - 288 - 255) / 50.0f;
    EXPECT_FLOAT_EQ(cell, std::min(byWidth, byHeight));
    EXPECT_FLOAT_EQ(cell, 92.07f);  // the width decides
    const TwipSize size = ContentPreviewSize(100, 50, cell);
    EXPECT_EQ(size.Width, RoundTwips(100 * cell + 303));
    EXPECT_EQ(size.Height, RoundTwips(50 * cell + 303));
    EXPECT_EQ(size.Width, 9510);
    EXPECT_EQ(size.Height, 4906);  // 4906.4995 in single precision
}

TEST(PreviewLayoutTest, WholeScreenKeepsRoomForTheInformationLine) {
    PreviewAreaWidth = 100000;
    PreviewAreaHeight = 10000;
    // The width is far too large to decide here, so the height gives (10000 - 543) / 10 = 945.7
    // for the third arguments 0 and 1. With 2 another 195 twips are taken off, which leaves 926.2.
    EXPECT_FLOAT_EQ(FitCellSize(10, 10, 0), (10000.0f - 288 - 255) / 10);
    EXPECT_FLOAT_EQ(FitCellSize(10, 10, 1), (10000.0f - 288 - 255) / 10);
    EXPECT_FLOAT_EQ(FitCellSize(10, 10, 2), (10000.0f - 288 - 255 - 195) / 10);
}

TEST(PreviewLayoutTest, ErrorPanelIsTheAreaLessTheInformationLine) {
    PreviewAreaWidth = 9510.5f;
    PreviewAreaHeight = 6510;
    // The width is only rounded, while the height loses 240 twips: 6510 becomes 6270.
    const TwipSize size = ErrorPanelSize();
    EXPECT_EQ(size.Width, 9510);  // halves to even
    EXPECT_EQ(size.Height, 6270);
    EXPECT_EQ(RoundTwips(2.5f), 2);
    EXPECT_EQ(RoundTwips(3.5f), 4);
    EXPECT_EQ(RoundTwips(-1.5f), -2);
}

TEST(PreviewLayoutTest, WindowKeepsItsCentreAndStaysOnTheScreen) {
    struct Case {
        TwipRect Old;
        Long Width, Height;
        Long Left, Top;
    };
    const Case cases[] = {
        {{3000, 2000, 6000, 4000}, 4000, 3000, 4000, 2500},     // keeps the centre
        {{3000, 2000, 6001, 4001}, 4000, 3000, 4000, 2500},     // 4000.5 and 2500.5 round to even
        {{100, 100, 2000, 2000}, 6000, 6000, 0, 0},             // would start left of and above the screen
        {{16000, 12000, 4000, 4000}, 6000, 6000, 13200, 9600},  // would stick out right and below
        {{0, 0, 19200, 14400}, 19200, 14400, 0, 0},             // exactly the screen
    };
    for (const Case& c : cases) {
        // The old centre gives the new corner, which is then limited to the screen of 19200 by
        // 15600. In the fourth case the centre 18000, 14000 gives 15000, 11000, cut back to 19200
        // - 6000 = 13200 and 15600 - 6000 = 9600.
        const TwipRect r = PlaceWindow(c.Old, c.Width, c.Height, 19200, 15600);
        EXPECT_EQ(r.Left, c.Left) << c.Old.Left;
        EXPECT_EQ(r.Top, c.Top) << c.Old.Top;
        EXPECT_EQ(r.Width, c.Width);
        EXPECT_EQ(r.Height, c.Height);
    }
}

TEST(PreviewLayoutTest, OriginSpriteByFamily) {
    struct Case {
        Integer Family, Variant;
        int Sprite;
    };
    // Family 18 is listed with two variants because the variant decides there: 17 gives sprite 12
    // and 1 gives 13. Families that have no sprite expect 0, and so do negative ones.
    const Case cases[] = {
        {0, 0, 1},   {1, 0, 3},   {2, 0, 4},   {3, 0, 4},   {8, 0, 5},   {9, 0, 6},  {11, 0, 6},
        {13, 0, 7},  {19, 0, 7},  {14, 0, 8},  {15, 0, 9},  {17, 0, 9},  {20, 0, 9}, {18, 17, 12},
        {18, 1, 13}, {21, 0, 10}, {22, 0, 11}, {23, 0, 14}, {99, 0, 2},  {25, 0, 0}, {98, 0, 0},
        {4, 0, 0},   {12, 0, 0},  {16, 0, 0},  {24, 0, 0},  {-13, 0, 0}, {-1, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(OriginSprite(c.Family, c.Variant), c.Sprite) << c.Family;
}

TEST(PreviewLayoutTest, WhatThePreviewShows) {
    ResetPatternModel(Pattern);
    Pattern.PatternWidth = 10;
    Pattern.PatternHeight = 20;
    EXPECT_EQ(ChoosePreviewKind(true, false), PreviewKind::Drawing);
    EXPECT_EQ(ChoosePreviewKind(false, false), PreviewKind::ErrorPanel);

    // A model that passed the gate without a size never reaches the division.
    Pattern.PatternHeight = 0;
    EXPECT_EQ(ChoosePreviewKind(true, false), PreviewKind::ErrorPanel);

    // Picture mode: the picture when its file exists, otherwise the error panel.
    Pattern.PictureMode = 1;
    // The height is still 0 at this point, so picture mode does not depend on the chart's size.
    // The first argument must be true all the same.
    EXPECT_EQ(ChoosePreviewKind(true, true), PreviewKind::Picture);
    EXPECT_EQ(ChoosePreviewKind(true, false), PreviewKind::ErrorPanel);
    EXPECT_EQ(ChoosePreviewKind(false, true), PreviewKind::ErrorPanel);
    // Pattern is shared and a plain TEST has no fixture to restore it, so it is emptied again for
    // whatever runs next.
    ResetPatternModel(Pattern);
}

}  // namespace
