/*
 * Converts numbers with range checks, matches Like patterns, and changes case or cuts text byte by
 * byte. The whole-number conversions first round or floor, then pass through CheckedRange, so that
 * the narrowing cast never sees a value that does not fit. Like walks the text and asks MatchOne
 * about one pattern element at a time, which hands bracket lists to MatchList. The text functions
 * reject a bad position or count before turning it into an unsigned index. No state is kept
 * between calls.
 */
#include "services/Conversions.h"

#include <cfloat>
#include <cmath>

#include "base/RunError.h"

namespace {

double CheckedRange(double v, double lo, double hi) {
    // NaN needs its own test because both comparisons are false for it.
    if (std::isnan(v) || v < lo || v > hi) RaiseError(ErrOverflow);
    return v;
}

// Matches one bracket list starting at pattern[p] == '['. On success sets
// `end` to the index after the closing ']' and returns whether c is accepted.
// Returns false with end = npos when the list is not closed.
bool MatchList(std::string_view pattern, size_t p, unsigned char c, size_t& end) {
    size_t q = p + 1;
    bool negate = false;
    if (q < pattern.size() && pattern[q] == '!') {
        negate = true;
        ++q;
    }
    // The search starts right after "[" or "[!", so a "]" always closes the list and cannot be a
    // member of it. An empty list "[]" therefore accepts no character, and "[!]" accepts any.
    size_t close = pattern.find(']', q);
    if (close == std::string_view::npos) {
        end = std::string_view::npos;
        return false;
    }
    bool found = pattern.substr(q, close - q).find(static_cast<char>(c)) != std::string_view::npos;
    end = close + 1;
    return negate ? !found : found;
}

// Whether the one pattern element at p accepts c; `next` receives the index of
// the following element.
bool MatchOne(std::string_view pattern, size_t p, unsigned char c, size_t& next) {
    char pc = pattern[p];
    if (pc == '?') {
        next = p + 1;
        return true;
    }
    if (pc == '#') {
        next = p + 1;
        return c >= '0' && c <= '9';
    }
    if (pc == '[') {
        size_t end;
        bool ok = MatchList(pattern, p, c, end);
        if (end != std::string_view::npos) {
            next = end;
            return ok;
        }
        // An unclosed "[" is an ordinary character.
    }
    next = p + 1;
    return static_cast<unsigned char>(pc) == c;
}

}  // namespace

double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    return std::nearbyint(v);  // the default rounding mode rounds halves to even
}

double Floor(double v) { return std::floor(v); }

// The range is checked after rounding: 32767.4 becomes 32767 and fits, while 32767.5 becomes 32768
// and raises the error.
Integer CInt(double v) { return static_cast<Integer>(CheckedRange(RoundHalfEven(v), INT16_MIN, INT16_MAX)); }

Long CLng(double v) { return static_cast<Long>(CheckedRange(RoundHalfEven(v), INT32_MIN, INT32_MAX)); }

Byte CByte(double v) { return static_cast<Byte>(CheckedRange(RoundHalfEven(v), 0, 255)); }

// Floors towards minus infinity instead of rounding, so -0.5 gives -1 where CInt gives 0.
Integer FloorToInteger(double v) {
    return static_cast<Integer>(CheckedRange(std::floor(v), INT16_MIN, INT16_MAX));
}

Long FloorToLong(double v) { return static_cast<Long>(CheckedRange(std::floor(v), INT32_MIN, INT32_MAX)); }

Single CSng(double v) {
    // Only finite values are checked; NaN and infinities pass on to the cast.
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) RaiseError(ErrOverflow);
    return static_cast<Single>(v);
}

bool Like(std::string_view text, std::string_view pattern) {
    size_t t = 0, p = 0;
    // Where to resume after the last "*": the pattern index after it and the
    // text index it currently stands for.
    size_t starP = std::string_view::npos, starT = 0;
    // On a mismatch the last "*" takes one more character and matching resumes behind it. For
    // "abcbd" and "a*bd", the star first stands for nothing and "b" matches, but "c" fails against
    // "d"; the star then grows to "bc" and the rest matches.
    while (t < text.size()) {
        // Tested before MatchOne, which would take "*" for an ordinary character.
        if (p < pattern.size() && pattern[p] == '*') {
            while (p < pattern.size() && pattern[p] == '*') ++p;
            starP = p;
            starT = t;
            continue;
        }
        size_t next;
        if (p < pattern.size() && MatchOne(pattern, p, static_cast<unsigned char>(text[t]), next)) {
            p = next;
            ++t;
            continue;
        }
        // With no star to widen, the first mismatch is final.
        if (starP == std::string_view::npos) return false;
        p = starP;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The text is used up here, so anything but stars left in the pattern means no match.
    return p == pattern.size();
}

unsigned char UpperChar(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // The accented letters lie 32 above their capitals, except 0xF7, the division sign, which has
    // no case. 0xDF, the sharp s, lies below the range and stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A: return 0x8A;  // s caron
        case 0x9C: return 0x8C;  // oe
        case 0x9E: return 0x8E;  // z caron
        case 0xFF: return 0x9F;  // y diaeresis
        default: return c;
    }
}

unsigned char LowerChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    // Mirrors UpperChar; 0xD7 is the multiplication sign and is left alone.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    switch (c) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return c;
    }
}

std::string UCase(std::string_view text) {
    std::string r(text);
    for (char& c : r) c = static_cast<char>(UpperChar(static_cast<unsigned char>(c)));
    return r;
}

std::string LCase(std::string_view text) {
    std::string r(text);
    for (char& c : r) c = static_cast<char>(LowerChar(static_cast<unsigned char>(c)));
    return r;
}

std::string Mid(std::string_view text, int64_t start, int64_t length) {
    if (start < 1) RaiseError(ErrInvalidCall);
    size_t from = static_cast<size_t>(start - 1);
    if (from >= text.size()) return {};
    // A negative length becomes npos, which substr takes as the rest of the text; a length that is
    // too large is cut to what is there.
    size_t n = length < 0 ? std::string_view::npos : static_cast<size_t>(length);
    return std::string(text.substr(from, n));
}

std::string Left(std::string_view text, int64_t n) {
    if (n < 0) RaiseError(ErrInvalidCall);
    return std::string(text.substr(0, static_cast<size_t>(n)));
}

std::string Right(std::string_view text, int64_t n) {
    if (n < 0) RaiseError(ErrInvalidCall);
    size_t k = static_cast<size_t>(n);
    // Must precede the subtraction below, which would wrap round for a count larger than the text.
    if (k >= text.size()) return std::string(text);
    return std::string(text.substr(text.size() - k));
}

int64_t InStr(std::string_view text, std::string_view find, int64_t start) {
    if (start < 1) RaiseError(ErrInvalidCall);
    size_t from = static_cast<size_t>(start - 1);
    // A start just past the end is still searched, so an empty find in "abc" from 4 gives 4, and
    // from 5 gives 0.
    if (from > text.size()) return 0;
    size_t at = text.find(find, from);
    return at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
}

std::string LTrim(std::string_view text) {
    size_t a = text.find_first_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(text.substr(a));
}

std::string RTrim(std::string_view text) {
    size_t b = text.find_last_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(text.substr(0, b + 1));
}

std::string Trim(std::string_view text) { return LTrim(RTrim(text)); }
