#pragma once
// MD5 message digest (RFC 1321) of a file, used to verify a downloaded setup
// program against the digest its update record gives. The digest itself comes
// from the system's crypto library; the file is streamed to it in blocks.
#include <cstdint>
#include <functional>
#include <string>

// Receives the progress text while a long digest runs; empty: no progress shown.
extern std::function<void(const std::string& text)> DigestProgressLabel;
// Language text of the progress line; %1 is the percentage read.
extern int16_t DigestProgressTextId;

// The digest as 32 upper-case hexadecimal digits, or "" when the file cannot be digested.
std::string ComputeFileMd5(const std::string& path);

// The digest of bytes held in memory, in the same form.
std::string ComputeBytesMd5(const std::string& bytes);

// Whether two hexadecimal digests are the same, whatever the case of their
// letters ("md5sum" prints lower case). An empty digest matches nothing.
bool SameHexDigest(const std::string& a, const std::string& b);
