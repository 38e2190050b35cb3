#pragma once
// The number value of a text: the one rule by which every reader that takes a
// number from text converts it.
#include <string_view>

// Blanks, tabs and line feeds anywhere in the text are dropped first. Then the
// longest leading part that reads as a decimal number (optional sign, digits with
// at most one decimal point, optional exponent introduced by E or D) gives the
// value; "&H" and "&O" (either case) introduce hexadecimal and octal integers.
// A text without such a part gives 0. A value beyond the range of a 64-bit float
// raises run-time error 6.
double TextNumberValue(std::string_view text);
