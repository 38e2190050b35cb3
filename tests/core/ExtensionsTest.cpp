#include <gtest/gtest.h>

#include <string>

#include "viewer/shell/Extensions.h"

TEST(Extensions, NameMustEndInAViewableExtension) {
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
    EXPECT_EQ(MakeExtensionPattern("JEF+", false), "*.jef+");
    EXPECT_EQ(MakeExtensionPattern("CHART", true), "*.chart;");
}
