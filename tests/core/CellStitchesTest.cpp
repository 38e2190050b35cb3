/*
 * Checks how a cell's four quarters are split into stitch shapes. SplitCellIntoStitches returns
 * the main shape and leaves the rest in the shared CellShapeList: the number of shapes at -1, the
 * mask of filled quarters at 0 and the further shapes from 1 on. The next call overwrites that
 * list, so it has to be read before then.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/CellStitches.h"

namespace {

GridCell Cell(Byte tl, Byte tr, Byte bl, Byte br, Byte flags = 0) {
    GridCell c;
    c.Quarter[0] = tl;
    c.Quarter[1] = tr;
    c.Quarter[2] = bl;
    c.Quarter[3] = br;
    c.QuarterFlags = flags;
    return c;
}

}  // namespace

TEST(CellStitches, ShapesCountsMasksAndFurtherShapes) {
    struct Case {
        GridCell cell;
        Integer main, count, mask;
        std::vector<Integer> further;
    };
    // The mask adds 1, 2, 4 and 8 for top-left, top-right, bottom-left and bottom-right, so
    // quarters 3, 0, 5, 3 give 1 + 4 + 8 = 13. The count is the main shape plus the further ones.
    // A leftover plain quarter q is listed as 8 + q and a flagged, filled one as 13 + q: flags 10
    // mark quarters 1 and 3, hence 14 and 16.
    const Case cases[] = {
        {Cell(0, 0, 0, 0), 0, 0, 0, {}},
        {Cell(3, 3, 3, 3), 1, 1, 15, {}},
        {Cell(0, 0, 0, 4), 11, 1, 8, {}},  // rule 2 with TL empty
        {Cell(0, 0, 4, 0), 10, 1, 4, {}},  // rule 3 with TR empty
        {Cell(3, 3, 3, 5), 2, 2, 15, {11}},
        {Cell(3, 3, 3, 0), 2, 1, 7, {}},
        {Cell(3, 3, 5, 3), 3, 2, 15, {10}},
        {Cell(3, 5, 3, 3), 4, 2, 15, {9}},
        {Cell(5, 3, 3, 3), 5, 2, 15, {8}},
        {Cell(3, 5, 5, 3), 6, 3, 15, {9, 10}},  // rule 6 before rule 7
        {Cell(3, 0, 5, 3), 6, 2, 13, {10}},
        {Cell(0, 5, 5, 3), 7, 2, 14, {11}},
        {Cell(3, 3, 5, 5), 8, 4, 15, {9, 10, 11}},  // no rule 1 to 7 fits
        {Cell(3, 0, 0, 5), 8, 2, 9, {11}},
        {Cell(0, 3, 0, 5), 9, 2, 10, {11}},
        {Cell(1, 2, 0, 3), 9, 3, 11, {8, 11}},
        {Cell(1, 0, 2, 3), 10, 3, 13, {8, 11}},
        {Cell(0, 1, 2, 3), 11, 3, 14, {9, 10}},
        {Cell(1, 2, 3, 0), 8, 3, 7, {9, 10}},
        {Cell(3, 3, 3, 3, 1), 12, 5, 15, {13, 9, 10, 11}},
        {Cell(3, 0, 3, 3, 2), 12, 4, 13, {8, 10, 11}},    // a flag on an empty quarter
        {Cell(3, 4, 5, 6, 0xF0), 8, 4, 15, {9, 10, 11}},  // high flag bits are not looked at
        {Cell(0, 7, 0, 7, 10), 12, 3, 10, {14, 16}},
    };
    for (const Case& c : cases) {
        const Integer main = SplitCellIntoStitches(c.cell);
        const auto& q = c.cell.Quarter;
        SCOPED_TRACE(::testing::Message() << int(q[0]) << "," << int(q[1]) << "," << int(q[2]) << "," << int(q[3])
                                          << " flags " << int(c.cell.QuarterFlags));
        EXPECT_EQ(main, c.main);
        EXPECT_EQ(CellShapeList[-1], c.count);
        EXPECT_EQ(CellShapeList[0], c.mask);
        for (int i = 1; i <= 4; ++i) {
            // Entries past the expected ones must read 0, so a surplus shape fails as well.
            Integer want = i <= static_cast<int>(c.further.size()) ? c.further[i - 1] : 0;
            EXPECT_EQ(CellShapeList[i], want) << "entry " << i;
        }
    }
}

TEST(CellStitches, EachCallStartsFromAnEmptyList) {
    // This cell leaves three further shapes behind, which the uniform cell after it must clear.
    SplitCellIntoStitches(Cell(3, 3, 5, 5));
    SplitCellIntoStitches(Cell(3, 3, 3, 3));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(CellShapeList[i], 0);
    EXPECT_EQ(GetQuarterMask(Cell(0, 1, 0, 1)), 10);
    // GetQuarterMask also stores its result in the list; the call before it had left 15 there.
    EXPECT_EQ(CellShapeList[0], 10);
}
