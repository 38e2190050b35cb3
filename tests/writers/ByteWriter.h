#pragma once
// Little-endian fields, length-prefixed texts and files, for the test writers
// that build pattern files byte by byte from their layouts.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace bytes {

inline void PutByte(std::string& s, int v) { s += static_cast<char>(v & 0xFF); }

// Two bytes, as the byte-pair records of several formats hold them.
inline std::string Pair(int a, int b) {
    std::string s;
    PutByte(s, a);
    PutByte(s, b);
    return s;
}

inline void PutLe16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

inline void PutLe32(std::string& s, int64_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void PutBe16(std::string& s, int v) {
    s += static_cast<char>((v >> 8) & 0xFF);
    s += static_cast<char>(v & 0xFF);
}

inline void PutBe32(std::string& s, int64_t v) {
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void PutSingle(std::string& s, float v) {
    int32_t bits;
    std::memcpy(&bits, &v, 4);
    PutLe32(s, bits);
}

inline void PutDouble(std::string& s, double v) {
    int64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) s += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// A text with its one-byte length in front.
inline void PutShortText(std::string& s, const std::string& text) {
    s += static_cast<char>(text.size());
    s += text;
}

// A text with its 16-bit length in front.
inline void PutWordText(std::string& s, const std::string& text) {
    PutLe16(s, static_cast<int>(text.size()));
    s += text;
}

// A text with its 32-bit length in front.
inline void PutLongText(std::string& s, const std::string& text) {
    PutLe32(s, static_cast<int64_t>(text.size()));
    s += text;
}

// A text padded with NULs (or cut) to n bytes.
inline std::string Padded(std::string text, size_t n, char pad = '\0') {
    text.resize(n, pad);
    return text;
}

// A colour of red, green and blue components, red in the low byte.
constexpr int32_t RgbColour(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

inline void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(data.data(), static_cast<std::streamsize>(data.size()));
}

}  // namespace bytes
