#include <gtest/gtest.h>

#include <string>

#include "viewer/shell/MessageLines.h"

namespace {

// 180 twips a line: 33 lines fit into the 6000 twips of the dialog.
Long Lines180(Long n) { return n * 180; }

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += (i > 1 ? "\n" : "") + std::string("line ") + std::to_string(i);
    return text;
}

}  // namespace

TEST(MessageLines, BoundariesOfEveryLine) {
    MessageLineTable t;
    SplitMessageLines(t, "ab\n\ncd", Lines180);
    EXPECT_EQ(t.LineStarts, (std::vector<Long>{0, 0, 3, 4, 7}));
    EXPECT_EQ(t.LastIndex, 4);
    EXPECT_FALSE(t.ScrollBarShown);
    EXPECT_EQ(ShowMessageLines(t, Lines180), "ab\n\ncd");
    // Line 3 alone, and from line 2 on.
    EXPECT_EQ(ScrollMessageLines(t, 3, Lines180), "cd");
    EXPECT_EQ(ScrollMessageLines(t, 2, Lines180), "\ncd");

    SplitMessageLines(t, "", Lines180);
    EXPECT_EQ(ShowMessageLines(t, Lines180), "");
}

TEST(MessageLines, LongMessageScrollsByWholeLines) {
    MessageLineTable t;
    SplitMessageLines(t, NumberedLines(60), Lines180);
    EXPECT_TRUE(t.ScrollBarShown);
    EXPECT_EQ(t.ScrollMaximum, 28);  // lines 28 to 60 are the last 33 that fit
    EXPECT_EQ(ShowMessageLines(t, Lines180), NumberedLines(33));
    EXPECT_EQ(ScrollMessageLines(t, 0, Lines180), ScrollMessageLines(t, 1, Lines180));
    const std::string last = ScrollMessageLines(t, 28, Lines180);
    EXPECT_EQ(last.substr(0, 8), "line 28\n");
    EXPECT_EQ(last.substr(last.size() - 7), "line 60");
    // Past the range the last line still shows, alone.
    EXPECT_EQ(ScrollMessageLines(t, 500, Lines180), "line 60");
}

TEST(MessageLines, TextsBeyondSixteenBitsSplitWithoutOverflow) {
    // 70,000 lines of 9 characters: positions and counts pass 32767 and 65535.
    std::string text;
    for (int i = 0; i < 70000; ++i) text += i ? "\nxxxxxxxx" : "xxxxxxxx";
    MessageLineTable t;
    SplitMessageLines(t, text, Lines180);
    EXPECT_EQ(t.LastIndex, 70001);
    EXPECT_EQ(t.LineStarts.back(), static_cast<Long>(text.size() + 1));
    EXPECT_EQ(t.ScrollMaximum, 70000 - 33 + 1);
    const std::string shown = ScrollMessageLines(t, 69990, Lines180);
    EXPECT_EQ(shown.size(), 11u * 9u - 1u);
}
