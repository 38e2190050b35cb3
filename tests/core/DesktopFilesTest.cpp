// The file types installed for the desktop (desktop/KorvalentaQV.xml) against the
// extensions the viewer takes: every viewable extension has exactly one glob, but for
// those the shared database types on its own (plain text, DXF drawings, Photo CD
// pictures) and those that other programs' files commonly carry, which only the
// content may type; and no glob names a file the viewer would refuse. The desktop
// entry lists the package's own types (the install test checks that), so it follows
// this list too.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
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
    const std::string typeOpen = "<mime-type type=\"", typeClose = "</mime-type>", globOpen = "<glob pattern=\"";
    for (size_t t = package.find(typeOpen); t != std::string::npos; t = package.find(typeOpen, t)) {
        t += typeOpen.size();
        const size_t nameEnd = package.find("\">", t);
        const size_t bodyEnd = package.find(typeClose, nameEnd);
        if (nameEnd == std::string::npos || bodyEnd == std::string::npos) break;
        const std::string type = package.substr(t, nameEnd - t);
        const std::string body = package.substr(nameEnd + 2, bodyEnd - nameEnd - 2);
        for (size_t g = body.find(globOpen); g != std::string::npos; g = body.find(globOpen, g)) {
            g += globOpen.size();
            const size_t patternEnd = body.find('"', g);
            if (patternEnd == std::string::npos) break;
            const std::string pattern = body.substr(g, patternEnd - g);
            EXPECT_EQ(pattern.rfind("*.", 0), 0u) << "glob " << pattern << " of " << type;
            globs.emplace(pattern.substr(2), type);
        }
        t = bodyEnd;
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
    const std::set<std::string> notByName = {"txt", "dxf", "pcd", "cmd", "crx", "mlx", "scc", "exp", "pcm", "plt"};
    for (const std::string& ext : viewable)
        EXPECT_EQ(globs.count(ext), notByName.count(ext) ? 0u : 1u) << "*." << ext;
    EXPECT_EQ(package.find("text/plain"), std::string::npos) << "plain text is not the viewer's to type";
    for (const auto& [ext, type] : globs) {
        EXPECT_TRUE(viewable.count(ext)) << "*." << ext << " of " << type << " is not viewable";
        EXPECT_EQ(ext, LCase(ext)) << "globs are written in lower case and match any case";
    }
}
