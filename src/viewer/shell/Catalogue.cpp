/*
 * Answers questions about the supported formats from one flat, sorted list of catalogue lines,
 * built from the format table on first use and then kept. A numeric code is split into group and
 * place: place 0 asks for the group's count, any other place is looked up and composed into text.
 * Each lookup scans the list from its start.
 */
#include "viewer/shell/Catalogue.h"

#include <algorithm>
#include <vector>

#include "readers/FormatTable.h"
#include "services/Language.h"

std::string CatalogueSeparator = " - ";

namespace {

struct CatalogueEntry {
    // Both pointers borrow from the rows of FormatFacts(), so those rows must stay in place as
    // long as the static list is used.
    const CatalogueLine* Line;
    const std::string* Extension;
};

// The catalogue lines of every format, in group order and within a group by place.
const std::vector<CatalogueEntry>& Entries() {
    static const std::vector<CatalogueEntry> entries = [] {
        std::vector<CatalogueEntry> all;
        for (const FormatRow& row : FormatFacts())
            for (const CatalogueLine& line : row.Catalogue) all.push_back({&line, &row.Ext});
        // Lines with equal group and place keep their format table order, and FindEntry returns
        // the first of them.
        std::stable_sort(all.begin(), all.end(), [](const CatalogueEntry& a, const CatalogueEntry& b) {
            return a.Line->Group != b.Line->Group ? a.Line->Group < b.Line->Group : a.Line->Place < b.Line->Place;
        });
        return all;
    }();
    return entries;
}

const CatalogueEntry* FindEntry(int16_t group, int16_t place) {
    for (const auto& e : Entries())
        if (e.Line->Group == group && e.Line->Place == place) return &e;
    return nullptr;
}

// Folds only A to Z, whatever the locale; other bytes pass unchanged.
std::string LowerAscii(std::string s) {
    for (auto& ch : s) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return s;
}

}  // namespace

int16_t SupportedFormatCount(int16_t group) {
    int16_t n = 0;
    for (const auto& e : Entries()) n += e.Line->Group == group;
    return n;
}

std::string FormatExtensionEntry(const std::string& extension, int16_t textId, const std::string& program,
                                 const std::string& range, const std::string& extra) {
    return "." + LowerAscii(extension) + CatalogueSeparator + GetLangText(textId, program, range, extra, "");
}

std::string DescribeSupportedFormat(int16_t code) {
    // Code 1203 gives group 12 and place 3; code 1200 gives place 0, which asks for the count.
    int16_t group = static_cast<int16_t>(code / 100);
    int16_t k = static_cast<int16_t>(code % 100);
    if (k == 0) return std::to_string(SupportedFormatCount(group));
    const CatalogueEntry* e = FindEntry(group, k);
    if (!e) return "";
    return FormatExtensionEntry(*e->Extension, static_cast<int16_t>(e->Line->TextId), e->Line->Program,
                                e->Line->Range, "");
}

bool CatalogueListsExtension(const std::string& extension) {
    for (const CatalogueEntry& e : Entries())
        if (extension == *e.Extension) return true;
    return false;
}
