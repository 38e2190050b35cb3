#include <gtest/gtest.h>

#include "RaisedError.h"
#include "model/PatternModel.h"
#include "services/StitchNameTally.h"

TEST(StitchNameTally, CountNamedItemTalliesNamesAndSuffixedEntries) {
    ResetPatternModel();
    CountNamedItem("Half Cross", false);
    CountNamedItem("Half Cross", false);
    auto& tally = Pattern.StitchNameTally;
    ASSERT_EQ(tally.UBound(), 1);
    EXPECT_EQ(tally[1].Count, 2);
    CountNamedItem("Curve", true);
    CountNamedItem("Curve", true);
    ASSERT_EQ(tally.UBound(), 3);
    EXPECT_EQ(tally[2].Name, "Curve\x01");
    EXPECT_EQ(tally[3].Count, 1);
    CountNamedItem("Half Cross", true);  // a suffixed call still counts an existing name
    EXPECT_EQ(tally[1].Count, 3);
    EXPECT_EQ(tally.UBound(), 3);

    // A reset, or a list set by other code, is seen.
    ResetPatternModel();
    CountNamedItem("Half Cross", false);
    EXPECT_EQ(tally[1].Count, 1);
    tally.RedimPreserve(2);
    tally[2] = {5, "Bead"};
    CountNamedItem("Bead", false);
    EXPECT_EQ(tally[2].Count, 6);

    tally[2].Count = 32767;
    EXPECT_EQ(ErrorOf([] { CountNamedItem("Bead", false); }), 6);
}
