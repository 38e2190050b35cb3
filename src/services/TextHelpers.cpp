/*
 * Replaces, pads, trims and reshapes single-byte texts, returning new strings and leaving the
 * input alone. The FormatPadded overloads turn a number into decimal or hexadecimal digits and
 * leave width and cutting to PadString, so their results follow its rules.
 */
#include "services/TextHelpers.h"

#include <cstdint>
#include <cstdio>

#include "base/RunError.h"
#include "services/Conversions.h"

namespace {

std::string HexText(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", v);
    return buf;
}

std::string PadLeftTo(const std::string& text, Integer width, int padChar) {
    return PadString(text, width, padChar, true);
}

}  // namespace

std::string ReplaceAll(std::string_view find, std::string_view replacement, std::string_view text) {
    if (find.empty()) return std::string(text);
    std::string out;
    size_t from = 0;
    // Text between matches is copied from the source, and from always stands just after the last
    // match, so replacing "a" with "aa" ends.
    for (size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
        out.append(text, from, at - from);
        out.append(replacement);
        from = at + find.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string PadString(std::string_view text, Integer width, int padChar, bool padLeft) {
    if (width < 0) RaiseError(ErrInvalidCall);
    const size_t w = static_cast<size_t>(width);
    // A full width of padding is added whatever the text's length, then the cut does the rest: "7"
    // at width 3 with "0" becomes "0007" and then "007", while "12345" becomes "345".
    const std::string pad(w, static_cast<char>(padChar));
    if (padLeft) return Right(pad + std::string(text), width);
    return Left(std::string(text) + pad, width);
}

std::string FormatPadded(Long value, Integer width, int padChar) {
    // The sign counts as an ordinary character: -5 at width 4 with "0" gives "00-5".
    if (width >= 0) return PadLeftTo(std::to_string(value), width, padChar);
    return PadLeftTo(HexText(static_cast<uint32_t>(value)), static_cast<Integer>(-width), padChar);
}

std::string FormatPadded(Integer value, Integer width, int padChar) {
    if (width >= 0) return PadLeftTo(std::to_string(value), width, padChar);
    // Going through 16 bits keeps -1 at "FFFF"; widening it directly to 32 bits would give
    // "FFFFFFFF".
    return PadLeftTo(HexText(static_cast<uint16_t>(value)), static_cast<Integer>(-width), padChar);
}

std::string TrimCrLf(std::string_view text) {
    std::string s = Trim(text);
    // At the end of the text compare sees an empty piece, which differs from CR LF, so the forward
    // loop stops there.
    size_t a = 0;
    while (s.compare(a, 2, CrLf) == 0) a += 2;
    // The end scan may not cross a: for a text of CR LF pairs only, a already equals the size and
    // the result is empty. Blanks uncovered by removing the pairs stay.
    size_t b = s.size();
    while (b >= a + 2 && s.compare(b - 2, 2, CrLf) == 0) b -= 2;
    return s.substr(a, b - a);
}

std::string CapitalizeWords(std::string_view text) {
    std::string s = LCase(text);
    for (size_t i = 0; i < s.size(); ++i) {
        const char before = i == 0 ? ' ' : s[i - 1];
        // The unsigned cast keeps character codes above 127 from turning negative before
        // UpperChar.
        if (i == 0 || before == ' ' || before == '-' || before == '.' || before == '\'')
            s[i] = static_cast<char>(UpperChar(static_cast<unsigned char>(s[i])));
    }
    return s;
}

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

// Accepts or rejects by position and character alone: "-1.5" passes, while "1-" and "1.2.3" fail
// at the second sign or point out of place.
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
