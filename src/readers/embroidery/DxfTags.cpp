#include "readers/embroidery/DxfTags.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>

#include "base/RunError.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/TextNumber.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A code in the usual form (blanks, digits with a minus sign before them, blanks) into
// code; false for any other text, which goes the long way.
bool PlainGroupCode(std::string_view line, Integer& code) {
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
    if (digits == 0 || i != n) return false;
    if (negative) v = -v;
    if (v < -32768 || v > 32767) return false;
    code = static_cast<Integer>(v);
    return true;
}

}  // namespace

void DxfObjects::ReadPiece() {
    // The least a piece holds; a longer object makes the pieces longer, so that an object
    // of any length is moved to the front of the text only a few times.
    constexpr int64_t LeastPiece = 64 * 1024;
    const size_t drop = static_cast<size_t>(Keep - Base);
    if (drop > 0) {
        Text.erase(0, drop);
        Base = Keep;
    }
    const int64_t piece = std::min(In.BytesLeft(), std::max(LeastPiece, static_cast<int64_t>(Text.size())));
    In.AppendText(Text, piece);
}

bool DxfObjects::NextLine(Span& line) {
    for (;;) {
        const size_t from = static_cast<size_t>(At - Base);
        const size_t left = Text.size() - from;
        const void* lf = std::memchr(Text.data() + from, '\n', left);
        if (lf != nullptr) {
            const size_t n = static_cast<size_t>(static_cast<const char*>(lf) - (Text.data() + from));
            line = Span{At, static_cast<uint32_t>(n)};
            At += static_cast<int64_t>(n) + 1;
            if (n > 0 && Text[from + n - 1] == '\r') --line.Size;
            return true;
        }
        if (In.BytesLeft() > 0) {
            ReadPiece();
            continue;
        }
        if (left == 0) return false;
        LastLine = TrimAtNul(Text.substr(from), true);
        LastLineAt = At;
        At += static_cast<int64_t>(left);
        line = Span{InLastLine, 0};
        return true;
    }
}

bool DxfObjects::ReadPair(Pair& p) {
    const int64_t codeAt = At;
    Span code;
    if (!NextLine(code)) return false;
    if (!PlainGroupCode(View(code), p.Code)) {
        // A code in another form, or none: a failure names where its line starts.
        In.DecodingAt(Origin + codeAt);
        p.Code = DxfGroupCode(View(code));
        In.DecodingDone();
    }
    Span value;
    if (!NextLine(value)) RaiseError(ErrInputPastEnd);
    p.At = value.At;
    p.Size = value.Size;
    return true;
}

int64_t DxfObjects::PlaceOf(const char* value) const {
    const std::less<const char*> before;
    const char* held = Text.data();
    if (!before(value, held) && !before(held + Text.size(), value)) return Origin + Base + (value - held);
    const char* last = LastLine.data();
    if (!before(value, last) && !before(last + LastLine.size(), value)) return Origin + LastLineAt;
    return 0;
}

Integer DxfGroupCode(std::string_view line) {
    Integer code = 0;
    if (PlainGroupCode(line, code)) return code;
    const std::string text = Trim(line);
    if (text.find_first_of("0123456789") == std::string::npos || !IsDecimalText(text)) RaiseError(ErrTypeMismatch);
    return CInt(TextNumberValue(text));
}

namespace {

// What convert makes of a value read from a text; a failure names the text.
template <typename Value, typename Convert>
auto NamingTheText(std::string_view text, Value value, Convert convert) {
    try {
        return convert(value);
    } catch (const RunError& e) {
        throw DxfValueError(e.Number, text.data());
    }
}

// The number value of a text the long way.
double SlowNumber(std::string_view text) {
    return NamingTheText(text, text, [](std::string_view t) { return TextNumberValue(t); });
}

}  // namespace

Integer DxfInteger(std::string_view text) {
    return NamingTheText(text, DxfNumber(text), [](double v) { return CInt(v); });
}

Long DxfLong(std::string_view text) {
    return NamingTheText(text, DxfNumber(text), [](double v) { return CLng(v); });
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
    return SlowNumber(text);
}
