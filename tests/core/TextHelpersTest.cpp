/*
 * Checks replacing, padding, trimming, capitals, quoting and the decimal check by direct calls on
 * literal texts. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "services/TextHelpers.h"

TEST(TextHelpers, ReplaceAllNeverSearchesInsertedText) {
    // The search goes on behind the inserted "x%1"; looking at it again would find "%1" without
    // end.
    EXPECT_EQ(ReplaceAll("%1", "x%1", "a%1b"), "ax%1b");
    EXPECT_EQ(ReplaceAll("a", "aa", "aa"), "aaaa");
    EXPECT_EQ(ReplaceAll("ab", "", "aabbab"), "ab");
    EXPECT_EQ(ReplaceAll("", "x", "abc"), "abc");  // an empty find changes nothing
    EXPECT_EQ(ReplaceAll(", ", ",", "PA 1, 2, 3"), "PA 1,2,3");
}

TEST(TextHelpers, PaddingCutsFromTheSideItPadsOn) {
    EXPECT_EQ(PadString("12345", 3, '0', true), "345");
    EXPECT_EQ(PadString("7", 3, '0', true), "007");
    EXPECT_EQ(PadString("ab", 4, ' ', false), "ab  ");
    EXPECT_EQ(PadString("abcdef", 4, ' ', false), "abcd");
    EXPECT_EQ(PadString("abc", 0, ' ', true), "");
    // A negative width asks for hexadecimal digits, a positive one for decimal: 255 at -4 is FF,
    // filled up to 00FF. Numbers that are too long lose their leading digits.
    EXPECT_EQ(FormatPadded(Long{255}, -4, '0'), "00FF");
    EXPECT_EQ(FormatPadded(Long{123456789}, 8, '0'), "23456789");
    EXPECT_EQ(FormatPadded(Long{0xFFFFFF}, 8, '0'), "16777215");
    EXPECT_EQ(FormatPadded(Long{42}, 8, '0'), "00000042");
    EXPECT_EQ(FormatPadded(Long{-1}, -8, '0'), "FFFFFFFF");
    EXPECT_EQ(FormatPadded(Integer{-1}, -8, '0'), "0000FFFF");  // 16-bit two's complement
    EXPECT_EQ(FormatPadded(Integer{-5}, 4, ' '), "  -5");
    EXPECT_EQ(FormatPadded(Long{0x6110}, -4, '0'), "6110");
}

TEST(TextHelpers, TextShapes) {
    EXPECT_EQ(TrimCrLf("  \r\n\r\nabc\r\n\r\n  "), "abc");
    EXPECT_EQ(TrimCrLf("\r\n a \r\n"), " a ");  // blanks are trimmed once, before the pairs
    EXPECT_EQ(TrimCrLf("a\r\nb"), "a\r\nb");
    EXPECT_EQ(TrimCrLf("\n\rx"), "\n\rx");  // only CR LF pairs count
    EXPECT_EQ(TrimCrLf("\r\n"), "");
    // An apostrophe, a hyphen and a full stop start a new word just as a blank does.
    EXPECT_EQ(CapitalizeWords("ANNE O'NEIL-SMITH st.clair"), "Anne O'Neil-Smith St.Clair");
    // Accented letters are single bytes here: \xE0 is raised to \xC0, and \xC9 is a capital
    // already.
    EXPECT_EQ(CapitalizeWords("\xC9LODIE  \xE0 la"), "\xC9lodie  \xC0 La");
    EXPECT_EQ(CapitalizeWords(""), "");
    EXPECT_EQ(QuoteText("x", true), "\xABx\xBB");
    EXPECT_EQ(QuoteText("x", false), "\"x\"");
    EXPECT_EQ(SpaceOutLetters("abc"), "a b c");
    EXPECT_EQ(SpaceOutLetters(""), "");
    EXPECT_EQ(FormatYesNo(true), "YES");
    EXPECT_EQ(FormatYesNo(false), "NO");
}

TEST(TextHelpers, DecimalText) {
    // The empty text, a lone sign and a lone point pass too, so true does not promise a digit.
    for (const char* yes : {"", "-", ".", "-1.5", "0012", ".5", "5.", "-.5"})
        EXPECT_TRUE(IsDecimalText(yes)) << yes;
    for (const char* no : {"1-5", "1.2.3", "1e5", " 1", "--1", "+1", "1,5"}) EXPECT_FALSE(IsDecimalText(no)) << no;
}
