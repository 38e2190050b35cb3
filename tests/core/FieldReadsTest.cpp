/*
 * Tests the reads of binary fields from an open numbered file, and the byte swaps and text
 * trimming that need no file. The fixture writes each case's bytes to a scratch file and opens it
 * as number 1; the test then makes its call and compares the text returned, the position reached,
 * or the number of the RunError thrown. Positions count from 1, so a read that uses up a file of 4
 * bytes leaves Seek(1) at 5. Cases of one test share a single path, each overwriting the last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/NumberedFiles.h"
#include "services/reading/FieldReads.h"
#include "base/RunError.h"

namespace {

namespace fs = std::filesystem;

// Opens the given bytes as binary file number 1.
class BinaryReadTest : public ::testing::Test {
protected:
    // Files are closed before the removal because a test leaves number 1 open after its last case.
    void TearDown() override {
        CloseAllFiles();
        fs::remove(Path);
    }
    void Open(const std::string& bytes) {
        // Number 1 may still be open from the case before, and must be free before it is opened
        // again.
        CloseAllFiles();
        // The process id and test name keep tests that run at the same time in separate processes
        // from writing to the same file.
        Path = (fs::path(::testing::TempDir()) / ("kqv_br_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        // The stream is a temporary, destroyed at the end of this statement, so the bytes are
        // flushed and the file closed before it is opened for reading.
        std::ofstream(Path, std::ios::binary | std::ios::trunc) << bytes;
        OpenBinaryRead(1, Path);
    }
    std::string Path;
};

// Builds a string from byte values. Going through a list keeps zero bytes, where a string literal
// converted to std::string would stop at the first one.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

TEST_F(BinaryReadTest, ReadFileStringForms) {
    struct Case {
        const char* what;
        std::string bytes;
        // Zero or more is a fixed length; -1, -2 and -3 stand for a length prefix of 16 bits, 32
        // bits and one byte.
        Integer lenSpec;
        bool bigEndian;
        std::string text;  // expected when error is 0
        Long seekAfter;
        int error;
    };
    // A fixed length may run past the end: 4 asked of "AB" gives two NULs as padding and still
    // moves to position 5. A prefix may not: a length greater than the bytes left is an error, and
    // so is one that is negative as a signed number, such as FF FF, which is -1.
    const std::vector<Case> cases = {
        {"1-byte prefix", B({3, 'A', 'B', 'C'}), -3, false, "ABC", 5, 0},
        {"1-byte prefix 0", B({0, 'A'}), -3, false, "", 2, 0},
        {"16-bit big-endian", B({0, 3, 'A', 'B', 'C'}), -1, true, "ABC", 6, 0},
        {"16-bit little-endian", B({2, 0, 'h', 'i'}), -1, false, "hi", 5, 0},
        {"32-bit little-endian", B({2, 0, 0, 0, 'h', 'i'}), -2, false, "hi", 7, 0},
        {"32-bit big-endian", B({0, 0, 0, 2, 'h', 'i'}), -2, true, "hi", 7, 0},
        {"fixed keeps NULs", B({'A', 0, 'B', 0}), 4, false, B({'A', 0, 'B', 0}), 5, 0},
        {"fixed past the end", B({'A', 'B'}), 4, false, B({'A', 'B', 0, 0}), 5, 0},
        {"length 0 reads nothing", B({'A'}), 0, false, "", 1, 0},
        {"prefix fills the file", B({2, 'A', 'B'}), -3, false, "AB", 4, 0},
        // 00 03 read little-endian is 768, more than the three bytes left.
        {"prefix beyond the file", B({0, 3, 'A', 'B', 'C'}), -1, false, "", 0, ErrReadPastEnd},
        {"1-byte prefix beyond", B({5, 'A'}), -3, false, "", 0, ErrReadPastEnd},
        {"32-bit prefix huge", B({0xFF, 0xFF, 0xFF, 0x7F, 'A'}), -2, false, "", 0, ErrReadPastEnd},
        {"negative 16-bit", B({0xFF, 0xFF, 'A'}), -1, false, "", 0, ErrInvalidCall},
        {"negative 32-bit", B({0, 0, 0, 0x80, 'A'}), -2, false, "", 0, ErrInvalidCall},
        {"negative big-endian", B({0x80, 0, 'A'}), -1, true, "", 0, ErrInvalidCall},
        {"lenSpec -4", B({1, 'A'}), -4, false, "", 0, ErrInvalidCall},
    };
    for (const Case& c : cases) {
        Open(c.bytes);
        if (c.error != 0) {
            try {
                ReadFileString(c.lenSpec, 1, c.bigEndian);
                // Reached only if the call returned without throwing, which would otherwise let
                // the case pass unnoticed.
                ADD_FAILURE() << c.what << ": no error";
            } catch (const RunError& e) {
                EXPECT_EQ(e.Number, c.error) << c.what;
            }
            continue;
        }
        EXPECT_EQ(ReadFileString(c.lenSpec, 1, c.bigEndian), c.text) << c.what;
        EXPECT_EQ(Seek(1), c.seekAfter) << c.what;
    }
}

TEST_F(BinaryReadTest, SkipFileBytesForms) {
    struct Case {
        const char* what;
        std::string bytes;
        Long start;
        // A positive count moves forward by that many bytes. -1, -2 and -3 skip one block with a
        // prefix of 16 bits, 32 bits or one byte. Tens, hundreds and thousands repeat this for
        // 16-bit, 32-bit and 1-byte prefixes: -20 skips two 16-bit blocks, -200 two 32-bit ones,
        // and -1234 a single 1-byte block, the rest being dropped. -5 is a plain move back.
        Long count;
        bool bigEndian;
        Long seekAfter;  // expected when error is 0
        int error;
    };
    const std::string twoLongBlocks = B({2, 0, 0, 0, 0xAA, 0xBB, 1, 0, 0, 0, 0xCC});
    const std::string threeByteBlocks = B({1, 0xAA, 0, 2, 0xBB, 0xCC, 'z'});
    const std::string twoWordBlocks = B({2, 0, 0xAA, 0xBB, 1, 0, 0xCC, 'z'});
    // For -200 the blocks take 4 + 2 and 4 + 1 bytes, 11 in all, so position 1 becomes 12. Moving
    // past the end is allowed, but moving before byte 1 is not: 3 - 5 is -2. The repeat count must
    // fit 16 bits, and -32768000 asks for 32768 blocks.
    const std::vector<Case> cases = {
        {"plain count", B({1, 2, 3, 4, 5, 6}), 1, 5, false, 6, 0},
        {"count 0", B({1}), 1, 0, false, 1, 0},
        {"past the end", B({1, 2, 3}), 1, 100, false, 101, 0},
        {"-200: two 32-bit blocks", twoLongBlocks, 1, -200, false, 12, 0},
        {"-2000: two 1-byte blocks", threeByteBlocks, 1, -2000, false, 4, 0},
        {"-3000: three 1-byte blocks", threeByteBlocks, 1, -3000, false, 7, 0},
        {"-1234: one 1-byte block", threeByteBlocks, 1, -1234, false, 3, 0},
        {"-10: one 16-bit block", twoWordBlocks, 1, -10, false, 5, 0},
        {"-20: two 16-bit blocks", twoWordBlocks, 1, -20, false, 8, 0},
        {"-1 big-endian", B({0, 2, 0xAA, 0xBB, 'z'}), 1, -1, true, 5, 0},
        {"-2 big-endian", B({0, 0, 0, 1, 0xAA, 'z'}), 1, -2, true, 6, 0},
        {"-3 prefix 0", B({0, 'z'}), 1, -3, false, 2, 0},
        {"-5 moves back", B({1, 2, 3, 4, 5, 6, 7, 8}), 8, -5, false, 3, 0},
        {"back before the start", B({1, 2, 3}), 3, -5, false, 0, ErrBadRecordNumber},
        {"negative 16-bit prefix", B({0xFE, 0xFF, 1, 2, 3}), 1, -1, false, 0, ErrInvalidCall},
        {"negative 32-bit prefix", B({0xFF, 0xFF, 0xFF, 0xFF}), 1, -2, false, 0, ErrInvalidCall},
        {"negative in a repeat", B({1, 0, 0xAA, 0xFF, 0xFF}), 1, -20, false, 0, ErrInvalidCall},
        {"more than 32767 blocks", B({0}), 1, -32768000, false, 0, ErrOverflow},
    };
    for (const Case& c : cases) {
        Open(c.bytes);
        // The start matters for the moves back: from 8, a count of -5 lands on 3.
        Seek(1, c.start);
        if (c.error != 0) {
            try {
                SkipFileBytes(c.count, 1, c.bigEndian);
                ADD_FAILURE() << c.what << ": no error";
            } catch (const RunError& e) {
                EXPECT_EQ(e.Number, c.error) << c.what;
            }
            continue;
        }
        SkipFileBytes(c.count, 1, c.bigEndian);
        EXPECT_EQ(Seek(1), c.seekAfter) << c.what;
    }
}

TEST_F(BinaryReadTest, TextLinesEndAtLineFeedsAndPieces) {
    auto lines = [this](const std::string& bytes, int calls) {
        Open(bytes);
        std::vector<std::string> out;
        for (int i = 0; i < calls; ++i) out.push_back(ReadTextLineBinary(1));
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(lines("abc\r\ndef", 2), (V{"abc", "def"}));
    EXPECT_EQ(lines(B({'x', 0, 0}), 1), (V{"x"}));
    // Text that no line feed ends loses its leading blanks and is cut at the NUL, but the blank
    // before the NUL stays.
    EXPECT_EQ(lines(B({' ', 'x', ' ', 0}), 1), (V{"x "}));
    // An ended line keeps its blanks and NULs; an empty line is empty.
    EXPECT_EQ(lines(B({' ', 'a', 0, 'b', ' ', '\n', '\n', 'c'}), 3), (V{B({' ', 'a', 0, 'b', ' '}), "", "c"}));
    // No byte left: the empty text, and one byte was read past the end.
    EXPECT_EQ(lines("ab\n", 2), (V{"ab", ""}));
    // The three bytes leave the position at 4 after the first call; the second call's failed read
    // moves it on to 5.
    EXPECT_EQ(Seek(1), 5);

    // A line is handed out in pieces of at most 256 bytes, so 300 bytes without a line feed come
    // back as 256 and then 44.
    std::vector<std::string> long300 = lines(std::string(300, 'a'), 2);
    EXPECT_EQ(long300[0], std::string(256, 'a'));
    EXPECT_EQ(long300[1], std::string(44, 'a'));
    // A CR LF split between two pieces: the first keeps its CR, the next is empty.
    std::vector<std::string> split = lines(std::string(255, 'b') + "\r\nc", 3);
    EXPECT_EQ(split[0], std::string(255, 'b') + "\r");
    EXPECT_EQ(split[1], "");
    EXPECT_EQ(split[2], "c");
}

TEST(BinaryRead, ByteSwaps) {
    EXPECT_EQ(SwapBytes16(0x0500), 5);
    // The result is signed: 00 FF becomes FF00, which is -256.
    EXPECT_EQ(SwapBytes16(0x00FF), -256);
    EXPECT_EQ(SwapBytes16(static_cast<Integer>(0x80FF)), static_cast<Integer>(0xFF80));
    EXPECT_EQ(SwapBytes32(65536), 256);
    EXPECT_EQ(SwapBytes32(0x000000FF), static_cast<Long>(0xFF000000u));
    EXPECT_EQ(SwapBytes32(0x12345678), 0x78563412);
}

TEST(BinaryRead, TrimAtNulCases) {
    struct Case {
        std::string text;
        bool emptyIfLeadingNul;
        std::string want;
    };
    // Blanks at both ends go before the cut at a NUL. In "ab" followed by a blank and two NULs,
    // the NULs shield the blank, so it stays. A leading NUL gives the empty text only when the
    // flag is set; otherwise it is passed over.
    const std::vector<Case> cases = {
        {B({' ', 'a', 'b', 0, 'c', 'd'}), false, "ab"},
        {B({0, 'a', 'b'}), true, ""},
        {B({0, 'a', 'b'}), false, "ab"},
        {B({' ', 0, 'a'}), true, ""},  // the blank goes first, then the NUL leads
        {B({'a', 'b', ' ', 0, 0}), false, "ab "},
        {B({0, 0}), false, ""},
        {"   ", true, ""},
        {"", false, ""},
        {" plain text ", false, "plain text"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimAtNul(c.text, c.emptyIfLeadingNul), c.want);
}

}  // namespace
