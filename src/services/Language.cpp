#include "services/Language.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/RunError.h"
#include "platform/NumberedFiles.h"
#include "services/AppPaths.h"
#include "services/Conversions.h"
#include "services/reading/FieldReads.h"
#include "services/FolderListing.h"
#include "services/Paths.h"
#include "services/TextHelpers.h"
#include "services/Settings.h"
#include "services/TextNumber.h"
#include "services/ThreadTables.h"

BoundedList<LangEntry> LangEntries;
Integer LangEntryCount = 0;
Integer LanguageFileMissing = False;

namespace {

constexpr char kNul = '\0';

// References one lookup may insert in all; a file whose entries refer to each
// other many times over can then not blow a text up beyond reason.
constexpr int MaxLangReferences = 4096;

// Text identifiers are written as four hexadecimal digits.
std::string IdDigits(Integer id) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(static_cast<uint16_t>(id)));
    return buf;
}

bool IsHexDigit(char c, bool upperOnly) {
    if (c >= '0' && c <= '9') return true;
    if (c >= 'A' && c <= 'F') return true;
    return !upperOnly && c >= 'a' && c <= 'f';
}

// Four hexadecimal digits read as a signed 16-bit identifier (8000 to FFFF are negative).
Integer ParseId(const std::string& digits) {
    return static_cast<Integer>(static_cast<uint16_t>(std::stoul(digits, nullptr, 16)));
}

bool IsIdentifierLine(const std::string& line) {
    return line.size() == 4 && std::all_of(line.begin(), line.end(), [](char c) { return IsHexDigit(c, false); });
}

bool IsLineFeedLine(const std::string& line) { return line == "\\N" || line == "\\n"; }

// Collects the (identifier, text) pairs of a language file, line by line.
class LangParser {
public:
    void Feed(const std::string& rawLine) {
        std::string line = Trim(rawLine);
        if (IsIdentifierLine(line)) {
            Finish();
            Pending = LangEntry{ParseId(line), {}};
            HasPending = true;
        } else if (IsLineFeedLine(line)) {
            if (HasPending) Pending.Text += '\n';
        } else if (line.empty() || line[0] == ';') {
            // blank or comment
        } else if (HasPending) {
            if (!Pending.Text.empty()) Pending.Text += '\n';
            Pending.Text += line;
        }
    }
    std::vector<LangEntry> Take() {
        Finish();
        return std::move(Entries);
    }

private:
    void Finish() {
        if (HasPending) Entries.push_back(std::move(Pending));
        HasPending = false;
    }
    std::vector<LangEntry> Entries;
    LangEntry Pending;
    bool HasPending = false;
};

std::vector<LangEntry> ReadLanguageFile(const std::string& path) {
    LangParser parser;
    const Integer fileNo = FreeFile();
    OpenBinaryRead(fileNo, path);
    try {
        while (!AtEndOfFile(fileNo)) parser.Feed(ReadTextLineBinary(fileNo));
    } catch (...) {
        CloseFile(fileNo);
        throw;
    }
    CloseFile(fileNo);
    return parser.Take();
}

void StoreEntries(std::vector<LangEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LangEntry& a, const LangEntry& b) { return a.Id < b.Id; });
    LangEntries.Redim(static_cast<int64_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) LangEntries[static_cast<int64_t>(i + 1)] = std::move(entries[i]);
    LangEntryCount = static_cast<Integer>(entries.size());
}

// The file of CurrentLanguage: the one the language list shows under that name,
// whatever the letter case of its ".lng" extension (an exact ".lng" first).
std::string LanguagePath() {
    const std::string exact = LanguageFolder + "/" + CurrentLanguage + ".lng";
    if (FileExists(exact)) return exact;
    std::vector<std::string> files;
    FillListFromFolder(files, LanguageFolder, "*.lng", FillListClear, "");
    for (const std::string& name : files) {
        if (GetPathPart(PathNoExtension, name) == CurrentLanguage) return LanguageFolder + "/" + name;
    }
    return exact;
}

// ---- GetLangText -------------------------------------------------------------

// Ampersands of a finished text: doubled for controls that show them literally,
// or turned into their display form ("&&" one "&", a single "&" removed).
std::string ApplyAmpersands(const std::string& text, bool doubleAmpersands) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '&') {
            out += c;
        } else if (doubleAmpersands) {
            out += "&&";
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            out += '&';
            ++i;
        }
    }
    return out;
}

// The number at the start of a parameter decides between the two forms of a choice.
double LeadingNumber(const std::string& p) {
    try {
        return TextNumberValue(p);
    } catch (const RunError&) {
        return 0;  // beyond any number a text can sensibly hold
    }
}

// Resolves the choices "@i(first,second)" of parameter i in text.
void ResolveChoices(std::string& text, char digit, const std::string& p) {
    const std::string opener = std::string("@") + digit + "(";
    const bool plural = LeadingNumber(p) > 1;
    size_t from = 0;
    for (;;) {
        size_t start = text.find(opener, from);
        if (start == std::string::npos) return;
        size_t close = text.find(')', start);
        size_t comma = text.find(',', start);
        if (close == std::string::npos || comma == std::string::npos) return;
        if (comma > close) {
            // No "," before the first ")": not a choice; look further on.
            from = start + 1;
            continue;
        }
        const std::string construct = text.substr(start, close - start + 1);
        const size_t formStart = start + opener.size();
        const std::string form = plural ? text.substr(comma + 1, close - comma - 1)
                                        : text.substr(formStart, comma - formStart);
        text = ReplaceAll(construct, form, text);
        from = 0;  // the text is shorter now; every later construct is found again
    }
}

struct Resolver {
    bool DoubleAmpersands;
    std::vector<Integer> Chain;      // entries being resolved, outermost first
    int Budget = MaxLangReferences;  // references one lookup may still insert

    // Steps up to the ampersands for entry id; the result is the finished text.
    std::string Resolve(Integer id, const std::string* params) {
        Integer k = FindInSortedTable(0, id, 1, LangEntryCount);
        if (k == 0) return IdDigits(id) + "?";
        std::string text = LangEntries[k].Text;
        for (int i = 0; i < 4; ++i) {
            std::string p = Trim(params[i]);
            if (p.empty()) continue;
            std::replace(p.begin(), p.end(), '@', kNul);  // a parameter never starts a construct
            const char digit = static_cast<char>('1' + i);
            text = ReplaceAll(std::string("%") + digit, p, text);
            ResolveChoices(text, digit, p);
        }
        Chain.push_back(id);
        std::string out = ResolveReferences(text);
        Chain.pop_back();
        return out;
    }

    // Replaces every "@XXXX" by the finished text of entry XXXX. Inserted texts are
    // finished already and are not searched again; the literal parts get their
    // parameters' "@" back and their ampersands handled.
    std::string ResolveReferences(const std::string& text) {
        std::string out;
        std::string literal;
        auto flush = [&] {
            std::replace(literal.begin(), literal.end(), kNul, '@');
            out += ApplyAmpersands(literal, DoubleAmpersands);
            literal.clear();
        };
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '@' && IsReference(text, i)) {
                Integer ref = ParseId(text.substr(i + 1, 4));
                if (CanFollow(ref)) {
                    --Budget;
                    flush();
                    static const std::string none[4];
                    out += Resolve(ref, none);
                    i += 5;
                    continue;
                }
                literal.append(text, i, 5);  // left as it stands
                i += 5;
                continue;
            }
            literal += text[i++];
        }
        flush();
        return out;
    }

    static bool IsReference(const std::string& text, size_t at) {
        if (at + 5 > text.size()) return false;
        for (size_t j = at + 1; j < at + 5; ++j)
            if (!IsHexDigit(text[j], true)) return false;
        return true;
    }

    bool CanFollow(Integer ref) const {
        if (Budget <= 0 || static_cast<int>(Chain.size()) > MaxLangReferenceDepth) return false;
        return std::find(Chain.begin(), Chain.end(), ref) == Chain.end();
    }
};

}  // namespace

void LoadLanguage() {
    std::string path = LanguagePath();
    LanguageFileMissing = (IsPlainBaseName(CurrentLanguage) && FileExists(path)) ? False : True;
    if (LanguageFileMissing) {
        CurrentLanguage = "English";
        path = LanguagePath();
        LanguageFileMissing = FileExists(path) ? False : True;
    }
    if (LanguageFileMissing) {
        StoreEntries({LangEntry{0, {}}});
        return;
    }
    StoreEntries(ReadLanguageFile(path));
}

std::string GetLangText(Integer id, const std::string& p1, const std::string& p2, const std::string& p3,
                        const std::string& p4, bool doubleAmpersands, bool padWithBlanks) {
    const std::string params[4] = {p1, p2, p3, p4};
    Resolver resolver{doubleAmpersands, {}, MaxLangReferences};
    std::string text = resolver.Resolve(id, params);
    return padWithBlanks ? " " + text + " " : text;
}

void FillLanguageList(std::vector<std::string>& list, const std::string& prefix) {
    list.clear();
    std::vector<std::string> files;
    FillListFromFolder(files, LanguageFolder, "*.lng", 1, "");
    for (const std::string& name : files) list.push_back(prefix + GetPathPart(PathNoExtension, name));
}

bool IsPlainBaseName(const std::string& name) {
    if (name.empty()) return false;
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    return name.find("..") == std::string::npos;
}

std::string FormatVersion(Long version) {
    const std::string t = std::to_string(version);
    // Every digit before the last four leads, so that version 10 and later keep theirs.
    if (t.size() >= 5) return t.substr(0, t.size() - 4) + "." + t.substr(t.size() - 4, 2) + "." + Right(t, 2);
    return Left(t, 1) + "." + Mid(t, 2, 2) + "." + Right(t, 2);
}
