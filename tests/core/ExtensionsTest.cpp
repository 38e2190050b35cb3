/*
 * Checks the viewer's file name rules on plain strings; no file is made. One test decides which
 * names end in an accepted extension, another how an extension becomes a filter pattern, and the
 * last pins the exact order of the combined list, so adding or moving an extension means changing
 * the expected lists here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/shell/Extensions.h"

TEST(Extensions, NameMustEndInAViewableExtension) {
    // Case is ignored and the whole text after the last dot must match: "a.jef+" passes, "a.jef++"
    // and "a.pat.bak" do not. A dot is required, but nothing need stand before it, so ".pat"
    // passes and "pat" fails.
    const std::pair<const char*, bool> cases[] = {
        {"a.PAT", true},    {"a.pat", true},   {"a.Pat", true},      {"/home/me/x.y.z/kits.v2/Rose.Chart", true},
        {".pat", true},     {"pat", false},    {"a.pat.bak", false}, {"a.pat.", false},
        {"a.pat ", false},  {"a.jef+", true},  {"a.jef", true},      {"a.10o", true},
        {"a.BORDER", true}, {"a.motif", true}, {"a.txt", true},      {"a.phd", true},
        {"a.mqr", true},  // the quilting list
        {"a.uxs", true},    {"a.jpg", false},  {"a.zip", false},     {"a.xsu", false},
        {"a.jef++", false}, {"apat", false},   {"[a].pes", true},    {"", false},
    };
    for (const auto& [name, viewable] : cases)
        EXPECT_EQ(IsSupportedFileName(name, ViewableFilesList), viewable) << name;
}

TEST(Extensions, OtherListCodesHoldNothing) { EXPECT_FALSE(IsSupportedFileName("a.pat", 115)); }

TEST(Extensions, PatternIsLowerCaseFilterEntry) {
    // The extension is put in lower case after "*."; passing true also appends a semicolon.
    EXPECT_EQ(MakeExtensionPattern("JEF+", false), "*.jef+");
    EXPECT_EQ(MakeExtensionPattern("CHART", true), "*.chart;");
}

// The first list, then the second without its "PAT", each in its own order.
TEST(Extensions, ViewableExtensionsKeepTheOrderOfTheirLists) {
    std::vector<std::string> expected = {"UXS",   "PAT", "BPT", "PVF", "XSD", "PLB", "BDR", "STF", "CXS",
                                         "SCC",   "XSM", "XSP", "CRX", "MCX", "ACX", "MLX", "SPF", "CHART",
                                         "MOTIF", "DST", "EXP", "PES", "KSM", "PCS", "10O", "JEF", "SEW",
                                         "JEF+",  "STX", "VP3", "XXX", "PCD", "PCQ", "PCM", "PLT", "BORDER",
                                         "PT7",   "JGG", "SMM", "PT6", "THR", "DXF", "KRZ", "PTN", "EMD",
                                         "SHV",   "PT5", "PSF", "RXT", "PHD"};
    const std::vector<std::string> second = {"HQF", "CQP", "CMD", "TXT", "IQP", "QLI", "SSD", "MQR"};
    ASSERT_EQ(expected.size(), 50u);
    // 50 entries and then 8 make 58, compared place by place.
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(ViewableExtensions(), expected);
}
