/*
 * Lists the files of a folder by name pattern and keeps the list in order as it grows.
 * FillListFromFolder filters the entries one by one with WildcardMatch and hands each match to
 * AddToSortedList, which finds its place with SortedListBefore.
 */
#include "services/FolderListing.h"

#include <algorithm>
#include <filesystem>

#include "services/Conversions.h"

namespace fs = std::filesystem;

namespace {

// File-name wildcards: "*" any run, "?" any one character, letter case ignored.
bool WildcardMatch(const std::string& name, const std::string& pattern) {
    // Handled apart because "*.*" would otherwise demand a dot in the name.
    if (pattern == "*.*" || pattern == "*") return true;
    const std::string n = UCase(name), p = UCase(pattern);
    size_t t = 0, q = 0, starQ = std::string::npos, starT = 0;
    while (t < n.size()) {
        if (q < p.size() && p[q] == '*') {
            starQ = ++q;
            starT = t;
        } else if (q < p.size() && (p[q] == '?' || p[q] == n[t])) {
            ++q;
            ++t;
        } else if (starQ != std::string::npos) {
            // Lets the last "*" swallow one more character and tries again from there.
            q = starQ;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (q < p.size() && p[q] == '*') ++q;
    return q == p.size();
}

}  // namespace

bool SortedListBefore(const std::string& a, const std::string& b) {
    const std::string la = LCase(a), lb = LCase(b);
    // Character codes decide only between names that differ in case alone, so "A" comes before "a"
    // and only identical names tie.
    if (la != lb) return la < lb;
    return a < b;
}

void AddToSortedList(std::vector<std::string>& list, const std::string& item) {
    // The binary search needs a list already in this order; an equal item goes in after those
    // present, so duplicates are kept.
    list.insert(std::upper_bound(list.begin(), list.end(), item, SortedListBefore), item);
}

void FillListFromFolder(std::vector<std::string>& list, const std::string& folder, const std::string& pattern,
                        Integer flags, const std::string& prefix) {
    if (flags & FillListClear) list.clear();
    if (folder.empty()) return;
    std::error_code ec;
    // With the error code, a folder that cannot be opened adds nothing instead of throwing, and an
    // error midway ends the loop with the names found so far kept.
    fs::directory_iterator it(fs::path(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;  // hidden files, "." and ".."
        std::error_code sec;
        if (!it->is_regular_file(sec) || sec) continue;
        if (!WildcardMatch(name, pattern)) continue;
        AddToSortedList(list, prefix + name);
    }
}
