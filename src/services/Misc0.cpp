/*
 * Builds padded numbers and cleaned-up text, takes paths apart, lists folders in sorted order,
 * counts names in the pattern's stitch tally and converts colours. Folder listing runs as a chain:
 * each regular file that is not hidden passes the wildcard test and is then inserted at its sorted
 * place, so the caller's list is ordered at every step. Three things outlive a call: the last path
 * tested for existence, the colour parts of the last split, and a hash index over the stitch
 * tally. That index is checked against the tally before each use and rebuilt when they disagree.
 */
#include "services/Misc0.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "platform/Host.h"
#include "platform/NumberedFiles.h"
#include "services/Conversions.h"
#include "base/RunError.h"

namespace fs = std::filesystem;

std::string LastCheckedPath;
Integer SplitRed = 0, SplitGreen = 0, SplitBlue = 0;

namespace {

std::string HexText(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", v);
    return buf;
}

std::string PadLeftTo(const std::string& text, Integer width, int padChar) {
    return PadString(text, width, padChar, true);
}

// The length test keeps the root folder "/" from becoming empty.
std::string WithoutOneTrailingSlash(std::string path) {
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string EnvText(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Tries HOME first, then the user database entry of the current user. The result is empty when
// neither names a folder, and GetSystemFolder tests for that.
std::string HomeFolder() {
    std::string home = EnvText("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// File-name wildcards: "*" any run, "?" any one character, letter case ignored.
bool WildcardMatch(const std::string& name, const std::string& pattern) {
    // "*.*" is taken as "everything", so it also accepts names without a dot, which the matching
    // loop below would reject.
    if (pattern == "*.*" || pattern == "*") return true;
    const std::string n = UCase(name), p = UCase(pattern);
    size_t t = 0, q = 0, starQ = std::string::npos, starT = 0;
    while (t < n.size()) {
        if (q < p.size() && p[q] == '*') {
            // Notes where the pattern goes on after this "*" and which character of the name it
            // stands before; the "*" covers nothing at first.
            starQ = ++q;
            starT = t;
        } else if (q < p.size() && (p[q] == '?' || p[q] == n[t])) {
            ++q;
            ++t;
        } else if (starQ != std::string::npos) {
            // On a mismatch the latest "*" takes one more character and matching resumes behind
            // it. With "aab" against "*ab" the first try fails at the second "a"; the "*" then
            // covers one "a" and "ab" fits. Earlier stars need no second try.
            q = starQ;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (q < p.size() && p[q] == '*') ++q;
    return q == p.size();
}

// Where each name of the stitch tally stands, so that counting stays linear for
// files with many names. Rebuilt whenever the tally was changed by other code.
struct TallyIndex {
    std::unordered_map<std::string, int64_t> Where;
    int64_t UBound = -1;
    const NameCount* Data = nullptr;
    std::string LastName;

    // Compares size, storage address and last name, so the check costs the same however long the
    // tally is. The order of the tests matters: the last entry is read only once the bounds are
    // known to agree.
    bool Matches(const BoundedList<NameCount>& tally) const {
        return UBound == tally.UBound() && Data == tally.Data() &&
               (UBound < 1 || tally[UBound].Name == LastName);
    }
    void Rebuild(const BoundedList<NameCount>& tally) {
        Where.clear();
        for (int64_t i = tally.UBound(); i >= 1; --i) Where[tally[i].Name] = i;  // first wins
        Remember(tally);
    }
    void Remember(const BoundedList<NameCount>& tally) {
        UBound = tally.UBound();
        Data = tally.Data();
        LastName = UBound >= 1 ? tally[UBound].Name : std::string();
    }
};

TallyIndex& Tally() {
    static TallyIndex index;
    return index;
}

}  // namespace

// ---- Text helpers ----------------------------------------------------------

std::string ReplaceAll(std::string_view find, std::string_view replacement, std::string_view text) {
    // An empty search text is found at every position without moving forward, so the loop below
    // would never end.
    if (find.empty()) return std::string(text);
    std::string out;
    size_t from = 0;
    // The search runs over the source text and not over the output, so a replacement that contains
    // the search text is not replaced again: "a" by "aa" in "a" gives "aa".
    for (size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
        out.append(text, from, at - from);
        out.append(replacement);
        from = at + find.size();
    }
    out.append(text.substr(from));
    return out;
}

// The width is exact, so longer text is cut. Left padding keeps the right end ("12345" at width 3
// gives "345"), right padding keeps the left end ("123"). A negative width raises ErrInvalidCall.
std::string PadString(std::string_view text, Integer width, int padChar, bool padLeft) {
    if (width < 0) RaiseError(ErrInvalidCall);
    const size_t w = static_cast<size_t>(width);
    const std::string pad(w, static_cast<char>(padChar));
    if (padLeft) return Right(pad + std::string(text), width);
    return Left(std::string(text) + pad, width);
}

// The sign of width picks the number base: zero or above gives decimal, below zero gives
// upper-case hexadecimal of -width characters. 255 at width -4 padded with "0" gives "00FF".
std::string FormatPadded(Long value, Integer width, int padChar) {
    if (width >= 0) return PadLeftTo(std::to_string(value), width, padChar);
    return PadLeftTo(HexText(static_cast<uint32_t>(value)), static_cast<Integer>(-width), padChar);
}

std::string FormatPadded(Integer value, Integer width, int padChar) {
    if (width >= 0) return PadLeftTo(std::to_string(value), width, padChar);
    // Going through 16 bits keeps a negative value to four digits: -1 becomes FFFF, not FFFFFFFF.
    return PadLeftTo(HexText(static_cast<uint16_t>(value)), static_cast<Integer>(-width), padChar);
}

std::string TrimCrLf(std::string_view text) {
    // Trim runs once, before the line breaks are removed, so blanks that stood between a line
    // break and the text stay.
    std::string s = Trim(text);
    size_t a = 0;
    while (s.compare(a, 2, CrLf) == 0) a += 2;
    size_t b = s.size();
    while (b >= a + 2 && s.compare(b - 2, 2, CrLf) == 0) b -= 2;
    return s.substr(a, b - a);
}

// Lowers everything first, then raises the first letter and each letter after a blank, hyphen,
// point or apostrophe: "DARK-blue o'clock" gives "Dark-Blue O'Clock".
std::string CapitalizeWords(std::string_view text) {
    std::string s = LCase(text);
    for (size_t i = 0; i < s.size(); ++i) {
        const char before = i == 0 ? ' ' : s[i - 1];
        if (i == 0 || before == ' ' || before == '-' || before == '.' || before == '\'')
            s[i] = static_cast<char>(UpperChar(static_cast<unsigned char>(s[i])));
    }
    return s;
}

// The guillemets are single bytes, in keeping with 8-bit text; they are not UTF-8 sequences.
std::string QuoteText(std::string_view text, bool guillemets) {
    if (guillemets) return "\xAB" + std::string(text) + "\xBB";
    return QuoteChar + std::string(text) + QuoteChar;
}

std::string SpaceOutLetters(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0) out += ' ';
        out += text[i];
    }
    return out;
}

std::string FormatYesNo(bool flag) { return flag ? "YES" : "NO"; }

// Tests characters only: digits, one point anywhere and a minus in first place. Empty text, "-"
// and "." therefore give true as well.
bool IsDecimalText(std::string_view text) {
    bool point = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') continue;
        if (c == '-' && i == 0) continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

// ---- Number helpers --------------------------------------------------------

bool IsWholeNumber(double value) { return value == std::floor(value); }

Long GetHighThreeBytes(Long value) {
    // The unsigned cast makes the shift fill with zeros, so a negative value gives a positive
    // result: -1 gives FFFFFF.
    return static_cast<Long>(static_cast<uint32_t>(value) >> 8);
}

std::string FormatRounded(Single value, Integer decimals) {
    if (decimals < 0 || decimals > 9) RaiseError(ErrInvalidCall);
    const double p = std::pow(10.0, decimals);
    const double v = static_cast<double>(value);  // exactly the single as stored
    // Rounds the magnitude and puts the sign back later, so halves move away from zero: -2.5 with
    // no decimals gives "-3". A Single of 0.35 is stored slightly below that value, so one decimal
    // gives "0.3".
    const double r = std::floor(std::fabs(v) * p + 0.5) / p;
    char buf[40];
    // The G format drops trailing zeros, so decimals is an upper limit: 1.5 with three decimals
    // stays "1.5".
    std::snprintf(buf, sizeof buf, "%.15G", r);
    std::string t = buf;
    if (!t.empty() && t[0] == '.') t = "0" + t;
    if (v < 0) t = "-" + t;
    return t;
}

// ---- Paths, files and folders ----------------------------------------------

std::string GetPathPart(Integer flags, std::string_view path) {
    std::string s(path);  // the short form is the path as it stands
    if (flags & (PathFileName | PathFolder)) {
        const size_t slash = s.rfind('/');
        if (flags & PathFileName) {
            if (slash != std::string::npos) s = s.substr(slash + 1);
        } else {
            if (slash == std::string::npos) RaiseError(ErrInvalidCall);
            s = s.substr(0, slash);
        }
    }
    if (flags & (PathNoExtension | PathExtension)) {
        const size_t dot = s.rfind('.');
        if (dot != std::string::npos) s = (flags & PathExtension) ? s.substr(dot + 1) : s.substr(0, dot);
    }
    return s;
}

std::string AddTrailingBackslash(std::string_view path) {
    std::string s(path);
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

bool FileExists(const std::string& path) {
    // Recorded before any test, so it holds the path even when the answer is false.
    LastCheckedPath = path;
    if (path.empty()) return false;
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec)) return false;
    // Opened and closed at once under a free number, so that no file in use is touched.
    try {
        const Integer no = FreeFile();
        OpenBinaryRead(no, path);
        CloseFile(no);
        return true;
    } catch (const RunError&) {
        return false;
    }
}

void CreateFolderQuietly(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    // Creates the last level only; a missing parent makes it fail, and the error is dropped, so
    // callers that need the folder must check for it.
    fs::create_directory(fs::path(path), ec);
}

std::string GetSystemFolder(Long csidl, bool /*shortPath*/) {
    std::string folder;
    if (csidl == FolderTemporary) {
        folder = EnvText("XDG_RUNTIME_DIR");
        if (folder.empty()) {
            std::error_code ec;
            fs::path tmp = fs::temp_directory_path(ec);
            if (ec) return {};
            folder = tmp.string();
        }
    } else if (csidl == FolderAppData) {
        folder = EnvText("XDG_CONFIG_HOME");
        if (folder.empty() || folder[0] != '/') {  // a relative value is invalid and ignored
            const std::string home = HomeFolder();
            if (home.empty()) return {};
            folder = AddTrailingBackslash(home) + ".config";
        }
    } else {
        // Any other folder number gives an empty text, as does a failed lookup above.
        return {};
    }
    return WithoutOneTrailingSlash(folder.substr(0, folder.find('\0')));
}

bool SortedListBefore(const std::string& a, const std::string& b) {
    const std::string la = LCase(a), lb = LCase(b);
    if (la != lb) return la < lb;
    // Names that differ only in letter case get a fixed order here, upper case first, so the
    // sorted place does not depend on the order of insertion.
    return a < b;
}

void AddToSortedList(std::vector<std::string>& list, const std::string& item) {
    // The list must already be in SortedListBefore order. Duplicates are kept, the new one after
    // its equals.
    list.insert(std::upper_bound(list.begin(), list.end(), item, SortedListBefore), item);
}

void FillListFromFolder(std::vector<std::string>& list, const std::string& folder,
                        const std::string& pattern, Integer flags, const std::string& prefix) {
    // Clearing comes before the folder test, so an empty folder name still leaves an empty list.
    // Without the flag, new names are merged into the existing, already sorted entries.
    if (flags & FillListClear) list.clear();
    if (folder.empty()) return;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;  // hidden files, "." and ".."
        // A separate error code lets one unreadable entry be skipped, while an error in ec ends
        // the whole listing.
        std::error_code sec;
        if (!it->is_regular_file(sec) || sec) continue;
        if (!WildcardMatch(name, pattern)) continue;
        AddToSortedList(list, prefix + name);
    }
}

// ---- Window helper ----------------------------------------------------------

void SetBusyCursor(bool busy) { Host().SetBusyCursor(busy); }

// ---- Pattern-model helper ---------------------------------------------------

void CountNamedItem(const std::string& name, bool suffixed) {
    BoundedList<NameCount>& tally = Pattern.StitchNameTally;
    TallyIndex& index = Tally();
    if (!index.Matches(tally)) index.Rebuild(tally);
    if (auto found = index.Where.find(name); found != index.Where.end()) {
        NameCount& entry = tally[found->second];
        entry.Count = CInt(static_cast<double>(entry.Count) + 1);
        return;
    }
    const int64_t last = tally.UBound() + 1;
    tally.RedimPreserve(last);
    tally[last].Count = 1;
    tally[last].Name = suffixed ? name + '\x01' : name;
    index.Where.emplace(tally[last].Name, last);
    // Growing the tally changes its bound and may move its storage. Without this the next call
    // would find a mismatch and rebuild the whole index after every new name.
    index.Remember(tally);
}

// ---- Colour helpers ---------------------------------------------------------

void SplitRgb(Long colour) {
    // Red sits in the lowest byte: 0x123456 splits into red 0x56, green 0x34 and blue 0x12. The
    // next call overwrites the three results.
    const uint32_t c = static_cast<uint32_t>(colour);
    SplitRed = static_cast<Integer>(c & 0xFF);
    SplitGreen = static_cast<Integer>((c >> 8) & 0xFF);
    SplitBlue = static_cast<Integer>((c >> 16) & 0xFF);
}

Long InvertColour(Long colour) { return 0xFFFFFF - (colour & 0xFFFFFF); }

// Kinds 0 to 2 are luma and the blue and red colour differences, centred on 128. Kind 3 is a grey
// value with other weights, and kind 4 turns that grey into two levels, dark to 255 and light to
// 0: a grey of 100 gives 255. Unknown kinds give 0.
Integer GetColourComponent(Integer kind, Integer r, Integer g, Integer b) {
    const double R = r, G = g, B = b;
    double v;
    switch (kind) {
        case 0: v = 0.299 * R + 0.587 * G + 0.114 * B; break;
        case 1: v = -0.168736 * R - 0.331264 * G + 0.5 * B + 128; break;
        case 2: v = 0.5 * R - 0.418688 * G - 0.081312 * B + 128; break;
        case 3:
        case 4: v = 0.707 * G + 0.222 * R + 0.071 * B; break;
        default: return 0;
    }
    double n = RoundHalfEven(v);
    if (kind == 4) n = n <= 127 ? 255 : 0;
    // Rounding can leave the byte range: pure blue in kind 1 gives 255.5, which rounds to 256 and
    // is held at 255.
    return static_cast<Integer>(std::clamp(n, 0.0, 255.0));
}
