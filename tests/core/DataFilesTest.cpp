// The data files that the build puts beside the program (bin/Languages and bin/Floss),
// loaded with the program's own loaders.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "services/AppPaths.h"
#include "services/LangIds.h"
#include "services/Settings.h"
#include "services/c_Lang.h"

namespace {

std::string HexId(Integer id) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(static_cast<uint16_t>(id)));
    return digits;
}

// Points the run's folders at the build's bin folder for the test, and back afterwards.
class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        savedLanguageFolder_ = LanguageFolder;
        savedFlossFolder_ = FlossFolder;
        savedLanguage_ = CurrentLanguage;
        LanguageFolder = std::string(KQV_BIN_DIR) + "/Languages";
        FlossFolder = std::string(KQV_BIN_DIR) + "/Floss";
    }
    void TearDown() override {
        LanguageFolder = savedLanguageFolder_;
        FlossFolder = savedFlossFolder_;
        CurrentLanguage = savedLanguage_;
    }

private:
    std::string savedLanguageFolder_, savedFlossFolder_, savedLanguage_;
};

using EnglishTexts = ShippedData;

TEST_F(EnglishTexts, HoldsEveryTextTheProgramAsksFor) {
    CurrentLanguage = "English";
    LoadLanguage();
    ASSERT_EQ(LanguageFileMissing, False);
    for (Integer id : UsedLangIds)
        EXPECT_NE(GetLangText(id), HexId(id) + "?") << "no entry " << HexId(id) << " in English.lng";
}

TEST_F(EnglishTexts, NamesNoIdentifierTwice) {
    CurrentLanguage = "English";
    LoadLanguage();
    ASSERT_GT(LangEntryCount, 1);
    for (Integer k = 2; k <= LangEntryCount; ++k)
        EXPECT_LT(LangEntries(k - 1).Id, LangEntries(k).Id) << "entry " << HexId(LangEntries(k).Id);
}

TEST_F(EnglishTexts, ParametersAndChoicesGoWhereTheCallersPutThem) {
    CurrentLanguage = "English";
    LoadLanguage();
    struct Case {
        Integer id;
        std::string p1, p2, expected;
    };
    const Case cases[] = {
        {0x6103, " 1", "", "1 colour"},
        {0x6103, " 12", "", "12 colours"},
        {0x6102, " 120", " 80", "120 x 80 stitches"},
        {0x6001, "PCStitch\xAE", "", "PCStitch\xAE pattern"},
        {0x7501, "Melvanor", "v1.09->1.11", "Melvanor pattern (v1.09->1.11)"},
        {0x7603, "42", "", "Reading... 42%"},
        {0x6106, "3", "", "Note 3"},
        {0x7101, "", "", "Quit"},
        {0x0FFF, "", "", "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetLangText(c.id, c.p1, c.p2), c.expected) << HexId(c.id);

    // The update question spans several lines and keeps its empty lines.
    EXPECT_EQ(GetLangText(0x72FF, "1.06.00", "1.07.00", "notes", "\xABsetup.exe\xBB"),
              "This is version 1.06.00 of Korvalenta Vivaz Duru.\nVersion 1.07.00 is available.\n\nnotes\n\n"
              "Download and start the setup program \xABsetup.exe\xBB now?");
}

// Texts that the program asks for without parameters, or with parameters that are
// empty, must not show a parameter mark: an empty parameter leaves it in the text.
TEST_F(EnglishTexts, TextsAskedWithoutParametersHoldNoParameterMark) {
    CurrentLanguage = "English";
    LoadLanguage();
    for (Integer id : {0x60FF, 0x6110, 0x6116, 0x20FE, 0x20FF, 0x2005, 0x2006, 0x2007, 0x7301, 0x7324,
                       0x731D, 0x7326, 0x7337, 0x7343, 0x7346, 0x72FE, 0x7508, 0x750C, 0x7510})
        EXPECT_EQ(GetLangText(static_cast<Integer>(id)).find('%'), std::string::npos) << HexId(id);
}

}  // namespace
