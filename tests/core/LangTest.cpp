/*
 * Runs two helpers of the language service over small tables, one turning version numbers into
 * text and one accepting or refusing base names.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/c_Lang.h"

TEST(FormatVersion, ShowsDigitPointTwoDigitsPointTwoDigits) {
    const std::pair<Long, const char*> cases[] = {
        {10600, "1.06.00"}, {80308, "8.03.08"}, {123456, "1.23.56"}, {1234, "1.23.34"}, {ProgramVersionNumber, "1.06.00"}};
    for (const auto& [version, text] : cases) EXPECT_EQ(FormatVersion(version), text) << version;
}

TEST(PlainBaseName, RefusesWhatWouldLeaveTheFolder) {
    // The explicit length 4 keeps the zero byte inside the string.
    const std::pair<std::string, bool> cases[] = {
        {"English", true}, {"Português (Brasil)", true}, {"v1.2", true}, {"", false}, {"../English", false},
        {"a/b", false},    {"a\\b", false},              {"..", false},  {std::string("En\0x", 4), false}};
    for (const auto& [name, plain] : cases) EXPECT_EQ(IsPlainBaseName(name), plain) << name;
}
