/*
 * Converts text to a double in stages: blanks are dropped, a leading "&H" or "&O" sends the rest
 * to a radix reader, and other text goes to a decimal reader. The decimal reader splits the text
 * into sign, whole part, fraction and exponent, then rebuilds a uniform spelling for
 * std::from_chars. Text after the recognised part is ignored. Both readers pass the value they
 * convert through the same finiteness check.
 */
#include "services/TextNumber.h"

#include <charconv>
#include <cmath>
#include <string>

#include "base/RunError.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string WithoutBlanks(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    return s;
}

double Checked(double v) {
    if (!std::isfinite(v)) RaiseError(ErrOverflow);
    return v;
}

// Digits after "&H" or "&O"; stops at the first character that is not a digit of
// the base.
double RadixValue(const std::string& s, size_t pos, int base) {
    // Accumulating in a double means long digit runs lose precision instead of wrapping, and the
    // result is never negative: "&HFFFF" gives 65535. Without a digit, as in "&H", the value stays
    // 0.
    double v = 0;
    for (; pos < s.size(); ++pos) {
        int d = HexDigitValue(s[pos]);
        if (d < 0 || d >= base) break;
        v = v * base + d;
    }
    return Checked(v);
}

// The decimal position of the first significant digit, roughly: above 0 for
// large numbers, below 0 for small ones.
long Magnitude(const std::string& whole, const std::string& fraction, const std::string& exponent) {
    long p = 0;
    size_t lead = whole.find_first_not_of('0');
    if (lead != std::string::npos) {
        p = static_cast<long>(whole.size() - lead);
    } else {
        size_t f = fraction.find_first_not_of('0');
        // Counts the zeros after the point as a negative position: whole "0" with fraction "0012"
        // gives -2, while whole "1200" gives 4.
        p = f == std::string::npos ? 0 : -static_cast<long>(f);
    }
    long e = 0;
    size_t k = 1;
    bool minus = false;
    if (k < exponent.size() && (exponent[k] == '+' || exponent[k] == '-')) minus = exponent[k++] == '-';
    // The bound on e keeps a very long exponent from overflowing; e ends at 999999 at most, which
    // still settles the sign of the result.
    for (; k < exponent.size() && e < 100000; ++k) e = e * 10 + (exponent[k] - '0');
    return p + (minus ? -e : e);
}

double DecimalValue(const std::string& s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string whole, fraction;
    while (i < s.size() && IsDigit(s[i])) whole += s[i++];
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) fraction += s[i++];
    }
    if (whole.empty() && fraction.empty()) return 0;
    // An exponent counts only when at least one digit follows its letter and sign.
    std::string exponent;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        // The letter is always written as "e" because std::from_chars does not accept D: "1D3" is
        // converted as "1e3".
        std::string e = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) e += s[j++];
        size_t digitsStart = j;
        while (j < s.size() && IsDigit(s[j])) e += s[j++];
        if (j > digitsStart) exponent = e;
    }
    // Gives ".5" a leading zero and drops the bare point of "5.". The sign stays out, since
    // std::from_chars rejects a leading plus; it is applied at the end.
    std::string number = (whole.empty() ? "0" : whole);
    if (!fraction.empty()) number += "." + fraction;
    number += exponent;
    double v = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too small reads as 0; too large is an overflow.
        if (Magnitude(whole, fraction, exponent) < 0) return 0;
        RaiseError(ErrOverflow);
    }
    return Checked(negative ? -v : v);
}

}  // namespace

double TextNumberValue(std::string_view text) {
    std::string s = WithoutBlanks(text);
    if (s.size() >= 2 && s[0] == '&') {
        char k = s[1];
        if (k == 'H' || k == 'h') return RadixValue(s, 2, 16);
        if (k == 'O' || k == 'o') return RadixValue(s, 2, 8);
    }
    return DecimalValue(s);
}
