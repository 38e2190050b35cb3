#pragma once
// Language texts and version numbers.
//
// Every text the viewer shows comes from the current language's ".lng" file by a
// 16-bit text identifier. LoadLanguage reads the file into a table sorted by
// identifier; GetLangText returns one text with its parameters, singular/plural
// choices and references to other texts resolved.
//
// A language file is 8-bit text. Each line, trimmed of blanks, is one of:
//   four hexadecimal digits  starts a new entry with that identifier
//   \N (either case)         appends a line feed to the entry's text
//   empty, or ";..."         ignored
//   anything else            text, appended after a line feed unless the text is empty
// Inside a text, "%1" to "%4" stand for the parameters, "@1(one,many)" chooses
// by the number at the start of parameter 1 (the second form when it is above 1),
// and "@XXXX" (upper-case hexadecimal) inserts the text of entry XXXX.
#include <string>
#include <vector>

#include "model/PatternModel.h"

struct LangEntry {
    Integer Id = 0;
    std::string Text;
};

// The texts of the current language, entries 1 to LangEntryCount, in ascending
// order of Id (the order of FindInSortedTable, kind 0).
extern BoundedList<LangEntry> LangEntries;
extern Integer LangEntryCount;

// True when neither the chosen language file nor the English one exists; the
// message dialog then falls back to built-in English words.
extern Integer LanguageFileMissing;

// The program's own version, as FormatVersion shows it: 1.06.00.
constexpr Long ProgramVersionNumber = 10600;

// How deep references to other entries are followed. A reference beyond this
// depth, or one that leads back to an entry already being resolved, stays in the
// text as it stands.
constexpr int MaxLangReferenceDepth = 16;

// (Re)builds LangEntries from LanguageFolder/CurrentLanguage.lng (the extension in
// any letter case, as FillLanguageList finds it), falling back to
// English (CurrentLanguage then becomes "English"). Without any language file the
// table holds one empty entry 0 and every other lookup gives its "XXXX?" form.
void LoadLanguage();

// The text of entry id with its parameters filled in. Missing entries give the
// four upper-case hexadecimal digits of id followed by "?". With doubleAmpersands
// every "&" is doubled; otherwise "&&" becomes "&" and a single "&" (a menu
// mnemonic mark) is removed. padWithBlanks puts one blank before and after.
std::string GetLangText(Integer id, const std::string& p1 = "", const std::string& p2 = "",
                        const std::string& p3 = "", const std::string& p4 = "", bool doubleAmpersands = false,
                        bool padWithBlanks = false);

// Clears list and adds prefix + the base name of every "*.lng" file in
// LanguageFolder, in the order the file system lists them.
void FillLanguageList(std::vector<std::string>& list, const std::string& prefix);

// True when name can stand as a file's base name inside a folder: not empty, and
// no folder separator, no "..", no NUL. Language names become part of a path.
bool IsPlainBaseName(const std::string& name);

// A version number such as 10600 as its leading digits, point, two digits, point,
// two digits: 10600 gives 1.06.00, 100002 gives 10.00.02. A number of fewer than
// five digits shows its first digit, then repeats digits (1234 gives 1.23.34).
std::string FormatVersion(Long version);
