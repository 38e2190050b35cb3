// The file types installed for the desktop (desktop/KorvalentaQV.xml) against the
// extensions the viewer takes: every viewable extension has exactly one glob of the
// viewer's own types, but for those the shared database types on its own (plain text,
// DXF drawings, Photo CD pictures), those that other programs' files commonly carry,
// which only the content may type, and PHD, which no reader serves; no glob names a
// file the viewer would refuse. Where other programs' text files share a design's
// extension, a text type of the package globs it too, below the design. The desktop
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

struct Glob {
    std::string Type;
    int Weight = 50;
    bool Own = false;    // an application type that begins with its comment
    bool Text = false;   // a sub-class of plain text
    bool Again = false;  // a type of the shared database, without a comment here
};

// The value of the attribute name="..." in element, or "" without one.
std::string Attribute(const std::string& element, const std::string& name) {
    const std::string open = " " + name + "=\"";
    const size_t start = element.find(open);
    if (start == std::string::npos) return "";
    const size_t end = element.find('"', start + open.size());
    return end == std::string::npos ? "" : element.substr(start + open.size(), end - start - open.size());
}

// Extension (as globbed, lower case) -> the globs that name it, with their types.
std::multimap<std::string, Glob> GlobbedExtensions(const std::string& package) {
    std::multimap<std::string, Glob> globs;
    const std::string typeOpen = "<mime-type type=\"", typeClose = "</mime-type>", globOpen = "<glob ";
    for (size_t t = package.find(typeOpen); t != std::string::npos; t = package.find(typeOpen, t)) {
        t += typeOpen.size();
        const size_t nameEnd = package.find("\">", t);
        const size_t bodyEnd = package.find(typeClose, nameEnd);
        if (nameEnd == std::string::npos || bodyEnd == std::string::npos) break;
        const std::string type = package.substr(t, nameEnd - t);
        const std::string body = package.substr(nameEnd + 2, bodyEnd - nameEnd - 2);
        const size_t first = body.find_first_not_of(" \t\r\n");
        const bool own = type.rfind("application/", 0) == 0 && first != std::string::npos &&
                         body.compare(first, 9, "<comment>") == 0;
        const bool text = body.find("<sub-class-of type=\"text/plain\"/>") != std::string::npos;
        const bool again = body.find("<comment>") == std::string::npos;
        for (size_t g = body.find(globOpen); g != std::string::npos; g = body.find(globOpen, g)) {
            const size_t elementEnd = body.find("/>", g);
            if (elementEnd == std::string::npos) break;
            const std::string element = body.substr(g, elementEnd - g);
            const std::string pattern = Attribute(element, "pattern");
            const std::string weight = Attribute(element, "weight");
            EXPECT_EQ(pattern.rfind("*.", 0), 0u) << "glob " << pattern << " of " << type;
            globs.emplace(pattern.substr(2),
                          Glob{type, weight.empty() ? 50 : std::stoi(weight), own, text, again});
            g = elementEnd;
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
    const std::set<std::string> notByName = {"txt", "dxf", "pcd", "cmd", "crx", "mlx", "scc", "phd"};
    std::map<std::string, int> ownGlobs, ownWeight;
    for (const auto& [ext, glob] : globs) {
        if (!glob.Own) continue;
        ++ownGlobs[ext];
        ownWeight[ext] = glob.Weight;
    }
    for (const std::string& ext : viewable) EXPECT_EQ(ownGlobs[ext], notByName.count(ext) ? 0 : 1) << "*." << ext;
    EXPECT_EQ(package.find("<mime-type type=\"text/plain\">"), std::string::npos)
        << "plain text is not the viewer's to type";
    std::set<std::string> textExtensions;
    for (const auto& [ext, glob] : globs) {
        EXPECT_TRUE(viewable.count(ext)) << "*." << ext << " of " << glob.Type << " is not viewable";
        EXPECT_EQ(ext, LCase(ext)) << "globs are written in lower case and match any case";
        EXPECT_TRUE(glob.Own || glob.Text || glob.Again) << glob.Type << " globs *." << ext << " for nobody";
        if (glob.Own) continue;
        if (glob.Again) {
            // The shared database's glob again, above the viewer's, which only makes the content count.
            EXPECT_GT(ownGlobs[ext], 0) << glob.Type << " globs *." << ext << ", which the viewer does not";
            if (ownGlobs[ext] > 0) {
                EXPECT_GT(glob.Weight, ownWeight[ext]) << glob.Type;
            }
            continue;
        }
        // Other programs' text files: a type below the design's glob, one for each extension.
        EXPECT_EQ(glob.Type.rfind("text/", 0), 0u) << glob.Type;
        EXPECT_GT(ownGlobs[ext], 0) << glob.Type << " globs *." << ext << ", which no design of ours has";
        if (ownGlobs[ext] > 0) {
            EXPECT_LT(glob.Weight, ownWeight[ext]) << glob.Type;
        }
        EXPECT_TRUE(textExtensions.insert(ext).second) << "*." << ext << " has two text types";
    }
    EXPECT_EQ(textExtensions, (std::set<std::string>{"exp", "plt"}));
}
