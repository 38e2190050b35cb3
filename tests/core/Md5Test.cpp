/*
 * Checks ComputeFileMd5, ComputeBytesMd5 and SameHexDigest against published digests and the
 * system's md5sum. WriteTemp puts test bytes on disk for the file version, and the test removes
 * that file afterwards. Md5sumOf supplies the reference where no digest is written out. The
 * progress test replaces the global DigestProgressLabel and the host clock, and puts both back
 * before it ends.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/Host.h"
#include "viewer/shell/Md5.h"

namespace {

// The stream is a temporary, closed at the end of its statement, so the bytes are on disk before
// the path is returned. The process id keeps test processes running at once apart.
std::string WriteTemp(const std::string& name, const std::string& bytes) {
    auto path = std::filesystem::temp_directory_path() / ("kqv_md5_" + std::to_string(getpid()) + "_" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// The digest is the first 32 characters md5sum prints, ahead of the file name, upper-cased to
// match ComputeFileMd5. No output gives empty text.
std::string Md5sumOf(const std::string& path) {
    std::string cmd = "md5sum '" + path + "'";
    std::FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "";
    char buf[64] = {};
    size_t n = std::fread(buf, 1, 32, p);
    pclose(p);
    std::string s(buf, n);
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TEST(Md5, Rfc1321Suite) {
    const struct {
        const char* message;
        const char* digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::string path = WriteTemp("rfc" + std::to_string(i++), c.message);
        EXPECT_EQ(ComputeFileMd5(path), c.digest) << '"' << c.message << '"';
        EXPECT_EQ(ComputeBytesMd5(c.message), c.digest);
        std::filesystem::remove(path);
    }
}

TEST(Md5, PaddingLengthsMatchMd5sum) {
    // Padding adds at least 9 bytes, 0x80 and an 8-byte length: 55 + 9 = 64 fills one block, 56
    // spills into a second, and 119 and 120 do the same one block later. The last length is
    // 3145728 + 7.
    for (int length : {55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 65535, 65536, 70000, 3 << 20 | 7}) {
        std::string bytes;
        for (int i = 0; i < length; ++i) bytes += static_cast<char>((i * 37 + length) & 255);
        std::string path = WriteTemp("len" + std::to_string(length), bytes);
        EXPECT_EQ(ComputeFileMd5(path), Md5sumOf(path)) << length;
        std::filesystem::remove(path);
    }
}

TEST(Md5, MissingFileGivesEmptyText) {
    EXPECT_EQ(ComputeFileMd5("/nonexistent/kqv/file.exe"), "");
    EXPECT_EQ(ComputeFileMd5(std::filesystem::temp_directory_path().string()), "");
}

TEST(Md5, ProgressOnlyWithLabelAndAfterHalfASecond) {
    std::string path = WriteTemp("progress", std::string(4 * 65536, 'x'));  // several read blocks
    int shown = 0;
    DigestProgressLabel = nullptr;
    double now = 0;
    Host().MonotonicSeconds = [&] { return now += 0.01; };
    EXPECT_EQ(ComputeFileMd5(path).size(), 32u);  // no label: nothing to show
    DigestProgressLabel = [&](const std::string&) { ++shown; };
    now = 0;
    Host().MonotonicSeconds = [&] { return now; };  // time stands still: under half a second
    ComputeFileMd5(path);
    EXPECT_EQ(shown, 0);
    // Each look at the clock now adds 0.3 s, so the third is 0.6 s after the first.
    Host().MonotonicSeconds = [&] { return now += 0.3; };
    ComputeFileMd5(path);
    EXPECT_GT(shown, 0);
    // Both callbacks refer to locals of this test, so neither may outlive it.
    DigestProgressLabel = nullptr;
    ResetHostServices();
    std::filesystem::remove(path);
}

TEST(Md5, DigestsCompareWithoutRegardToCase) {
    const std::string upper = ComputeBytesMd5("abc");
    std::string lower = upper;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_NE(lower, upper);
    EXPECT_TRUE(SameHexDigest(upper, lower));
    EXPECT_TRUE(SameHexDigest(lower, upper));
    EXPECT_FALSE(SameHexDigest(upper, ComputeBytesMd5("abd")));
    EXPECT_FALSE(SameHexDigest(upper, upper.substr(1)));
    EXPECT_FALSE(SameHexDigest("", ""));  // a file that could not be digested
}
