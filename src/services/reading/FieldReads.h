#pragma once
// Field primitives of the binary readers: strings of fixed length or with a
// length prefix, skips, text lines read byte by byte, byte-order swaps and the
// clean-up of NUL-padded text. They work on any file open by number in binary
// mode; the pattern file is number 1.
#include <string>

#include "base/Types.h"

// Reads a string: lenSpec 1..32767 that many bytes; 0 nothing (empty text);
// -1 a 16-bit, -2 a 32-bit, -3 a 1-byte length prefix, then that many bytes.
// The 16- and 32-bit prefixes are big-endian when bigEndian is set. The text
// keeps every byte read, NULs included. A fixed length past the end of the
// file reads zeros. Errors: a negative prefix or a lenSpec below -3 raise 5;
// a prefix larger than the bytes left in the file raises 32765.
std::string ReadFileString(Integer lenSpec, Integer fileNo, bool bigEndian = false);

// Moves the read position: count > 0 forward by count bytes; 0 nothing;
// -1/-2/-3 one block with a 16-bit/32-bit/1-byte length prefix; -4..-9 back by
// |count| bytes; -10..-99 |count| div 10 blocks of the -1 form; -100..-999
// |count| div 100 blocks of the -2 form; -1000 and below |count| div 1000 blocks
// of the -3 form. Errors: a negative prefix raises 5; a position before the
// first byte 63; more than 32767 blocks 6.
void SkipFileBytes(Long count, Integer fileNo, bool bigEndian = false);

// Passes count texts that each carry a 1-byte length prefix (count 1 to 9).
inline void SkipByteTexts(Integer count, Integer fileNo) { SkipFileBytes(-1000 * count, fileNo, false); }

// One line of at most 256 bytes, read byte by byte. A line ended by CR LF or LF
// comes back without its end; a piece cut at 256 bytes or at the end of the
// file comes back through TrimAtNul(piece, true). At least one byte is read.
std::string ReadTextLineBinary(Integer fileNo);

// The two bytes exchanged, as a signed 16-bit value.
Integer SwapBytes16(Integer value);
// The four bytes reversed, as a signed 32-bit value.
Long SwapBytes32(Long value);

// text without leading and trailing blanks; then the empty text when it begins
// with NUL and emptyIfLeadingNul is set; otherwise leading and trailing NULs
// removed and the rest cut before its first NUL.
std::string TrimAtNul(const std::string& text, bool emptyIfLeadingNul);
