#pragma once
// The basic value types every layer shares: the fixed-width integers and the
// single-precision number the file formats and the model are written in, and
// the flag values.
#include <cstdint>

using Integer = int16_t;
using Long = int32_t;
using Single = float;
using Byte = uint8_t;

// A flag holds -1 for true and 0 for false.
constexpr Integer True = -1;
constexpr Integer False = 0;
