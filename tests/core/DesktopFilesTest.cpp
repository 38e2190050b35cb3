// The file types installed for the desktop (desktop/KorvalentaQV.xml) against the
// extensions the viewer takes: every viewable extension has exactly one glob, but for
// those the shared database types on its own (plain text, DXF drawings), and no glob
// names a file the viewer would refuse. The desktop entry lists the package's own
// types (the install test checks that), so it follows this list too.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "readers/FormatTable.h"
#include "services/Conversions.h"
#include "viewer/shell/Extensions.h"

namespace {

std::string ReadMimePackage() {
    std::ifstream in(std::string(KQV_SOURCE_DIR) + "/desktop/KorvalentaQV.xml", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Extension (as globbed, lower case) -> the types whose globs name it.
std::multimap<std::string, std::string> GlobbedExtensions(const std::string& package) {
    std::multimap<std::string, std::string> globs;
    const std::regex typeElement(R"re(<mime-type type="([^"]+)">([\s\S]*?)</mime-type>)re");
    const std::regex globElement(R"re(<glob pattern="([^"]*)")re");
    for (std::sregex_iterator t(package.begin(), package.end(), typeElement), end; t != end; ++t) {
        const std::string body = (*t)[2];
        for (std::sregex_iterator g(body.begin(), body.end(), globElement); g != end; ++g) {
            const std::string pattern = (*g)[1];
            EXPECT_EQ(pattern.rfind("*.", 0), 0u) << "glob " << pattern << " of " << (*t)[1];
            globs.emplace(pattern.substr(2), (*t)[1]);
        }
    }
    return globs;
}

}  // namespace

TEST(DesktopFiles, ViewableListHoldsTheExtensionOfEveryListedFormatOnce) {
    const auto extensions = ViewableExtensions();
    size_t listed = 0;
    for (const FormatRow& row : FormatFacts()) listed += row.Viewable.First > 0 || row.Viewable.Second > 0;
    EXPECT_EQ(extensions.size(), listed);
    EXPECT_EQ(std::set<std::string>(extensions.begin(), extensions.end()).size(), extensions.size());
    for (const std::string& ext : extensions) EXPECT_TRUE(IsSupportedFileName("a." + ext)) << ext;
}

TEST(DesktopFiles, MimePackageGlobsEveryViewableExtensionOnce) {
    const std::string package = ReadMimePackage();
    ASSERT_FALSE(package.empty());
    const auto globs = GlobbedExtensions(package);

    std::set<std::string> viewable;
    for (const std::string& ext : ViewableExtensions()) viewable.insert(LCase(ext));
    const std::set<std::string> sharedDatabaseTypes = {"txt", "dxf"};
    for (const std::string& ext : viewable)
        EXPECT_EQ(globs.count(ext), sharedDatabaseTypes.count(ext) ? 0u : 1u) << "*." << ext;
    EXPECT_EQ(package.find("text/plain"), std::string::npos) << "plain text is not the viewer's to type";
    for (const auto& [ext, type] : globs) {
        EXPECT_TRUE(viewable.count(ext)) << "*." << ext << " of " << type << " is not viewable";
        EXPECT_EQ(ext, LCase(ext)) << "globs are written in lower case and match any case";
    }
}
