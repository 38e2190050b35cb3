/*
 * Computes MD5 digests of files and byte strings as 32 capital hex digits. Both entry points run
 * the same sequence on one shared context: Md5Init, Md5Update for the data, Md5Final, then
 * FormatMd5Digest. Md5Update cuts the input into 64-byte blocks and Md5Transform mixes each into
 * the four state words. Because the context is shared, two digests cannot overlap: neither a
 * second thread nor a DigestProgressLabel callback may start one while a file is being read.
 */
#include "viewer/shell/c_MD5.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/Host.h"
#include "services/c_Lang.h"

std::function<void(const std::string& text)> DigestProgressLabel;
int16_t DigestProgressTextId = 0x7345;

namespace {

// The one digest context.
struct Md5Context {
    uint32_t A = 0, B = 0, C = 0, D = 0;
    // Total bytes fed so far; its remainder by 64 is also the fill level of Block.
    int32_t ByteCount = 0;
    uint8_t Block[64]{};
};

Md5Context Ctx;

uint32_t Md5RotateLeft32(uint32_t x, int n) {
    n &= 31;
    // A shift by 32 is undefined in C++, hence the separate case for 0.
    return n == 0 ? x : (x << n) | (x >> (32 - n));
}

// Unsigned addition wraps modulo 2^32, which MD5 relies on.
uint32_t Md5AddUnsigned32(uint32_t a, uint32_t b) { return a + b; }

uint32_t Md5AddUnsigned32x4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return Md5AddUnsigned32(Md5AddUnsigned32(a, b), Md5AddUnsigned32(c, d));
}

// Assembles the words low byte first whatever the machine's byte order: 01 02 03 04 becomes
// 0x04030201.
void PackBytesToWords(const uint8_t* bytes, uint32_t words[16]) {
    for (int i = 0; i < 16; ++i) {
        words[i] = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                   uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24;
    }
}

// Bitwise choice: where x has a 1 the result takes y's bit, elsewhere z's. G chooses likewise with
// z as the selector, taking x for 1 and y for 0.
uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

// Replaces a by b + rotate(a + F(b, c, d) + x + t, s). The other three step functions differ only
// in the mixing function.
void Md5StepF(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
    a = Md5AddUnsigned32(Md5RotateLeft32(Md5AddUnsigned32x4(a, F(b, c, d), x, t), s), b);
}
void Md5StepG(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
    a = Md5AddUnsigned32(Md5RotateLeft32(Md5AddUnsigned32x4(a, G(b, c, d), x, t), s), b);
}
void Md5StepH(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
    a = Md5AddUnsigned32(Md5RotateLeft32(Md5AddUnsigned32x4(a, H(b, c, d), x, t), s), b);
}
void Md5StepI(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
    a = Md5AddUnsigned32(Md5RotateLeft32(Md5AddUnsigned32x4(a, I(b, c, d), x, t), s), b);
}

void Md5Init() {
    // A zero count also empties Block in effect, since its old bytes are overwritten before they
    // are used.
    Ctx.ByteCount = 0;
    Ctx.A = 0x67452301;
    Ctx.B = 0xEFCDAB89;
    Ctx.C = 0x98BADCFE;
    Ctx.D = 0x10325476;
}

void Md5Transform(const uint8_t* block) {
    uint32_t x[16];
    PackBytesToWords(block, x);
    // The rounds work on copies, because the state from before the block is added back at the end.
    uint32_t a = Ctx.A, b = Ctx.B, c = Ctx.C, d = Ctx.D;

    // The roles of a, b, c and d move on by one place per step, so four steps renew each word
    // once. MD5 fixes the order of words, shifts and constants, and each step uses the result of
    // the one before, so the lines cannot be rearranged.
    Md5StepF(a, b, c, d, x[0], 7, 0xD76AA478);
    Md5StepF(d, a, b, c, x[1], 12, 0xE8C7B756);
    Md5StepF(c, d, a, b, x[2], 17, 0x242070DB);
    Md5StepF(b, c, d, a, x[3], 22, 0xC1BDCEEE);
    Md5StepF(a, b, c, d, x[4], 7, 0xF57C0FAF);
    Md5StepF(d, a, b, c, x[5], 12, 0x4787C62A);
    Md5StepF(c, d, a, b, x[6], 17, 0xA8304613);
    Md5StepF(b, c, d, a, x[7], 22, 0xFD469501);
    Md5StepF(a, b, c, d, x[8], 7, 0x698098D8);
    Md5StepF(d, a, b, c, x[9], 12, 0x8B44F7AF);
    Md5StepF(c, d, a, b, x[10], 17, 0xFFFF5BB1);
    Md5StepF(b, c, d, a, x[11], 22, 0x895CD7BE);
    Md5StepF(a, b, c, d, x[12], 7, 0x6B901122);
    Md5StepF(d, a, b, c, x[13], 12, 0xFD987193);
    Md5StepF(c, d, a, b, x[14], 17, 0xA679438E);
    Md5StepF(b, c, d, a, x[15], 22, 0x49B40821);

    // The second round takes the words in steps of 5 from 1 (1, 6, 11, 0), the third in steps of 3
    // from 5 and the fourth in steps of 7 from 0, all modulo 16.
    Md5StepG(a, b, c, d, x[1], 5, 0xF61E2562);
    Md5StepG(d, a, b, c, x[6], 9, 0xC040B340);
    Md5StepG(c, d, a, b, x[11], 14, 0x265E5A51);
    Md5StepG(b, c, d, a, x[0], 20, 0xE9B6C7AA);
    Md5StepG(a, b, c, d, x[5], 5, 0xD62F105D);
    Md5StepG(d, a, b, c, x[10], 9, 0x02441453);
    Md5StepG(c, d, a, b, x[15], 14, 0xD8A1E681);
    Md5StepG(b, c, d, a, x[4], 20, 0xE7D3FBC8);
    Md5StepG(a, b, c, d, x[9], 5, 0x21E1CDE6);
    Md5StepG(d, a, b, c, x[14], 9, 0xC33707D6);
    Md5StepG(c, d, a, b, x[3], 14, 0xF4D50D87);
    Md5StepG(b, c, d, a, x[8], 20, 0x455A14ED);
    Md5StepG(a, b, c, d, x[13], 5, 0xA9E3E905);
    Md5StepG(d, a, b, c, x[2], 9, 0xFCEFA3F8);
    Md5StepG(c, d, a, b, x[7], 14, 0x676F02D9);
    Md5StepG(b, c, d, a, x[12], 20, 0x8D2A4C8A);

    Md5StepH(a, b, c, d, x[5], 4, 0xFFFA3942);
    Md5StepH(d, a, b, c, x[8], 11, 0x8771F681);
    Md5StepH(c, d, a, b, x[11], 16, 0x6D9D6122);
    Md5StepH(b, c, d, a, x[14], 23, 0xFDE5380C);
    Md5StepH(a, b, c, d, x[1], 4, 0xA4BEEA44);
    Md5StepH(d, a, b, c, x[4], 11, 0x4BDECFA9);
    Md5StepH(c, d, a, b, x[7], 16, 0xF6BB4B60);
    Md5StepH(b, c, d, a, x[10], 23, 0xBEBFBC70);
    Md5StepH(a, b, c, d, x[13], 4, 0x289B7EC6);
    Md5StepH(d, a, b, c, x[0], 11, 0xEAA127FA);
    Md5StepH(c, d, a, b, x[3], 16, 0xD4EF3085);
    Md5StepH(b, c, d, a, x[6], 23, 0x04881D05);
    Md5StepH(a, b, c, d, x[9], 4, 0xD9D4D039);
    Md5StepH(d, a, b, c, x[12], 11, 0xE6DB99E5);
    Md5StepH(c, d, a, b, x[15], 16, 0x1FA27CF8);
    Md5StepH(b, c, d, a, x[2], 23, 0xC4AC5665);

    Md5StepI(a, b, c, d, x[0], 6, 0xF4292244);
    Md5StepI(d, a, b, c, x[7], 10, 0x432AFF97);
    Md5StepI(c, d, a, b, x[14], 15, 0xAB9423A7);
    Md5StepI(b, c, d, a, x[5], 21, 0xFC93A039);
    Md5StepI(a, b, c, d, x[12], 6, 0x655B59C3);
    Md5StepI(d, a, b, c, x[3], 10, 0x8F0CCC92);
    Md5StepI(c, d, a, b, x[10], 15, 0xFFEFF47D);
    Md5StepI(b, c, d, a, x[1], 21, 0x85845DD1);
    Md5StepI(a, b, c, d, x[8], 6, 0x6FA87E4F);
    Md5StepI(d, a, b, c, x[15], 10, 0xFE2CE6E0);
    Md5StepI(c, d, a, b, x[6], 15, 0xA3014314);
    Md5StepI(b, c, d, a, x[13], 21, 0x4E0811A1);
    Md5StepI(a, b, c, d, x[4], 6, 0xF7537E82);
    Md5StepI(d, a, b, c, x[11], 10, 0xBD3AF235);
    Md5StepI(c, d, a, b, x[2], 15, 0x2AD7D2BB);
    Md5StepI(b, c, d, a, x[9], 21, 0xEB86D391);

    Ctx.A = Md5AddUnsigned32(Ctx.A, a);
    Ctx.B = Md5AddUnsigned32(Ctx.B, b);
    Ctx.C = Md5AddUnsigned32(Ctx.C, c);
    Ctx.D = Md5AddUnsigned32(Ctx.D, d);
}

// Feeds bytes, transforming every block that fills.
void Md5Update(const uint8_t* data, size_t n) {
    // With 60 bytes held and 10 arriving, 4 complete the block, which is transformed, and 6 start
    // the next.
    size_t used = static_cast<size_t>(Ctx.ByteCount) % 64;
    Ctx.ByteCount += static_cast<int32_t>(n);
    while (n > 0) {
        size_t take = 64 - used < n ? 64 - used : n;
        std::memcpy(Ctx.Block + used, data, take);
        used += take;
        data += take;
        n -= take;
        if (used == 64) {
            Md5Transform(Ctx.Block);
            used = 0;
        }
    }
}

void Md5Final() {
    // Taken before the padding, since Md5Update counts padding bytes too.
    uint64_t bits = static_cast<uint64_t>(static_cast<uint32_t>(Ctx.ByteCount)) * 8;
    size_t used = static_cast<size_t>(Ctx.ByteCount) % 64;
    // Pads to 56 modulo 64, leaving 8 bytes for the length: 3 held bytes take 53 more, while 60
    // take 60 and spill into another block. The result is never below 1, so the 0x80 marker is
    // always written.
    size_t padLength = used < 56 ? 56 - used : 120 - used;
    uint8_t pad[64] = {0x80};
    Md5Update(pad, padLength);
    uint8_t length[8];
    for (int i = 0; i < 8; ++i) length[i] = static_cast<uint8_t>(bits >> (8 * i));
    Md5Update(length, 8);
}

std::string FormatWordAsHex(uint32_t word) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    // Low byte first, and within a byte the high half first: 0x67452301 gives "01234567".
    for (int i = 0; i < 4; ++i) {
        uint8_t b = static_cast<uint8_t>(word >> (8 * i));
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

std::string FormatMd5Digest() {
    return FormatWordAsHex(Ctx.A) + FormatWordAsHex(Ctx.B) + FormatWordAsHex(Ctx.C) +
           FormatWordAsHex(Ctx.D);
}

// The byte count is a signed 32-bit number of bytes whose bit count must fit 32 bits too.
constexpr long long MaxDigestBytes = 268435456;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// Returns "" for a file that cannot be opened or read, is too long or no longer has its measured
// length when read; an empty file is no failure and has a digest.
std::string ComputeFileMd5(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return "";
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return "";
    long long length = std::ftell(file.get());
    if (length < 0 || length >= MaxDigestBytes) return "";
    std::rewind(file.get());

    double noted = Host().MonotonicSeconds();
    Md5Init();
    uint8_t block[64];
    long long done = 0;
    for (;;) {
        size_t got = std::fread(block, 1, sizeof block, file.get());
        // A short block means an error or the end; a file whose length is a multiple of 64 ends
        // with a read of 0 bytes.
        if (got < sizeof block) {
            if (std::ferror(file.get())) return "";
            Md5Update(block, got);
            done += static_cast<long long>(got);
            break;
        }
        Md5Update(block, got);
        done += 64;
        if (DigestProgressLabel && Host().MonotonicSeconds() - noted > 0.5) {
            long long percent = (done + 1) * 100 / (length > 0 ? length : 1);
            DigestProgressLabel(GetLangText(DigestProgressTextId, std::to_string(percent)));
            noted = Host().MonotonicSeconds();
        }
    }
    if (done != length) return "";
    Md5Final();
    return FormatMd5Digest();
}

// Replaces whatever the shared context held. Empty input works too, as Md5Final still pads out one
// whole block.
std::string ComputeBytesMd5(const std::string& bytes) {
    Md5Init();
    Md5Update(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    Md5Final();
    return FormatMd5Digest();
}
