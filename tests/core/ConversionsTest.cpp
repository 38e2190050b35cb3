/*
 * Checks number conversions, the Like pattern matcher, 8-bit case mapping and the text functions,
 * mostly by comparing a call with the result wanted. Refused input goes through ErrorOf, whose
 * result is compared with an error number: 6 where a value does not fit its type, 5 where a text
 * position or length is out of bounds. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RaisedError.h"
#include "services/Conversions.h"
#include "base/RunError.h"

namespace {}  // namespace

TEST(Conversions, RoundingGoesHalfToEven) {
    struct Case {
        double in;
        long out;
    };
    // The halves 0.5 to 3.5 must give 0, 2, 2, 4; rounding half up would give 1, 2, 3, 4 and fail
    // at the first and third.
    const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},    {-0.5, 0},
                          {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}};
    for (const Case& c : cases) {
        EXPECT_EQ(CInt(c.in), c.out) << c.in;
        EXPECT_EQ(CLng(c.in), c.out) << c.in;
    }
    // The range applies to the rounded value: 32767.4 is above the largest Integer but rounds back
    // into range.
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CInt(-32768.5), -32768);  // the half goes to the even -32768, which fits
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.5), INT32_MIN);
    EXPECT_EQ(CByte(254.5), 254);
}

TEST(Conversions, ValuesThatDoNotFitRaiseOverflow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ErrorOf([] { CInt(32767.5); }), 6);  // rounds to 32768
    EXPECT_EQ(ErrorOf([] { CInt(-32769); }), 6);
    EXPECT_EQ(ErrorOf([] { CLng(2147483647.5); }), 6);
    EXPECT_EQ(ErrorOf([] { CLng(-2147483649.0); }), 6);
    // A NaN compares false with both limits, so a check for "below the least or above the
    // greatest" would let it through.
    EXPECT_EQ(ErrorOf([&] { CLng(nan); }), 6);
    EXPECT_EQ(ErrorOf([] { CLng(INFINITY); }), 6);
    // Rounds to -1; -0.5 would round to 0 and fit.
    EXPECT_EQ(ErrorOf([] { CByte(-0.6); }), 6);
    EXPECT_EQ(ErrorOf([] { CByte(255.5); }), 6);
    EXPECT_EQ(ErrorOf([] { FloorToInteger(32768.0); }), 6);
    EXPECT_EQ(ErrorOf([] { FloorToLong(-2147483648.5); }), 6);  // floor is below the range
    EXPECT_EQ(ErrorOf([] { CSng(1e39); }), 6);
    EXPECT_EQ(CSng(0.1), 0.1f);
}

TEST(Conversions, FloorTakesTheLargestWholeNumberNotAbove) {
    EXPECT_EQ(Floor(2.7), 2.0);
    EXPECT_EQ(Floor(-2.1), -3.0);
    EXPECT_EQ(Floor(-2.0), -2.0);
    // Dropping the fraction would give 0 here; the floor of a negative fraction lies one lower.
    EXPECT_EQ(FloorToInteger(-0.5), -1);
    EXPECT_EQ(FloorToLong(-2147483647.5), INT32_MIN);
}

TEST(Conversions, LikePatterns) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"", "", true},
        {"", "*", true},
        {"a", "", false},
        {"PCStitch 8 Pattern File", "PCStitch ? Pattern File", true},
        {"PCStitch 10 Pattern File", "PCStitch ? Pattern File", false},
        {"pcstitch 8 pattern file", "PCStitch ? Pattern File", false},  // case-sensitive
        {"1.33.016", "1.33.0[12]6", true},
        {"1.33.036", "1.33.0[12]6", false},
        {"1.33.005", "1.33.00[3458]", true},
        {"1.33.006", "1.33.00[3458]", false},
        {"E130", "E#*", true},
        {"E", "E#*", false},
        {"Ecru", "E#*", false},
        {"5210", "52##", true},
        {"521", "52##", false},
        {"ROBISON-ANTON RAYON", "ROBISON?ANTON*", true},
        {"1.500 2.250 3.000 4.125", "*.### *.### *.### *.###", true},
        {"1.500 2.250 3.000 4.1250", "*.### *.### *.### *.###", false},
        {"X1.500 Y-2.000", "X*.### Y*.###", true},
        {"abc-1",
         "??"
         "?-*",
         true},
        {"ab-1",
         "??"
         "?-*",
         false},
        {"x", "[!abc]", true},
        {"a", "[!abc]", false},
        {"*", "[*]", true},  // inside a list a star is itself
        {"a", "[*]", false},
        {"-", "[a-c]", true},  // "-" is an ordinary list character
        {"b", "[a-c]", false},
        {"[a", "[a", true},  // an unclosed "[" is itself
        {"http://x/y", "http://*", true},
        {"aaa", "*a*a*a*", true},
        {"aa", "*a*a*a*", false},
        {"mississippi", "m*iss*ppi", true},
        {"\xE9t\xE9", "?t?", true},  // 8-bit characters are single characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(Like(c.text, c.pattern), c.match) << '"' << c.text << "\" Like \"" << c.pattern << '"';
}

// No time is measured: a matcher that retries the splits of all its stars would practically never
// finish on 20,000 letters without a final b.
TEST(Conversions, LikeStaysFastOnLongTextsWithManyStars) {
    std::string text(20000, 'a');
    EXPECT_FALSE(Like(text, "*a*a*a*a*a*b"));
    EXPECT_TRUE(Like(text + "b", "*a*a*a*a*a*b"));
}

TEST(Conversions, EightBitCaseFollowsWindows1252) {
    // ASCII, Latin-1 letters, the four letters of the 0x80 row; the multiplication
    // and division signs, sharp s and micro stay.
    EXPECT_EQ(UCase("abz\xE0\xE9\xFE\x9A\x9C\x9E\xFF"), "ABZ\xC0\xC9\xDE\x8A\x8C\x8E\x9F");
    EXPECT_EQ(LCase("ABZ\xC0\xC9\xDE\x8A\x8C\x8E\x9F"), "abz\xE0\xE9\xFE\x9A\x9C\x9E\xFF");
    // The literal is split because a hex escape takes in the digits after it: "\xB51" would be one
    // escape.
    EXPECT_EQ(UCase("\xF7\xDF\xB5"
                    "1+["),
              "\xF7\xDF\xB5"
              "1+[");
    EXPECT_EQ(LCase("\xD7\xDF\xB5"
                    "1+["),
              "\xD7\xDF\xB5"
              "1+[");
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int c = 0; c < 256; ++c) {
        unsigned char u = UpperChar(static_cast<unsigned char>(c));
        if (u != c) {
            EXPECT_EQ(LowerChar(u), c) << c;  // upper and lower are inverse pairs
        }
    }
}

TEST(Conversions, TextFunctionsCountFromOneAndNeverRunOff) {
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid("abcdef", 4), "def");
    EXPECT_EQ(Mid("abcdef", 5, 10), "ef");
    EXPECT_EQ(Mid("abc", 4), "");
    // A start past the end gives an empty text, while a start of 0 raises error 5.
    EXPECT_EQ(Mid("abc", 99, 2), "");
    EXPECT_EQ(Left("abc", 5), "abc");
    EXPECT_EQ(Left("abc", 2), "ab");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(Right("abc", 9), "abc");
    EXPECT_EQ(InStr("a/b/c", "/"), 2);
    // The search starts at position 3, but the result still counts from the start of the text.
    EXPECT_EQ(InStr("a/b/c", "/", 3), 4);
    EXPECT_EQ(InStr("a/b/c", "x"), 0);
    EXPECT_EQ(InStr("abc", "c", 9), 0);
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");  // blanks only
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(ErrorOf([] { Mid("abc", 0); }), 5);
    EXPECT_EQ(ErrorOf([] { Left("abc", -1); }), 5);
}
