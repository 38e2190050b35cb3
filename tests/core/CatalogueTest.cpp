/*
 * Checks the texts and counts of the supported-format catalogue. An entry number is group times
 * 100 plus position: 1800 asks for the count of group 18, 1818 for its 18th entry, and 1822, past
 * its 21 entries, gives an empty text.
 */
#include <gtest/gtest.h>

#include "ShippedEnglish.h"
#include "services/Language.h"
#include "viewer/shell/Catalogue.h"

TEST(Catalogue, CountsAndEntries) {
    LangEntryCount = 0;  // no language loaded: texts show their placeholder
    EXPECT_EQ(DescribeSupportedFormat(900), "1");
    EXPECT_EQ(DescribeSupportedFormat(901), ".crx - 7501?");
    EXPECT_EQ(DescribeSupportedFormat(1800), "21");
    EXPECT_EQ(DescribeSupportedFormat(1818), ".dxf - 750E?");
    EXPECT_EQ(DescribeSupportedFormat(1822), "");
    EXPECT_EQ(DescribeSupportedFormat(1806), ".10o - 750C?");
    EXPECT_EQ(DescribeSupportedFormat(1809), ".jef+ - 750C?");
    EXPECT_EQ(DescribeSupportedFormat(2508), ".pat - 7510?");
    const int counts[25] = {8, 2, 2, 3, 3, 3, 4, 4, 1, 1, 1, 1, 8, 1, 3, 4, 3, 21, 1, 3, 5, 1, 1, 1, 9};
    for (int g = 1; g <= 25; ++g) EXPECT_EQ(SupportedFormatCount(static_cast<int16_t>(g)), counts[g - 1]) << g;
}

TEST(Catalogue, EntryFillsProgramAndRangeIntoItsText) {
    const ShippedEnglish english;
    std::string line = DescribeSupportedFormat(901);
    // Searching backwards from position 0 can match at the very start alone, so this checks the
    // prefix.
    EXPECT_EQ(line.rfind(".crx - ", 0), 0u) << line;
    EXPECT_NE(line.find("Melvanor"), std::string::npos) << line;
    EXPECT_NE(line.find("v1.09->1.11"), std::string::npos) << line;
}
