#pragma once
// Text helpers shared by the whole program: the one-character texts, replacing,
// padding, trimming and shaping texts. Texts are single-byte (Windows-1252)
// strings; comparisons are exact (case-sensitive, by character code) unless a
// helper says otherwise.
#include <string>
#include <string_view>

#include "base/Types.h"

inline const std::string NulChar(1, '\0');
inline const std::string TabChar = "\t";
inline const std::string CrChar = "\r";
inline const std::string LfChar = "\n";
inline const std::string CrLf = "\r\n";
inline const std::string QuoteChar = "\"";

// Every occurrence of find replaced, scanning left to right; the search resumes
// after the inserted replacement, so inserted text is never searched again.
// An empty find leaves the text as it is.
std::string ReplaceAll(std::string_view find, std::string_view replacement, std::string_view text);

// padLeft: the rightmost width characters of (width padChars + text);
// otherwise the leftmost width characters of (text + width padChars).
// A negative width raises error 5.
std::string PadString(std::string_view text, Integer width, int padChar, bool padLeft);

// The decimal text of value (width >= 0) or its upper-case hexadecimal text
// (width < 0; two's complement, at most 4 digits for a 16-bit value and 8 for a
// 32-bit one), left-padded with padChar and cut to its rightmost |width| characters.
std::string FormatPadded(Long value, Integer width, int padChar);
std::string FormatPadded(Integer value, Integer width, int padChar);

// Blanks trimmed from both ends, then every CR LF pair at the start and every
// CR LF pair at the end removed.
std::string TrimCrLf(std::string_view text);

// Lower case, then the first character and every character after a blank,
// "-", "." or "'" in upper case.
std::string CapitalizeWords(std::string_view text);

// The text between guillemets (flag set) or between double quotes.
std::string QuoteText(std::string_view text, bool guillemets);

// The characters with one blank between each two.
std::string SpaceOutLetters(std::string_view text);

// "YES" or "NO".
std::string FormatYesNo(bool flag);

// Digits only, except one "." anywhere and "-" as the first character; the
// empty text, "-" and "." alone are decimal too.
bool IsDecimalText(std::string_view text);
