#include "readers/embroidery/DxfTags.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "base/RunError.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/TextNumber.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view DxfLines::Next() {
    if (At >= End) RaiseError(ErrInputPastEnd);
    const size_t left = static_cast<size_t>(End - At);
    const void* lf = std::memchr(At, '\n', left);
    if (lf != nullptr) {
        const char* stop = static_cast<const char*>(lf);
        std::string_view line(At, static_cast<size_t>(stop - At));
        At = stop + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }
    Pieces.push_back(TrimAtNul(std::string(At, left), true));
    At = End;
    return Pieces.back();
}

Integer DxfGroupCode(std::string_view line) {
    // The usual form: blanks, digits (a minus sign before them), blanks.
    size_t i = 0;
    const size_t n = line.size();
    while (i < n && line[i] == ' ') ++i;
    const bool negative = i < n && line[i] == '-';
    if (negative) ++i;
    const size_t first = i;
    long v = 0;
    while (i < n && IsDigit(line[i]) && i - first < 6) v = v * 10 + (line[i++] - '0');
    const size_t digits = i - first;
    while (i < n && line[i] == ' ') ++i;
    if (digits > 0 && i == n) {
        if (negative) v = -v;
        if (v >= -32768 && v <= 32767) return static_cast<Integer>(v);
    }
    const std::string text = Trim(line);
    if (text.find_first_of("0123456789") == std::string::npos || !IsDecimalText(text)) RaiseError(ErrTypeMismatch);
    return CInt(TextNumberValue(text));
}

double DxfNumber(std::string_view text) {
    // A plain decimal (digits with a point and an exponent of E or e) that from_chars
    // reads whole and in range has the value TextNumberValue gives it; any other text
    // (a sign of +, blanks, the forms of other bases, "inf") goes the long way.
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (!digits.empty() && (IsDigit(digits[0]) || digits[0] == '.')) {
        double v = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (ec == std::errc() && end == digits.data() + digits.size() && std::isfinite(v))
            return negative ? -v : v;
    }
    return TextNumberValue(text);
}
