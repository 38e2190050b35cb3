#pragma once
// General helpers shared by the whole program: texts, numbers, paths, files,
// folder listing, the specialty-stitch tally and the basic colour helpers.
// Texts are single-byte (Windows-1252) strings; comparisons are exact
// (case-sensitive, by character code) unless a helper says otherwise.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/PatternModel.h"

// ---- Shared one-character texts ---------------------------------------------

inline const std::string NulChar(1, '\0');
inline const std::string TabChar = "\t";
inline const std::string CrChar = "\r";
inline const std::string LfChar = "\n";
inline const std::string CrLf = "\r\n";
inline const std::string QuoteChar = "\"";

// ---- Text helpers -----------------------------------------------------------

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

// ---- Number helpers ---------------------------------------------------------

template <class A, class B>
constexpr std::common_type_t<A, B> MaxOf(A a, B b) {
    return a > b ? a : b;
}
template <class A, class B>
constexpr std::common_type_t<A, B> MinOf(A a, B b) {
    return a < b ? a : b;
}
// True when value lies between a and b inclusive, the bounds in either order.
template <class V, class A, class B>
constexpr bool IsBetween(V value, A a, B b) {
    return MinOf(a, b) <= value && value <= MaxOf(a, b);
}
// MaxOf(min, MinOf(value, max)): min when min > max.
template <class V, class A, class B>
constexpr auto ClampValue(V value, A min, B max) {
    return MaxOf(min, MinOf(value, max));
}
template <class T>
void SwapValues(T& a, T& b) {
    std::swap(a, b);
}

constexpr bool HasAllBits(Long value, Long mask) { return (mask & value) == mask; }

// True when value equals its floor.
bool IsWholeNumber(double value);

// The upper three bytes of the 32 bits, as a number 0 to 16,777,215.
Long GetHighThreeBytes(Long value);

// value rounded half away from zero at the given decimal (worked on the value as
// stored in single precision), as the shortest decimal text with "." (2.345 with
// 2 decimals gives 2.35, 2.675 gives 2.67, 3 gives 3, -0.001 with 1 gives -0).
// decimals outside 0 to 9 raise error 5.
std::string FormatRounded(Single value, Integer decimals);

// ---- Paths, files and folders (paths join with "/") ------------------------

// Path-part flags, combinable.
enum : Integer {
    PathFileName = 1,       // the part after the last "/"
    PathFolder = 2,         // the part before the last "/" (error 5 without one)
    PathNoExtension = 4,    // cut before the last "."
    PathExtension = 8,      // the part after the last ".", without the point
    PathShortForm = 0x10    // the short form of the path: the path as it stands here
};
std::string GetPathPart(Integer flags, std::string_view path);

// path + "/" unless it already ends with "/" (the empty path gives "/").
std::string AddTrailingBackslash(std::string_view path);

// The path last given to FileExists.
extern std::string LastCheckedPath;

// Remembers path in LastCheckedPath; true when path is a file that can be
// opened for reading. Never fails.
bool FileExists(const std::string& path);

// Creates one folder level; every failure is ignored.
void CreateFolderQuietly(const std::string& path);

// Folder identifiers for GetSystemFolder.
enum : Long {
    FolderTemporary = -1,  // $XDG_RUNTIME_DIR, else the system temp folder
    FolderAppData = 26     // $XDG_CONFIG_HOME, else ~/.config
};
// The folder without a trailing "/"; the empty text when the system cannot give
// it or the identifier is unknown. shortPath changes nothing here.
std::string GetSystemFolder(Long csidl, bool shortPath);

// Order of the sorted work list: ascending without regard to letter case
// (Windows-1252), names equal but for case by character code.
bool SortedListBefore(const std::string& a, const std::string& b);
// Inserts item at its place in a list kept in that order.
void AddToSortedList(std::vector<std::string>& list, const std::string& item);

// Flag of FillListFromFolder: empty the list first.
enum : Integer { FillListClear = 1 };
// Adds prefix + name of every ordinary file of folder (no folders, no hidden
// files) whose name matches pattern ("*" and "?" wildcards, letter case
// ignored; "*.*" matches every name) to list, keeping the list sorted by
// SortedListBefore. An empty folder text adds nothing.
void FillListFromFolder(std::vector<std::string>& list, const std::string& folder,
                        const std::string& pattern, Integer flags, const std::string& prefix);

// ---- Window helper ----------------------------------------------------------

// The busy (hourglass) or the default mouse pointer.
void SetBusyCursor(bool busy);

// ---- Pattern-model helper ---------------------------------------------------

// Counts name in Pattern.StitchNameTally (entries 1 to its upper bound): an
// entry with that Name gets Count + 1; otherwise a new last entry with Count 1.
// suffixed adds character code 1 to the new entry's name, so it never matches again.
void CountNamedItem(const std::string& name, bool suffixed);

// ---- Colour helpers (colours are 32-bit, red in the low byte) ---------------

// Channels of the last SplitRgb: bytes 0, 1 and 2 of the colour.
extern Integer SplitRed, SplitGreen, SplitBlue;
void SplitRgb(Long colour);

// 0xFFFFFF minus the colour's low 24 bits.
Long InvertColour(Long colour);

// Component of the channels r, g, b, 0 to 255, rounded half to even: kind 0 Y,
// 1 Cb, 2 Cr (full-range YCbCr), 3 the contrast luminance L, 4 the contrast
// level (255 when L <= 127, else 0); any other kind gives 0.
Integer GetColourComponent(Integer kind, Integer r, Integer g, Integer b);
