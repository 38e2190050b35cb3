#include "viewer/shell/Extensions.h"

#include <algorithm>

#include "readers/FormatTable.h"
#include "services/Conversions.h"

namespace {

// One viewable-files list: the extensions of the formats that stand in it, in the
// order of their places.
std::vector<std::string> ListOf(int ViewablePlaces::*place) {
    std::vector<const FormatRow*> listed;
    for (const FormatRow& row : FormatFacts())
        if (row.Viewable.*place > 0) listed.push_back(&row);
    std::stable_sort(listed.begin(), listed.end(), [place](const FormatRow* a, const FormatRow* b) {
        return a->Viewable.*place < b->Viewable.*place;
    });
    std::vector<std::string> extensions;
    for (const FormatRow* row : listed) extensions.push_back(row->Ext);
    return extensions;
}

// Chart, embroidery and picture formats, then the quilting formats; "PAT" stands in
// both. PHD is listed although no reader serves it: it opens as unreadable.
const std::vector<std::string>& FirstList() {
    static const std::vector<std::string> list = ListOf(&ViewablePlaces::First);
    return list;
}

const std::vector<std::string>& SecondList() {
    static const std::vector<std::string> list = ListOf(&ViewablePlaces::Second);
    return list;
}

bool MatchesAny(const std::string& lowered, const std::vector<std::string>& extensions) {
    for (const std::string& ext : extensions)
        if (Like(lowered, MakeExtensionPattern(ext, false))) return true;
    return false;
}

}  // namespace

bool IsSupportedFileName(const std::string& name, Integer listCode) {
    if (listCode != ViewableFilesList) return false;
    const std::string lowered = LCase(name);
    return MatchesAny(lowered, FirstList()) || MatchesAny(lowered, SecondList());
}

std::vector<std::string> ViewableExtensions() {
    std::vector<std::string> all;
    auto add = [&all](const std::string& ext) {
        for (const std::string& e : all)
            if (e == ext) return;
        all.push_back(ext);
    };
    for (const std::string& ext : FirstList()) add(ext);
    for (const std::string& ext : SecondList()) add(ext);
    return all;
}

std::string MakeExtensionPattern(const std::string& extension, bool withSeparator) {
    return "*." + LCase(extension) + (withSeparator ? ";" : "");
}
