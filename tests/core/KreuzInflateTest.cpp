// Compressed Kreuz chunks read as they inflate: read as the buffer of spaces they
// would inflate into, whatever the window; and damaged or over-long streams
// refused, a bomb with no more than the window past its bound.
#include <gtest/gtest.h>

#include <string>

#include "KreuzWriter.h"
#include "RaisedError.h"
#include "base/RunError.h"
#include "readers/kreuz/KreuzInflate.h"

namespace {

using kreuzwriter::Compressed;

// n bytes that repeat only every 251, so that a byte read from the wrong place shows.
std::string Pattern251(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i % 251);
    return s;
}

// Reads the chunk in pieces of the given size (taken in place up to the window's
// size) until a read passes the end; the bytes after the last whole piece are left.
std::string ReadAll(InflatingChunk& chunk, size_t piece) {
    std::string all;
    for (;;) {
        std::string next;
        const int error = ErrorOf([&] {
            next = piece <= KreuzInflateBufferBytes
                       ? std::string(reinterpret_cast<const char*>(chunk.Take(piece)), piece)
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

TEST(KreuzInflate, ReadsAsTheBufferOfSpacesItInflatesInto) {
    // The buffer is at least 65,536 bytes and 8 longer than the stream.
    for (const size_t n : {size_t{0}, size_t{10}, size_t{65528}, size_t{65529}, size_t{65536}, size_t{200001}}) {
        SCOPED_TRACE(n);
        const std::string data = Pattern251(n);
        const std::string buffer = data + std::string(std::max<size_t>(65536, n + 8) - n, ' ');
        for (const size_t piece : {size_t{1}, size_t{36009}, size_t{70000}}) {
            SCOPED_TRACE(piece);
            InflatingChunk chunk(Compressed(data), n);
            EXPECT_TRUE(ReadAll(chunk, piece) == buffer.substr(0, buffer.size() / piece * piece));
            chunk.Finish();
            // A bound past the least buffer widens the window, here after the first
            // 8 bytes, as the size of a chart's data sets it.
            InflatingChunk widened(Compressed(data), n);
            const std::string first(reinterpret_cast<const char*>(widened.Take(8)), 8);
            widened.LimitTo(KreuzLargeWindowBytes);
            const std::string rest = ReadAll(widened, piece);
            EXPECT_TRUE(first + rest == buffer.substr(0, 8 + (buffer.size() - 8) / piece * piece));
            widened.Finish();
        }
    }
}

TEST(KreuzInflate, DamagedOrOverLongStreamsAreRefused) {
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
    for (const Case& k :
         {Case{"exactly the bound", Compressed(data), 100000, true},
          Case{"one byte past the bound", Compressed(data), 99999, false},
          Case{"cut short", truncated, 100000, false}, Case{"a damaged byte", damaged, 100000, false},
          Case{"a wrong check value", wrongCheck, 100000, false},
          Case{"not zlib", "not zlib at all", 100000, false}, Case{"nothing", "", 100000, false}}) {
        SCOPED_TRACE(k.Why);
        InflatingChunk chunk(k.Stream, k.MostBytes);
        const int error = ErrorOf([&] {
            chunk.Skip(100000);
            chunk.Finish();
        });
        EXPECT_EQ(error, k.Whole ? 0 : ErrInvalidCall);
        EXPECT_EQ(ErrorOf([&] { chunk.TakeByte(); }), k.Whole ? ErrInputPastEnd : ErrInvalidCall);
        chunk.Finish();
    }

    // The colour chunk's test: the whole stream within the window, nothing raised.
    for (const auto& [stream, whole] :
         {std::pair{Compressed(Pattern251(65536)), true}, std::pair{Compressed(Pattern251(65537)), false},
          std::pair{std::string("not zlib"), false}}) {
        InflatingChunk chunk(stream, 65536);
        EXPECT_EQ(chunk.InflatesWithinWindow(), whole);
    }
}

TEST(KreuzInflate, ABombIsRefusedAsSoonAsItPassesItsBound) {
    // 20 MB of spaces in about 20 KB; the bound is a small chart's.
    const std::string bomb = Compressed(std::string(size_t{20} << 20, ' '));
    const size_t bound = 600000;
    InflatingChunk chunk(bomb, bound);
    EXPECT_EQ(ErrorOf([&] { chunk.Finish(); }), ErrInvalidCall);
    EXPECT_EQ(chunk.InflatedBytes(), bound + 1);

    // Once the first fields set a smaller bound, what came already may pass it.
    InflatingChunk sized(bomb, bound);
    sized.Skip(8);
    sized.LimitTo(1000);
    EXPECT_EQ(ErrorOf([&] { sized.Skip(70000); }), ErrInvalidCall);
    EXPECT_LE(sized.InflatedBytes(), 65537u);
}
