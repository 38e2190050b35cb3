/*
 * Drives the file layer, in which open files are known by number, through real files in a folder
 * of their own. The tests write a file, open it under a number, move through it by one-based
 * positions and compare fields, text items or the bytes left on disk. Open numbers are shared by
 * the whole process, so each test closes them all at its end. Further tests cover bytes held in
 * memory, the nested lists of opened numbers and the error raised by each refused call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "RaisedError.h"
#include "platform/NumberedFiles.h"
#include "base/RunError.h"

namespace {

namespace fs = std::filesystem;

// The folder name joins the process id and the test name, so that test programs running side by
// side do not delete each other's files.
class NumberedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::path(::testing::TempDir()) / ("kqv_nf_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override {
        // Files are closed before their folder is removed; a number left open would also make the
        // next test's open fail as already in use.
        CloseAllFiles();
        fs::remove_all(Dir);
    }
    std::string Make(const std::string& name, const std::string& bytes) {
        std::string p = (Dir / name).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::string Slurp(const std::string& p) {
        // Binary mode keeps CR LF pairs as they are, which the text output test compares byte for
        // byte.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path Dir;
};

TEST_F(NumberedFilesTest, LittleEndianFieldsAndOneBasedPositions) {
    // 7F | 34 12 | FE FF | 78 56 34 12 | 00 00 C0 3F (1.5f) | FF FF FF FF
    std::string bytes = std::string("\x7F\x34\x12\xFE\xFF\x78\x56\x34\x12", 9) +
                        std::string("\x00\x00\xC0\x3F\xFF\xFF\xFF\xFF", 8);
    // The fields take 1 + 2 + 2 + 4 + 4 + 4 = 17 bytes. The two literals carry explicit lengths
    // because the second contains zero bytes, at which a plain C string would end.
    std::string p = Make("f.bin", bytes);
    OpenBinaryRead(1, p);
    EXPECT_EQ(FileLength(1), 17);
    EXPECT_EQ(Seek(1), 1);
    EXPECT_EQ(ReadByte(1), 0x7F);
    EXPECT_EQ(ReadInteger(1), 0x1234);
    EXPECT_EQ(ReadInteger(1), -2);
    EXPECT_EQ(ReadLong(1), 0x12345678);
    EXPECT_EQ(ReadSingle(1), 1.5f);
    EXPECT_EQ(ReadLong(1), -1);
    // Seek names the next byte to read and Loc the last one read, so after 17 bytes they differ by
    // one.
    EXPECT_EQ(Seek(1), 18);
    EXPECT_EQ(Loc(1), 17);
    EXPECT_TRUE(AtEndOfFile(1));
    Seek(1, 2);
    EXPECT_EQ(ReadByte(1), 0x34);
    // Position 6 is offset 5, the low byte 78 of the first Long, so the raw bytes come back in
    // file order.
    Seek(1, 6);
    EXPECT_EQ(ReadBytes(1, 4), std::string("\x78\x56\x34\x12"));
    CloseFile(1);
    EXPECT_FALSE(IsFileOpen(1));
}

TEST_F(NumberedFilesTest, ReadPastTheEndGivesZerosAndMovesOn) {
    std::string p = Make("short.bin", "\x01\x02");
    OpenBinaryRead(3, p);
    Seek(3, 2);
    EXPECT_EQ(ReadLong(3), 0x02);  // 02 then three missing bytes
    // The position moves by the full field size even when bytes are missing: 2 + 4 = 6, and the
    // three bytes read next bring it to 9.
    EXPECT_EQ(Seek(3), 6);
    EXPECT_EQ(ReadBytes(3, 3), std::string(3, '\0'));
    EXPECT_EQ(Seek(3), 9);
    Seek(3, 1000);
    EXPECT_EQ(ReadByte(3), 0);
    EXPECT_EQ(Seek(3), 1001);
    Seek(3, 1);  // back inside: the real bytes are still there
    EXPECT_EQ(ReadInteger(3), 0x0201);
    // A text of zeros far beyond what the file holds is refused, not built.
    EXPECT_EQ(ReadBytes(3, 65536).size(), 65536u);
    EXPECT_EQ(ErrorOf([] { ReadBytes(3, 0x7FFFFFFF); }), ErrReadPastEnd);
}

TEST_F(NumberedFilesTest, ReadsAcrossBlocksMatchTheFile) {
    std::string bytes;
    // i * 7 alone would repeat every 256 bytes; adding i / 256 makes neighbouring runs differ.
    // Byte 0 is 0, for example, while byte 256 is (1792 + 1) & 0xFF = 1.
    for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>((i * 7 + i / 256) & 0xFF));
    std::string p = Make("big.bin", bytes);
    OpenBinaryRead(2, p);
    std::string back;
    back.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) back.push_back(static_cast<char>(ReadByte(2)));
    EXPECT_EQ(back, bytes);
    // A field that straddles a block boundary, then a jump backwards.
    for (Long at : {65534, 65535, 131071, 3}) {
        Seek(2, at);
        uint32_t want = 0;
        // Builds the little-endian value from its highest byte down. The cast to uint8_t stops
        // bytes above 7F from being sign-extended into the upper bits, and at - 1 turns the
        // position into an offset.
        for (int k = 3; k >= 0; --k) want = (want << 8) | static_cast<uint8_t>(bytes[at - 1 + k]);
        EXPECT_EQ(static_cast<uint32_t>(ReadLong(2)), want) << at;
    }
}

// A write-only binary file keeps the bytes it does not write, across a block boundary
// too, and a write beyond the end leaves zeros in the gap.
TEST_F(NumberedFilesTest, BinaryWritesGoBackWholeAndKeepUntouchedBytes) {
    std::string original(150000, 'a');
    std::string p = Make("w.bin", original);
    OpenFile(4, p, FileMode::Binary, FileAccess::Write);
    // Positions 65535 to 65538 are offsets 65534 to 65537, so two bytes fall on each side of
    // offset 65536.
    Seek(4, 65535);  // straddles the first block boundary
    WriteBytes(4, "\x11\x22\x33\x44", 4);
    Seek(4, 10);
    WriteBytes(4, "\xFE\xFF", 2);
    Seek(4, 150003);  // beyond the end: the gap reads as zeros
    WriteBytes(4, "\x7E\x00\x00\x00\x40", 5);
    // The file ended at 150000. Positions 150001 and 150002 form the gap, and five bytes from
    // 150003 end at 150007. The length already counts them before the file is closed.
    EXPECT_EQ(FileLength(4), 150007);
    // Goes back to the first block after writing at the end, so the earlier changes there must
    // survive the moves between blocks.
    Seek(4, 100);
    WriteBytes(4, "XY", 2);
    CloseFile(4);

    std::string want = original;
    // Offsets in the expected string are one less than the positions written to.
    want.replace(65534, 4, "\x11\x22\x33\x44");
    want.replace(9, 2, "\xFE\xFF");
    want.replace(99, 2, "XY");
    want += std::string(2, '\0') + "\x7E" + std::string("\x00\x00\x00\x40", 4);
    EXPECT_EQ(Slurp(p), want);
}

TEST_F(NumberedFilesTest, TextOutputWritesLinesAndEmptiesTheFile) {
    std::string p = (Dir / "t.cfg").string();
    OpenFile(1, p, FileMode::Output);
    PrintLine(1, "[Section]");
    PrintLine(1, "");
    PrintLine(1, "Key=1");
    CloseFile(1);
    // Each line ends in CR LF, the last one and the empty one included.
    EXPECT_EQ(Slurp(p), "[Section]\r\n\r\nKey=1\r\n");
    // Opening for output is enough to empty the file; nothing has to be written.
    OpenFile(1, p, FileMode::Output);  // emptied
    CloseFile(1);
    EXPECT_EQ(Slurp(p), "");
}

TEST_F(NumberedFilesTest, InputItemsSplitAtCommasAndLineEnds) {
    // Covers blanks around an item, an empty line and three uses of quotes. A quote that opens an
    // item protects its comma, and what follows the closing quote up to the next comma is dropped,
    // so tail disappears. In Language= the quote comes too late to protect anything, and the comma
    // splits the item. The last quote is never closed, so its item runs to the end of the file.
    std::string q = Make("items.cfg",
                         "[Head]\r\n  Key = 5 ,Other=x\r\n\r\n \"a, b\" tail,next\r\n"
                         "Language=\"Fr, ench\"\n\"open");
    OpenFile(1, q, FileMode::Input);
    std::vector<std::string> items;
    while (!AtEndOfFile(1)) items.push_back(InputItem(1));
    EXPECT_EQ(items, (std::vector<std::string>{"[Head]", "Key = 5", "Other=x", "", "a, b", "next", "Language=\"Fr",
                                               "ench\"", "open"}));
    CloseFile(1);
    // A quote in the middle of an item is an ordinary character.
    std::string r = Make("mid.cfg", "Language=\"Fr\"\r\n");
    OpenFile(1, r, FileMode::Input);
    EXPECT_EQ(InputItem(1), "Language=\"Fr\"");
    EXPECT_TRUE(AtEndOfFile(1));
}

TEST_F(NumberedFilesTest, NumbersAndFreeFile) {
    std::string p = Make("a.bin", "x");
    EXPECT_EQ(FreeFile(), 1);
    OpenBinaryRead(1, p);
    OpenBinaryRead(2, p);  // the same file twice, shared
    // FreeFile gives the lowest number not in use: 3 while 1 and 2 are open, and 1 again once that
    // is closed, although 2 stays open.
    EXPECT_EQ(FreeFile(), 3);
    CloseFile(1);
    EXPECT_EQ(FreeFile(), 1);
    CloseFile(1);  // not open: no error
    // 511 is the highest number accepted; 512 is refused in the failure cases below.
    OpenBinaryRead(511, p);
    CloseAllFiles();
    EXPECT_FALSE(IsFileOpen(2));
    EXPECT_FALSE(IsFileOpen(511));
}

// Bytes held in memory read as a file of those bytes would: fields, text items,
// positions and the zeros past the end; nothing can be written to them.
TEST_F(NumberedFilesTest, BytesInMemoryReadAsAFileOfTheseBytes) {
    const std::string bytes = std::string("\x7F\x34\x12", 3) + "line one\r\nline two";
    // Runs the same reads on either kind of source and joins the results into one text, so a
    // single comparison covers values, positions and end tests.
    auto trace = [](Integer n) {
        std::string t = std::to_string(FileLength(n)) + " " + std::to_string(ReadByte(n)) + " " +
                        std::to_string(ReadInteger(n)) + "|" + InputItem(n) + "|" + InputItem(n) + "|" +
                        std::to_string(AtEndOfFile(n));
        // The data is 21 bytes long, so a Long at 20 finds two real bytes and two missing ones and
        // leaves the position at 24, past the end.
        Seek(n, 20);
        t += " " + std::to_string(ReadLong(n)) + " " + std::to_string(Seek(n)) + " " +
             std::to_string(IsPastEndOfFile(n));
        Seek(n, 2);
        return t + " " + ReadBytes(n, 2);
    };
    OpenBinaryRead(1, Make("f.bin", bytes));
    OpenBinaryReadMemory(2, bytes);
    EXPECT_EQ(trace(2), trace(1));
    EXPECT_EQ(ErrorOf([] { WriteBytes(2, "x", 1); }), ErrBadFileMode);
    // Number 2 is still open at this point, and the refused open must leave it closable by the
    // next line.
    EXPECT_EQ(ErrorOf([] { OpenBinaryReadMemory(2, "x"); }), ErrFileAlreadyOpen);
    CloseFile(2);
    EXPECT_FALSE(IsFileOpen(2));

    // Longer than a block of a file; and empty.
    std::string big;
    for (int i = 0; i < 200000; ++i) big.push_back(static_cast<char>((i * 7 + i / 256) & 0xFF));
    OpenBinaryReadMemory(3, big);
    // The first two positions straddle multiples of 65536; 199997 takes exactly the last four
    // bytes.
    for (Long at : {65534, 131071, 199997}) {
        Seek(3, at);
        EXPECT_EQ(ReadBytes(3, 4), big.substr(static_cast<size_t>(at - 1), 4)) << at;
    }
    OpenBinaryReadMemory(4, "");
    EXPECT_EQ(FileLength(4), 0);
    EXPECT_TRUE(AtEndOfFile(4));
    EXPECT_EQ(ReadByte(4), 0);
    // The read of a missing byte still moved the position, which is what puts an empty source past
    // its end.
    EXPECT_TRUE(IsPastEndOfFile(4));

    // The file holds a copy: it reads on after the bytes it was opened with are gone.
    auto gone = std::make_unique<std::string>("copied");
    OpenBinaryReadMemory(5, *gone);
    gone.reset();
    EXPECT_EQ(ReadBytes(5, 6), "copied");
}

// Records nest; each lists the numbers opened since it began, and only while one runs.
TEST_F(NumberedFilesTest, ARecordListsTheNumbersOpenedWhileItRuns) {
    const std::string p = Make("a.bin", "x");
    // BeginOpenRecord returns where its record starts in the common list, so a record's numbers
    // run from that index to the current count.
    auto since = [](size_t start) {
        std::vector<Integer> numbers;
        for (size_t i = start; i < OpenedCount(); ++i) numbers.push_back(OpenedNumber(i));
        return numbers;
    };
    OpenBinaryRead(1, p);  // before any record
    const size_t outer = BeginOpenRecord();
    OpenBinaryRead(2, p);
    const size_t inner = BeginOpenRecord();
    OpenBinaryReadMemory(7, "y");
    EXPECT_EQ(since(inner), std::vector<Integer>{7});
    EXPECT_EQ(since(outer), (std::vector<Integer>{2, 7}));
    EndOpenRecord(inner);
    OpenFile(3, (Dir / "t.txt").string(), FileMode::Output);
    // Ending the inner record took 7 off the list although that file is still open, so the outer
    // record goes on from 2 with 3.
    EXPECT_EQ(since(outer), (std::vector<Integer>{2, 3}));
    EndOpenRecord(outer);
    OpenBinaryRead(4, p);
    // With no record running, opening number 4 adds nothing to the list.
    EXPECT_EQ(OpenedCount(), 0u);
}

TEST_F(NumberedFilesTest, FailuresRaiseTheRuntimeNumbers) {
    std::string p = Make("a.bin", "abc");
    std::string missing = (Dir / "none.bin").string();
    std::string noFolder = (Dir / "no" / "x.txt").string();
    std::string folder = Dir.string();
    struct Case {
        const char* what;
        std::function<void()> run;
        int error;
    };
    // The order matters: the cases that open the missing path for output or for binary writing
    // create that file, so those expecting it to be absent come first.
    const std::vector<Case> cases = {
        {"number 0", [] { ReadByte(0); }, ErrBadFileNumber},
        {"number 512", [&] { OpenBinaryRead(512, p); }, ErrBadFileNumber},
        {"not open", [] { ReadByte(9); }, ErrBadFileNumber},
        {"not open length", [] { FileLength(9); }, ErrBadFileNumber},
        {"already open",
         [&] {
             OpenBinaryRead(1, p);
             OpenBinaryRead(1, p);
         },
         ErrFileAlreadyOpen},
        {"missing file", [&] { OpenBinaryRead(1, missing); }, ErrFileNotFound},
        {"missing text file", [&] { OpenFile(1, missing, FileMode::Input); }, ErrFileNotFound},
        {"empty path", [] { OpenBinaryRead(1, ""); }, ErrFileNotFound},
        {"missing folder", [&] { OpenFile(1, noFolder, FileMode::Output); }, ErrPathNotFound},
        {"a folder", [&] { OpenBinaryRead(1, folder); }, ErrFileAccess},
        {"folder for output", [&] { OpenFile(1, folder, FileMode::Output); }, ErrFileAccess},
        {"length of a folder", [&] { FileLen(folder); }, ErrFileAccess},
        {"length of a missing file", [&] { FileLen(missing); }, ErrFileNotFound},
        {"position 0",
         [&] {
             OpenBinaryRead(1, p);
             Seek(1, 0);
         },
         ErrBadRecordNumber},
        {"write read-only",
         [&] {
             OpenBinaryRead(1, p);
             WriteBytes(1, "x", 1);
         },
         ErrBadFileMode},
        {"print read-only",
         [&] {
             OpenBinaryRead(1, p);
             PrintLine(1, "x");
         },
         ErrBadFileMode},
        {"binary read of text",
         [&] {
             OpenFile(1, p, FileMode::Input);
             ReadByte(1);
         },
         ErrBadFileMode},
        {"item of output",
         [&] {
             OpenFile(1, missing, FileMode::Output);
             InputItem(1);
         },
         ErrBadFileMode},
        {"read write-only",
         [&] {
             OpenFile(1, missing, FileMode::Binary, FileAccess::Write);
             ReadLong(1);
         },
         ErrBadFileMode},
        {"negative count",
         [&] {
             OpenBinaryRead(1, p);
             ReadBytes(1, -1);
         },
         ErrInvalidCall},
        {"item past end",
         [&] {
             OpenFile(1, p, FileMode::Input);
             // The file holds three bytes, so position 4 is valid but leaves no item to read.
             Seek(1, 4);
             InputItem(1);
         },
         ErrInputPastEnd},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.run), c.error) << c.what;
        // Several cases fail with number 1 still open; without this the next one would raise the
        // already-open error instead of its own.
        CloseAllFiles();
    }
    EXPECT_EQ(FileLen(p), 3);
    EXPECT_EQ(Slurp(p), "abc");  // a refused write changed nothing
}

}  // namespace
