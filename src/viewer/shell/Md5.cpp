/*
 * Computes MD5 digests through OpenSSL and compares digests as text. A file is measured first,
 * then streamed block by block into one context, with the progress label called between blocks
 * when it is set; bytes in memory take a single call. Both paths share the hexadecimal formatting,
 * and a failure comes out as an empty string, which the comparison never matches.
 */
#include "viewer/shell/Md5.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Host.h"
#include "services/LangIds.h"
#include "services/Language.h"

std::function<void(const std::string& text)> DigestProgressLabel;
int16_t DigestProgressTextId = TextDigestProgress;

namespace {

// The byte count is a signed 32-bit number of bytes whose bit count must fit 32 bits too.
constexpr long long MaxDigestBytes = 268435456;

// Bytes read from the file at a time.
constexpr size_t DigestBlockBytes = 65536;

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct DigestContextFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

// The 16 digest bytes as 32 upper-case hexadecimal digits.
std::string FormatMd5Digest(const unsigned char* digest, unsigned int length) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte comes first: 0x3A gives "3", then "A".
        s += digits[digest[i] >> 4];
        s += digits[digest[i] & 15];
    }
    return s;
}

DigestContext StartMd5() {
    DigestContext ctx(EVP_MD_CTX_new());
    // A failed start also leaves the pointer null, so the caller has one test for both failures.
    if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) ctx.reset();
    return ctx;
}

std::string FinishMd5(EVP_MD_CTX* ctx) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx, digest, &length) != 1) return "";
    return FormatMd5Digest(digest, length);
}

}  // namespace

std::string ComputeFileMd5(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return "";
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return "";
    const long long length = std::ftell(file.get());
    // The largest length accepted is 268435455 bytes, which is 2147483640 bits.
    if (length < 0 || length >= MaxDigestBytes) return "";
    std::rewind(file.get());

    DigestContext ctx = StartMd5();
    if (!ctx) return "";
    double noted = Host().MonotonicSeconds();
    std::vector<unsigned char> block(DigestBlockBytes);
    long long done = 0;
    for (;;) {
        const size_t got = std::fread(block.data(), 1, block.size(), file.get());
        // A file whose length is a multiple of the block size ends with a read of 0 bytes, which
        // has nothing to add.
        if (got > 0 && EVP_DigestUpdate(ctx.get(), block.data(), got) != 1) return "";
        done += static_cast<long long>(got);
        // A short read means either the end of the file or an error; only ferror tells them apart.
        if (got < block.size()) {
            if (std::ferror(file.get())) return "";
            break;
        }
        // At most one text about every half second; the last, short block leaves the loop before
        // this point.
        if (DigestProgressLabel && Host().MonotonicSeconds() - noted > 0.5) {
            // Multiplies before dividing to keep the whole percent: 65536 of 1000000 bytes read
            // gives 6.
            const long long percent = (done + 1) * 100 / (length > 0 ? length : 1);
            DigestProgressLabel(GetLangText(DigestProgressTextId, std::to_string(percent)));
            noted = Host().MonotonicSeconds();
        }
    }
    // A file that grew or shrank during the read gets no digest.
    if (done != length) return "";
    return FinishMd5(ctx.get());
}

std::string ComputeBytesMd5(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return "";
    return FormatMd5Digest(digest, length);
}

bool SameHexDigest(const std::string& a, const std::string& b) {
    if (a.empty() || a.size() != b.size()) return false;
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}
