/*
 * Holds the language entry table and its state, with helpers that test a file's base name and
 * format a version number.
 */
#include "services/c_Lang.h"

#include "services/Conversions.h"

BoundedList<LangEntry> LangEntries;
Integer LangEntryCount = 0;
Integer LanguageFileMissing = False;

bool IsPlainBaseName(const std::string& name) {
    if (name.empty()) return false;
    // The explicit length 3 keeps the NUL in the set of refused characters.
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    return name.find("..") == std::string::npos;
}

std::string FormatVersion(Long version) {
    // 10203 becomes "1.02.03".
    const std::string t = std::to_string(version);
    return Left(t, 1) + "." + Mid(t, 2, 2) + "." + Right(t, 2);
}
