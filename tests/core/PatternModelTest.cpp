/*
 * Exercises the global Pattern that the tests share: what ResetPatternModel clears or keeps, and
 * how its lists and grid react at their bounds. Since one test's leftovers reach the next, the
 * tests of reset, bounds and appending call ResetPatternModel themselves before the checks that
 * rely on it. Values are dirtied beforehand where a reset is checked, so that a fresh model cannot
 * pass by chance.
 */
#include <gtest/gtest.h>

#include "model/PatternModel.h"
#include "base/RunError.h"
#include "viewer/shell/ShellState.h"

TEST(PatternModel, ResetGivesWhiteFabricAndEmptyLists) {
    Pattern.BackstitchCount = 7;
    Pattern.Backstitches.RedimPreserve(7);
    Pattern.FabricCountX = 254;
    Pattern.Palette.Redim(3);
    ResetPatternModel(Pattern);
    const ColourEntry& fabric = Pattern.Palette[0];
    EXPECT_EQ(fabric.BrandCode[1], "DMC");
    EXPECT_EQ(fabric.Maker[1], "DMC");
    EXPECT_EQ(fabric.Rgb[1], 0xFFFFFF);
    EXPECT_EQ(fabric.Rgb[2], 0);
    EXPECT_EQ(fabric.ThreadKind, 1);
    EXPECT_EQ(fabric.MakerNumber, 1);
    // Strands counts from 1 and this array from 0, hence i - 1: entries 1 to 5 hold 2 strands, 6
    // and 7 hold 1.
    const int strands[7] = {2, 2, 2, 2, 2, 1, 1};
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(fabric.Strands[i], strands[i - 1]);
    EXPECT_EQ(Pattern.Palette.UBound(), 255);
    for (int i = 1; i <= 255; ++i) ASSERT_EQ(Pattern.Palette[i].Rgb[2], -1);
    EXPECT_EQ(Pattern.BackstitchCount, 0);
    EXPECT_EQ(Pattern.Backstitches.UBound(), 0);
    EXPECT_EQ(Pattern.FabricCountX, 13);
    EXPECT_EQ(Pattern.FabricCountY, 13);
    EXPECT_EQ(Pattern.Grid.UBoundX(), 0);
}

TEST(PatternModel, ResetKeepsLibraryStateAndFontInfoOnlyForFonts) {
    Pattern.LibraryFamily = FamilyPcStitchFont;
    Pattern.LibraryItems.Redim(2);
    Pattern.LibraryItems[2].Name = "second";
    Pattern.PicturePath = "/tmp/x.jpg";
    Pattern.UxsHeaderText = "hdr";
    Pattern.FontInfo1 = "a";
    Pattern.FontInfo2 = "b";
    Pattern.LibraryItemCount = 2;
    Pattern.ItemSelector = 3;
    ResetPatternModel(Pattern);
    EXPECT_EQ(Pattern.FontInfo1, "a");
    EXPECT_EQ(Pattern.FontInfo2, "b");
    EXPECT_EQ(Pattern.LibraryItems[2].Name, "second");
    EXPECT_EQ(Pattern.PicturePath, "/tmp/x.jpg");
    EXPECT_EQ(Pattern.UxsHeaderText, "hdr");
    // Only the count goes back to 0; the array behind it keeps its entries, so the count alone
    // tells how many items are listed.
    EXPECT_EQ(Pattern.LibraryItemCount, 0);
    EXPECT_EQ(Pattern.ItemSelector, 0);
    // Under a family other than the font one, the same reset does clear both texts.
    Pattern.LibraryFamily = FamilyPcStitchLibrary;
    ResetPatternModel(Pattern);
    EXPECT_EQ(Pattern.FontInfo1, "");
    EXPECT_EQ(Pattern.FontInfo2, "");
    Pattern.LibraryFamily = 0;
}

TEST(PatternModel, OutOfBoundsAccessRaisesError9) {
    ResetPatternModel(Pattern);
    // False both when nothing is thrown and when the error has another number.
    auto raises9 = [](auto&& f) {
        try {
            f();
        } catch (const RunError& e) {
            return e.Number == 9;
        }
        return false;
    };
    EXPECT_TRUE(raises9([] { Pattern.Palette[256].Symbol = 1; }));
    EXPECT_TRUE(raises9([] { Pattern.Palette[-1].Symbol = 1; }));
    EXPECT_TRUE(raises9([] { Pattern.Palette[1].Rgb[3] = 1; }));
    EXPECT_TRUE(raises9([] { Pattern.Grid(1, 0).QuarterFlags = 1; }));
    Pattern.Grid.Redim(3, 2);
    Pattern.Grid(3, 2).Quarter[0] = 5;
    EXPECT_EQ(Pattern.Grid(3, 2).Quarter[0], 5);
    EXPECT_TRUE(raises9([] { Pattern.Grid(4, 2).QuarterFlags = 1; }));
    EXPECT_TRUE(raises9([] { Pattern.Grid(3, 3).QuarterFlags = 1; }));
}

TEST(PatternModel, VirtualGridReadsEmptyWithoutStorage) {
    // 900 million cells: reads give an empty cell, writing access throws, and bounds still hold.
    Pattern.Grid.RedimVirtual(30000, 30000);
    const auto& g = Pattern.Grid;
    EXPECT_EQ(g.Get(30000, 30000).Quarter[0], 0);
    EXPECT_EQ(g.UBoundX(), 30000);
    EXPECT_THROW(Pattern.Grid(1, 1).QuarterFlags = 1, RunError);
    EXPECT_THROW(g.Get(30001, 1), RunError);
}

TEST(PatternModel, AppendGrowsAndCounts) {
    ResetPatternModel(Pattern);
    for (int i = 0; i < 1000; ++i) {
        KnotMark k;
        k.X = static_cast<Integer>(i);
        // Append raises the count passed to it and fills from index 1, so X = 999 lands at 1000.
        Pattern.Knots.Append(Pattern.KnotCount, k);
    }
    EXPECT_EQ(Pattern.KnotCount, 1000);
    EXPECT_EQ(Pattern.Knots[1000].X, 999);
    EXPECT_GE(Pattern.Knots.UBound(), 1000);
}
