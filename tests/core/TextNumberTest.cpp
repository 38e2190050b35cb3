/*
 * Pins down how TextNumberValue takes a number from the start of a text. Reading stops at the
 * first character that does not fit, and a text with no number gives 0 instead of an error. The
 * second test covers the failure, a RunError for values too large for a double.
 */
#include <gtest/gtest.h>

#include "base/RunError.h"
#include "services/TextNumber.h"

TEST(TextNumber, ValuesOfTexts) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"12", 12},
        {"0.125", 0.125},
        {"2.0 3.0", 2.03},  // blanks inside are dropped
        {"1\t2\n3", 123},   // so are tabs and line feeds
        {" - 12 . 5 ", -12.5},
        {"1.5abc", 1.5},
        {"1.2.3", 1.2},  // one decimal point only
        {"+7", 7},
        {"-.5", -0.5},
        {"5.", 5},
        {"1E3", 1000},
        {"2.5e-1", 0.25},
        {"1D2", 100},
        {"1E", 1},  // an exponent letter without digits is not part of the number
        {"1E+", 1},
        {"3e1x", 30},
        {"&H1F", 31},
        {"&hff", 255},
        {"&O17", 15},
        {"&o78", 7},
        {"&H", 0},
        {"&X5", 0},
        {"1e-400", 0},
        {"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000001",
         0},
    };
    // The comparison allows for the last bits of rounding, as 2.03 has no exact binary form. The
    // quotes make blanks and the empty text visible in a failure message.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextNumberValue(c.text), c.value) << '"' << c.text << '"';
}

// Only the large end fails: 1e400 throws, while 1e-400 in the table above becomes 0. The last text
// overflows by its digits alone, without an exponent.
TEST(TextNumber, BeyondTheFloatRangeIsAnOverflow) {
    for (const char* text : {"1e400", "-1E999",
                             "99999999999999999999999999999999999999999999999999"
                             "9999999999999999999999999999999999999999999999999999999999"
                             "9999999999999999999999999999999999999999999999999999999999"
                             "9999999999999999999999999999999999999999999999999999999999"
                             "9999999999999999999999999999999999999999999999999999999999"
                             "9999999999999999999999999999999999999999999999999999999999"}) {
        try {
            TextNumberValue(text);
            // Reached only if nothing was thrown; without it a missing overflow would pass
            // unnoticed.
            ADD_FAILURE() << text;
        } catch (const RunError& e) {
            EXPECT_EQ(e.Number, ErrOverflow) << text;
        }
    }
}
