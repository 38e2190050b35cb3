/*
 * Checks that counting a name raises its entry or appends one, in the tally array held by the
 * global pattern, which other code may also resize and fill.
 */
#include <gtest/gtest.h>

#include "RaisedError.h"
#include "model/PatternModel.h"
#include "services/StitchNameTally.h"
#include "viewer/shell/ShellState.h"

TEST(StitchNameTally, CountNamedItemTalliesNamesAndSuffixedEntries) {
    ResetPatternModel(Pattern);
    CountNamedItem(Pattern, "Half Cross", false);
    CountNamedItem(Pattern, "Half Cross", false);
    auto& tally = Pattern.StitchNameTally;
    ASSERT_EQ(tally.UBound(), 1);
    EXPECT_EQ(tally[1].Count, 2);
    // Two suffixed calls append entries 2 and 3 instead of raising one count to 2.
    CountNamedItem(Pattern, "Curve", true);
    CountNamedItem(Pattern, "Curve", true);
    ASSERT_EQ(tally.UBound(), 3);
    EXPECT_EQ(tally[2].Name, "Curve\x01");
    EXPECT_EQ(tally[3].Count, 1);
    CountNamedItem(Pattern, "Half Cross", true);  // a suffixed call still counts an existing name
    EXPECT_EQ(tally[1].Count, 3);
    EXPECT_EQ(tally.UBound(), 3);

    // A reset, or a list set by other code, is seen.
    ResetPatternModel(Pattern);
    CountNamedItem(Pattern, "Half Cross", false);
    EXPECT_EQ(tally[1].Count, 1);
    tally.RedimPreserve(2);
    tally[2] = {5, "Bead"};
    CountNamedItem(Pattern, "Bead", false);
    EXPECT_EQ(tally[2].Count, 6);

    // 32767 is the 16-bit limit; one more raises error 6 instead of wrapping round.
    tally[2].Count = 32767;
    EXPECT_EQ(ErrorOf([] { CountNamedItem(Pattern, "Bead", false); }), 6);
}
