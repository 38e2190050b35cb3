/*
 * Runs the update check and the installer download against a local HTTP server. List builds the
 * bytes of an update list, the fixture serves them at the path the check asks for, and the tests
 * then read the global results, such as NewVersionText and InstallerMd5, that CheckForUpdate
 * leaves. MakerWebAddress must name the test server before a check runs, so SetUp sets it and
 * TearDown restores the default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestHttpServer.h"
#include "services/AppPaths.h"
#include "viewer/shell/UpdateDownload.h"
#include "viewer/shell/Md5.h"

namespace {

// Low byte first. The mask also turns a negative value into its two's complement: -5 becomes FB
// FF, which the damaged-list test needs.
void Put16(std::string& s, int v) {
    s += static_cast<char>(v & 255);
    s += static_cast<char>((v >> 8) & 255);
}
void Put32(std::string& s, long v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
}
void PutText(std::string& s, const std::string& t) {
    Put16(s, static_cast<int>(t.size()));
    s += t;
}

// A default record matches the product looked for, 6, and its version 10700 is shown as 1.07.00.
// The blanks around the English notes let a test see that they are trimmed.
struct Record {
    int Product = 6;
    long Version = 10700;
    std::string Extra;  // the extra block as it stands in the file
    std::string English = " new things ", French = "nouveau";
};

// The size takes 4 bytes and a digest 32 characters, so the block is 4, 36 or, with 4 reserved
// bytes, 40 bytes long.
std::string Extra(long size, const std::string& md5 = "", int reserved = 0) {
    std::string e;
    Put32(e, size);
    e += md5;
    e += std::string(static_cast<size_t>(reserved), '\0');
    return e;
}

// A 16-bit record count comes first; in a record the extra block has its own length ahead of it,
// so blocks of different forms can share a list. Four texts close the record.
std::string List(const std::vector<Record>& records) {
    std::string s;
    Put16(s, static_cast<int>(records.size()));
    for (const Record& r : records) {
        Put16(s, r.Product);
        Put32(s, r.Version);
        Put16(s, static_cast<int>(r.Extra.size()));
        s += r.Extra;
        PutText(s, r.English);
        PutText(s, r.French);
        PutText(s, "");
        PutText(s, "x");
    }
    return s;
}

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = std::filesystem::temp_directory_path() / ("kqv_update_test_" + std::to_string(getpid()));
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        RunTempFolder = Folder.string();
        MakerWebAddress = Server.Host();
    }
    void TearDown() override {
        std::filesystem::remove_all(Folder);
        MakerWebAddress = DefaultMakerWebAddress;
    }
    void ServeList(const std::vector<Record>& records) { Server.Set("/_updates.dat", {200, List(records)}); }
    TestHttpServer Server;
    std::filesystem::path Folder;
};

// MD5 of the one-byte text "a", which the download test serves and hashes.
const std::string Digest = "0CC175B9C0F1B6A831C399E269772661";

}  // namespace

TEST_F(UpdateCheck, LastMatchingRecordWins) {
    // Order decides, not the version: 10800 matches first, product 5 is passed over, and the later
    // 10700 replaces the version, size and digest taken from 10800.
    ServeList({{6, 10800, Extra(10, Digest)}, {5, 20000, Extra(1, Digest)}, {6, 10700, Extra(7, Digest)}});
    ASSERT_TRUE(CheckForUpdate());
    EXPECT_EQ(NewVersionText, "1.07.00");
    EXPECT_EQ(InstallerName, "KorvalentaQV-1.07.00-setup.exe");
    EXPECT_EQ(InstallerSize, 7);
    EXPECT_EQ(InstallerMd5, Digest);
    EXPECT_EQ(UpdateNotesEnglish, "new things");
    EXPECT_EQ(UpdateBaseUrl, "http://" + Server.Host() + "/");
    EXPECT_EQ(Server.LastAgent(), "KorvalentaQV");
}

TEST_F(UpdateCheck, NoNewerVersion) {
    ServeList({{6, 10600, Extra(1, Digest)}, {7, 99999, Extra(1, Digest)}});
    EXPECT_FALSE(CheckForUpdate());
    EXPECT_FALSE(NewerVersionUnverified);
    ServeList({});
    EXPECT_FALSE(CheckForUpdate());
}

TEST_F(UpdateCheck, ExtraBlockForms) {
    // E = 40: size, digest and 4 reserved bytes skipped.
    ServeList({{6, 10700, Extra(123, Digest, 4)}});
    ASSERT_TRUE(CheckForUpdate());
    EXPECT_EQ(InstallerSize, 123);
    EXPECT_EQ(InstallerMd5, Digest);
    EXPECT_EQ(UpdateNotesFrench, "nouveau");
    // E = 4: a size and no digest; E = 3: neither. Without a digest nothing is offered.
    ServeList({{6, 10700, Extra(5)}});
    EXPECT_FALSE(CheckForUpdate());
    EXPECT_TRUE(NewerVersionUnverified);
    EXPECT_EQ(NewVersionText, "1.07.00");
    EXPECT_EQ(InstallerSize, 5);
    EXPECT_EQ(InstallerMd5, "");
    ServeList({{6, 10700, std::string(3, 'z')}});
    EXPECT_FALSE(CheckForUpdate());
    EXPECT_EQ(InstallerSize, 0);
}

// The first record alone would be offered; the later one replaces it whole, and the earlier digest
// is not kept as a fallback.
TEST_F(UpdateCheck, LaterRecordWithoutDigestIsNotOffered) {
    ServeList({{6, 10800, Extra(1, Digest)}, {6, 10700, Extra(1)}});
    EXPECT_FALSE(CheckForUpdate());
    EXPECT_TRUE(NewerVersionUnverified);
    EXPECT_EQ(InstallerMd5, "");
}

TEST_F(UpdateCheck, DamagedListsFail) {
    std::string truncated = List({{6, 10700, Extra(1, Digest)}});
    // The last text, "x", is a 2-byte length and one character, so the cut removes exactly that
    // text.
    truncated.resize(truncated.size() - 3);
    Server.Set("/_updates.dat", {200, truncated});
    EXPECT_FALSE(CheckForUpdate());
    std::string negative;
    Put16(negative, 1);
    Put16(negative, 6);
    Put32(negative, 10700);
    Put16(negative, -5);
    Server.Set("/_updates.dat", {200, negative});
    EXPECT_FALSE(CheckForUpdate());
    Server.Set("/_updates.dat", {404, List({{6, 10700, Extra(1, Digest)}})});
    EXPECT_FALSE(CheckForUpdate());
}

TEST_F(UpdateCheck, ServerDown) {
    MakerWebAddress = "127.0.0.1:1";
    EXPECT_FALSE(CheckForUpdate());
}

TEST_F(UpdateCheck, DownloadCompleteTruncatedAndShort) {
    std::string dest = (Folder / "setup.exe").string();
    Server.Set("/ok", {200, "a"});
    ASSERT_TRUE(DownloadFile("http://" + Server.Host() + "/ok", dest, false));
    EXPECT_EQ(ComputeFileMd5(dest), Digest);
    // The server announces more than it sends: the partial file is removed.
    Server.Set("/cut", {200, std::string(3000, 'q'), 5000});
    // The earlier download left a file at dest, so its absence afterwards shows that a failure
    // leaves no old file either.
    EXPECT_FALSE(DownloadFile("http://" + Server.Host() + "/cut", dest, true));
    EXPECT_FALSE(std::filesystem::exists(dest));
    // Whole body, but shorter than the record says.
    EXPECT_FALSE(DownloadFile("http://" + Server.Host() + "/ok", dest, false, 10));
    EXPECT_FALSE(std::filesystem::exists(dest));
}

TEST_F(UpdateCheck, ProgressOnFivePercentSteps) {
    std::vector<std::string> shown;
    DownloadProgressLabel = [&](const std::string& t) { shown.push_back(t); };
    InstallerSize = 20480;  // twenty 1024-byte pieces: 5 % each
    Server.Set("/big", {200, std::string(20480, 'b')});
    ASSERT_TRUE(DownloadFile("http://" + Server.Host() + "/big", (Folder / "big").string(), true));
    EXPECT_EQ(shown.size(), 20u);
    // The percentage is of InstallerSize, not of the length served: 102,400 of 2,000,000 bytes
    // ends at 5 %.
    InstallerSize = 2000000;
    shown.clear();
    Server.Set("/big", {200, std::string(100 * 1024, 'b')});
    ASSERT_TRUE(DownloadFile("http://" + Server.Host() + "/big", (Folder / "big").string(), true));
    // 0 % for the first 19 pieces, 5 % from 100,000 bytes (the 98th piece) on.
    EXPECT_EQ(shown.size(), 19u + 3u);
    DownloadProgressLabel = nullptr;
    InstallerSize = 0;
}

TEST(UpdateHelpers, SchemesAndThousands) {
    EXPECT_EQ(NormalizeUrlScheme("https://a.b"), "https://a.b");
    EXPECT_EQ(NormalizeUrlScheme("http://a.b"), "http://a.b");
    EXPECT_EQ(NormalizeUrlScheme("HTTP://a.b"), "http://HTTP://a.b");
    EXPECT_EQ(NormalizeUrlScheme("a.b"), "http://a.b");
    EXPECT_EQ(FormatThousands(1234567), "1 234 567");
    EXPECT_EQ(FormatThousands(999), "999");
    EXPECT_EQ(FormatThousands(1000), "1 000");
    EXPECT_EQ(FormatThousands(0), "0");
}
