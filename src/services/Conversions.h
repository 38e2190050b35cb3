#pragma once
// Run-time behaviours that the whole program relies on: numeric conversions
// that round halves to even and fail with error 6 when the value does not fit,
// floor, Like pattern matching, 8-bit (Windows-1252) upper and lower case, and
// the 1-based text functions (Mid, InStr, ...) that never throw anything but
// RunError.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Types.h"
#include "base/RunError.h"

// ---- Numbers ----------------------------------------------------------------

// The nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). NaN and infinities come back unchanged.
double RoundHalfEven(double v);

// The largest whole number not above v.
double Floor(double v);

// Rounded half to even, then checked against the target width: a value that
// does not fit (or NaN) raises error 6.
Integer CInt(double v);
Long CLng(double v);
Byte CByte(double v);

// The largest whole number not above v, checked against the target width (error 6).
Integer FloorToInteger(double v);
Long FloorToLong(double v);

// v held in single precision; a finite value beyond the float range raises error 6.
Single CSng(double v);

// ---- Like patterns ----------------------------------------------------------

// True when the whole text matches the pattern, case-sensitively:
//   *        any run of characters, also none
//   ?        any one character
//   #        one digit 0-9
//   [abc]    one of the characters in the list
//   [!abc]   one character not in the list
// Inside a list every character stands for itself ("*", "?", "#", "-" too).
// A "[" without its closing "]" stands for itself.
bool Like(std::string_view text, std::string_view pattern);

// ---- 8-bit case (Windows-1252) ----------------------------------------------

unsigned char UpperChar(unsigned char c);
unsigned char LowerChar(unsigned char c);
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);

// ---- Text functions, positions counted from 1 --------------------------------

// Up to length characters from position start (1-based); length < 0: the rest.
// A start past the end gives the empty text; start < 1 raises error 5.
std::string Mid(std::string_view text, int64_t start, int64_t length = -1);
// The first / last n characters (all of them when n is larger); n < 0 raises error 5.
std::string Left(std::string_view text, int64_t n);
std::string Right(std::string_view text, int64_t n);

// Position (1-based) of the first occurrence of find at or after start, 0 when
// there is none. An empty find gives start while start <= length + 1.
// start < 1 raises error 5.
int64_t InStr(std::string_view text, std::string_view find, int64_t start = 1);

// Blanks (code 32 only) removed from both ends / the start / the end.
std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
