// Compressed Kreuz chunks read as they inflate: read as the buffer of spaces they
// would inflate into, whatever the window, with the buffer copied to a file; and
// damaged or over-long streams refused, a bomb with no more than the window past
// its bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "KreuzWriter.h"
#include "RaisedError.h"
#include "ScratchFolderTest.h"
#include "base/RunError.h"
#include "platform/NumberedFiles.h"
#include "readers/kreuz/KreuzInflate.h"

namespace {

using kreuzwriter::Compressed;

constexpr Integer CopyFile = 2;

// n bytes that repeat only every 251, so that a byte read from the wrong place shows.
std::string Pattern251(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i % 251);
    return s;
}

class KreuzInflate : public ScratchFolderTest {
protected:
    std::string CopyPath() const { return PathOf("copy.tmp"); }
    std::string CopyText() const {
        const std::string path = CopyPath();
        std::string text(std::filesystem::file_size(path), '\0');
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (f != nullptr) {
            text.resize(std::fread(text.data(), 1, text.size(), f));
            std::fclose(f);
        }
        return text;
    }
};

// Reads the chunk in pieces of the given size (taken in place up to the window's
// size) until a read passes the end; the bytes after the last whole piece are left.
std::string ReadAll(InflatingChunk& chunk, size_t piece) {
    std::string all;
    for (;;) {
        std::string next;
        const int error = ErrorOf([&] {
            next = piece <= KreuzInflateBufferBytes ? std::string(reinterpret_cast<const char*>(chunk.Take(piece)), piece)
                                                    : chunk.TakeText(piece);
        });
        if (error == ErrInputPastEnd) return all;
        if (error != 0) {
            ADD_FAILURE() << "error " << error;
            return all;
        }
        all += next;
    }
}

}  // namespace

TEST_F(KreuzInflate, ReadsAsTheBufferOfSpacesItInflatesInto) {
    // The buffer is at least 65,536 bytes and 8 longer than the stream.
    for (const size_t n : {size_t{0}, size_t{10}, size_t{65528}, size_t{65529}, size_t{65536}, size_t{200001}}) {
        SCOPED_TRACE(n);
        const std::string data = Pattern251(n);
        const std::string buffer = data + std::string(std::max<size_t>(65536, n + 8) - n, ' ');
        for (const size_t piece : {size_t{1}, size_t{36009}, size_t{70000}}) {
            SCOPED_TRACE(piece);
            InflatingChunk chunk(Compressed(data), n, CopyFile, CopyPath());
            EXPECT_TRUE(ReadAll(chunk, piece) == buffer.substr(0, buffer.size() / piece * piece));
            chunk.Finish();
            EXPECT_TRUE(CopyText() == buffer);
        }
    }
}

TEST_F(KreuzInflate, DamagedOrOverLongStreamsAreRefused) {
    const std::string data = Pattern251(100000);
    std::string truncated = Compressed(data);
    truncated.resize(truncated.size() / 2);
    std::string damaged = Compressed(data);
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
    std::string wrongCheck = Compressed(data);
    wrongCheck.back() = static_cast<char>(wrongCheck.back() ^ 1);
    struct Case {
        const char* Why;
        std::string Stream;
        size_t MostBytes;
        bool Whole;
    };
    for (const Case& k : {Case{"exactly the bound", Compressed(data), 100000, true},
                          Case{"one byte past the bound", Compressed(data), 99999, false},
                          Case{"cut short", truncated, 100000, false},
                          Case{"a damaged byte", damaged, 100000, false},
                          Case{"a wrong check value", wrongCheck, 100000, false},
                          Case{"not zlib", "not zlib at all", 100000, false},
                          Case{"nothing", "", 100000, false}}) {
        SCOPED_TRACE(k.Why);
        InflatingChunk chunk(k.Stream, k.MostBytes, CopyFile, CopyPath());
        const int error = ErrorOf([&] {
            chunk.Skip(100000);
            chunk.Finish();
        });
        EXPECT_EQ(error, k.Whole ? 0 : ErrInvalidCall);
        EXPECT_EQ(ErrorOf([&] { chunk.TakeByte(); }), k.Whole ? ErrInputPastEnd : ErrInvalidCall);
        chunk.Finish();
        EXPECT_EQ(CopyText().size(), k.Whole ? 100008u : 0u);  // a refused stream leaves no bytes
    }

    // The colour chunk's test: the whole stream within the window, nothing raised.
    for (const auto& [stream, whole] : {std::pair{Compressed(Pattern251(65536)), true},
                                        std::pair{Compressed(Pattern251(65537)), false},
                                        std::pair{std::string("not zlib"), false}}) {
        InflatingChunk chunk(stream, 65536, CopyFile, CopyPath());
        EXPECT_EQ(chunk.InflatesWithinWindow(), whole);
    }
}

TEST_F(KreuzInflate, ABombIsRefusedAsSoonAsItPassesItsBound) {
    // 20 MB of spaces in about 20 KB; the bound is a small chart's.
    const std::string bomb = Compressed(std::string(size_t{20} << 20, ' '));
    const size_t bound = 600000;
    InflatingChunk chunk(bomb, bound, CopyFile, CopyPath());
    EXPECT_EQ(ErrorOf([&] { chunk.Finish(); }), ErrInvalidCall);
    EXPECT_EQ(chunk.InflatedBytes(), bound + 1);
    EXPECT_EQ(std::filesystem::file_size(CopyPath()), 0u);

    // Once the first fields set a smaller bound, what came already may pass it.
    InflatingChunk sized(bomb, bound, CopyFile, CopyPath());
    sized.Skip(8);
    sized.LimitTo(1000);
    EXPECT_EQ(ErrorOf([&] { sized.Skip(70000); }), ErrInvalidCall);
    EXPECT_LE(sized.InflatedBytes(), 65537u);
}

TEST(KreuzAdler32, GivesZlibsCheckValue) {
    std::mt19937 random(7);
    std::string noise(300000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::string full(300000, '\xFF');  // the largest sums
    for (const std::string* bytes : {static_cast<const std::string*>(&noise), &full})
        for (const size_t n : {0, 1, 31, 32, 33, 5535, 5536, 5537, 5600, 100000, 299990})
            for (const size_t at : {0, 3})
                for (const uint32_t start : {1u, 0xFFF0FFF0u}) {
                    const auto* p = reinterpret_cast<const uint8_t*>(bytes->data()) + at;
                    ASSERT_EQ(Adler32(start, p, n), adler32(start, p, static_cast<uInt>(n)))
                        << n << " bytes from " << at << (bytes == &full ? " of 0xFF" : "");
                }
}
