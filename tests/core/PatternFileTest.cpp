/*
 * Runs small reader bodies inside the common reading frame and checks what the frame does around
 * them. The frame opens the file or one library item, hands the body a read context, and turns
 * errors into a result once the file is closed and the pointer reset. A test first writes its
 * file, then moves a clock held in the fixture while the body reads and asks for progress. The
 * last test checks size limits directly on the shared model, which the fixture resets before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/PatternModel.h"
#include "platform/Host.h"
#include "platform/NumberedFiles.h"
#include "services/reading/PatternFile.h"
#include "services/reading/RunReader.h"
#include "base/RunError.h"
#include "services/Language.h"
#include "viewer/shell/ShellState.h"

namespace {

namespace fs = std::filesystem;

// A frame with a hand-driven clock and host hooks that record what they see.
class ReadingFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::path(::testing::TempDir()) / ("kqv_rf_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Pattern.LibraryFamily = 0;
        ResetPatternModel(Pattern);
        // The hook reads Now afresh at each call, so a test lets time pass by adding to it.
        Host().MonotonicSeconds = [this] { return Now; };
        Host().SetBusyCursor = [this](bool busy) { BusyCalls.push_back(busy); };
        Host().ShowStatus = [this](const std::string& text) { Status.push_back(text); };
        Host().ProcessEvents = [this] { ++Events; };
        SetProgressClockStride(1);  // the hand-driven clock is looked at on every check
    }
    void TearDown() override {
        SetProgressClockStride(DefaultProgressClockStride);
        CloseAllFiles();
        // The hooks point into this fixture, so they have to be replaced before it is destroyed.
        ResetHostServices();
        ResetPatternModel(Pattern);
        Pattern.LibraryItems.Redim(0);
        LangEntries.Redim(0);
        LangEntryCount = 0;
        fs::remove_all(Dir);
    }
    void UseFile(const std::string& bytes) {
        Path = (Dir / "pattern.bin").string();
        std::ofstream(Path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Runs body in the frame on the file, at the item of selector.
    ReadResult Run(const ReadBody& body, Integer selector = 0) {
        // Selector 0 reads the whole file; library items start at selector 2.
        return RunReader(Pattern, ReadSource::File(Path, selector), body);
    }
    // A reader in the frame's calling order: reads `count` bytes, one progress
    // check per byte, the clock moving `step` seconds per byte; keeps its read window.
    ReadResult ReadBytesAsReader(int count, double step) {
        const ReadResult result = Run([this, count, step](ReadContext& r) {
            WindowStart = r.ItemStart;
            WindowLength = r.ItemLength;
            for (int i = 0; i < count; ++i) {
                r.Input.GetByte();
                Now += step;
                r.CheckProgress();
            }
            // The body ends with Read, not ReadUnchecked, so it leaves a chart size within the
            // limits that the size test below sets out.
            r.Model.PatternWidth = 10;
            r.Model.PatternHeight = 10;
            return ReadOutcome::Read;
        });
        // Keeps the error code for tests that look at the result only as true or false.
        LastError = result.Failure.Error;
        return result;
    }
    // Whether no file is open.
    static bool NoFileOpen() {
        // Looks through the whole range of valid file numbers, so a file left open under an
        // unexpected number is found too.
        for (Integer n = 1; n <= 511; ++n)
            if (IsFileOpen(n)) return false;
        return true;
    }
    std::string Path;
    int64_t WindowStart = -1, WindowLength = -1;
    fs::path Dir;
    double Now = 100.0;
    std::vector<bool> BusyCalls;
    std::vector<std::string> Status;
    int Events = 0;
    int LastError = 0;
};

TEST_F(ReadingFrameTest, WholeFileReadsFromTheFirstByte) {
    UseFile("abcdef");
    EXPECT_TRUE(ReadBytesAsReader(6, 0.01));
    EXPECT_EQ(WindowStart, 0);
    EXPECT_EQ(WindowLength, 6);
    // One busy call when reading starts and one reset at its end.
    EXPECT_EQ(BusyCalls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(NoFileOpen());
}

TEST_F(ReadingFrameTest, EmptyOrMissingFileFailsBeforeAnythingOpens) {
    UseFile("");
    EXPECT_FALSE(ReadBytesAsReader(1, 0));
    EXPECT_EQ(LastError, ErrEmptyOrBadFile);
    Path = (Dir / "missing.pat").string();
    EXPECT_FALSE(ReadBytesAsReader(1, 0));
    EXPECT_EQ(LastError, ErrFileNotFound);
    // The pointer was never made busy; the frame's end only resets it.
    EXPECT_EQ(BusyCalls, (std::vector<bool>{false, false}));
    EXPECT_TRUE(NoFileOpen());
}

TEST_F(ReadingFrameTest, ReadPastTheEndFailsHoweverFast) {
    UseFile("abc");
    EXPECT_TRUE(ReadBytesAsReader(3, 0));   // reaching the end exactly is fine
    // With a step of 0 the clock never advances, so this failure cannot depend on the half-second
    // progress interval.
    EXPECT_FALSE(ReadBytesAsReader(4, 0));  // one byte beyond, within no time at all
    EXPECT_EQ(LastError, ErrInputPastEnd);
    EXPECT_FALSE(ReadBytesAsReader(4, 1.0));
    EXPECT_EQ(LastError, ErrInputPastEnd);
    EXPECT_TRUE(NoFileOpen());
    EXPECT_EQ(BusyCalls.back(), false);
}

TEST_F(ReadingFrameTest, ProgressShowsPercentageAtMostEveryHalfSecond) {
    LangEntries.Redim(1);
    LangEntries[1].Id = 0x7603;
    // The status text comes from the language table: %1 is replaced by the number and the second
    // percent sign stays, which gives 40%.
    LangEntries[1].Text = "%1%";
    LangEntryCount = 1;
    UseFile(std::string(10, 'x'));
    Run([this](ReadContext& r) {
        r.Input.Skip(2);
        Now += 0.49;
        r.CheckProgress();
        EXPECT_TRUE(Status.empty());
        EXPECT_EQ(Events, 0);
        Now += 0.01;  // 0.5 s since the open
        // Four of ten bytes are now behind the position, hence 40%.
        r.Input.Skip(2);
        r.CheckProgress();
        Now += 0.3;
        r.CheckProgress();  // the interval started again at the last working check
        // 0.3 + 0.25 = 0.55 s since the last status, so this check reports again, with seven of
        // ten bytes read.
        Now += 0.25;
        r.Input.Skip(3);
        r.CheckProgress();
        return ReadOutcome::ReadUnchecked;
    });
    EXPECT_EQ(Status, (std::vector<std::string>{"40%", "70%"}));
    // Events are handled together with each status and not at the checks in between.
    EXPECT_EQ(Events, 2);
}

TEST_F(ReadingFrameTest, TheClockIsAskedOncePerStrideButTheEndIsTestedAtEveryCheck) {
    LangEntries.Redim(1);
    LangEntries[1].Id = 0x7603;
    LangEntries[1].Text = "%1%";
    LangEntryCount = 1;
    int clockAsked = 0;
    Host().MonotonicSeconds = [this, &clockAsked] {
        ++clockAsked;
        return Now;
    };
    constexpr int Stride = 100;
    SetProgressClockStride(Stride);
    UseFile(std::string(1000, 'x'));
    Run([this, &clockAsked](ReadContext& r) {
        // Looks at the clock made while the file was being opened are not counted.
        clockAsked = 0;
        for (int i = 0; i < 1000; ++i) {
            r.Input.GetByte();
            // A hundred steps make 0.11 s, so the fifth look comes at 0.55 s, after 500 of 1000
            // bytes, and the tenth at 1.1 s.
            Now += 0.0011;
            r.CheckProgress();
        }
        return ReadOutcome::ReadUnchecked;
    });
    // Ten looks at the clock; the status shows at the first look half a second
    // after the open (0.55 s) and at the first half a second after that (1.1 s),
    // each time asking the clock once more for the next interval.
    EXPECT_EQ(Status, (std::vector<std::string>{"50%", "100%"}));
    EXPECT_EQ(clockAsked, 1000 / Stride + 2);
}

TEST_F(ReadingFrameTest, LibraryItemsGetLengthsAndReadWindows) {
    // Three items starting at positions 5, 9 and 15 of a 20-byte file.
    UseFile(
        "head"
        "AAAA"
        "BBBBBB"
        "CCCCCC");
    PatternModel& m = Pattern;
    m.LibraryItems.Redim(3);
    const char* names[] = {"first", "second", "last"};
    const Long offsets[] = {5, 9, 15};
    for (int i = 1; i <= 3; ++i) {
        m.LibraryItems[i].Name = names[i - 1];
        m.LibraryItems[i].Offset = offsets[i - 1];
    }
    m.LibraryItemCount = 3;
    // Lengths need the file's size as well as the offsets, so they are worked out inside a read.
    // An item reaches to the next one's offset: 9 - 5 = 4 and 15 - 9 = 6.
    Run([](ReadContext& r) {
        ComputeLibraryItemLengths(r.Model, r.Input);
        return ReadOutcome::ReadUnchecked;
    });
    EXPECT_EQ(m.LibraryItems[1].Length, 4);
    EXPECT_EQ(m.LibraryItems[2].Length, 6);
    EXPECT_EQ(m.LibraryItems[3].Length, 5);  // the file length minus its Offset

    // The selector names the item: 2 the first, 4 the last.
    const struct {
        // One more than the item's index, so item 1 has selector 2.
        Integer Selector;
        int64_t Start, Length;
        std::string Bytes;
    } items[] = {{2, 5, 4, "A"}, {4, 15, 5, "CCCCCC"}};
    for (const auto& item : items) {
        std::string read;
        EXPECT_TRUE(Run(
            [&](ReadContext& r) {
                EXPECT_EQ(r.ItemStart, item.Start);
                EXPECT_EQ(r.ItemLength, item.Length);
                EXPECT_EQ(r.Input.Position(), item.Start);
                // The last item gives all six of its bytes although its length is 5: the length
                // describes the item but does not cut the read short.
                read = r.Input.GetText(static_cast<int64_t>(item.Bytes.size()));
                return ReadOutcome::ReadUnchecked;
            },
            item.Selector));
        EXPECT_EQ(read, item.Bytes);
    }
    // Selector 9 would be item 8 of three.
    EXPECT_EQ(Run([](ReadContext&) { return ReadOutcome::ReadUnchecked; }, 9).Failure.Error,
              ErrSubscript);  // no such item
}

TEST_F(ReadingFrameTest, ItemOutsideTheFileFailsItsReadAloneWithNothingLeftOpen) {
    UseFile(
        "head"
        "AAAA"
        "BBBBBB"
        "CCCCCC");  // 20 bytes
    struct Case {
        Long Offset, Length;
        bool Opens;
    };
    PatternModel& m = Pattern;
    // An item opens if its offset is from 1 to 20 and offset plus length is at most 21: 15 + 6
    // just fits, 15 + 7 does not. Offset 21 fails even with length 0. A negative length means the
    // rest of the file, 20 - 5 + 1 = 16 bytes for offset 5. The last case adds up to more than 32
    // signed bits hold, and it must be refused rather than wrap to a small sum.
    for (const Case c : {Case{1, 20, true}, Case{20, 0, true}, Case{15, 6, true}, Case{15, 7, false},
                         Case{0, 4, false}, Case{-3, 4, false}, Case{21, 0, false}, Case{100000, 4, false},
                         Case{5, -1, true}, Case{5, 2147483647, false}}) {
        SCOPED_TRACE(std::to_string(c.Offset) + " " + std::to_string(c.Length));
        m.LibraryItems.Redim(1);
        m.LibraryItems[1] = {"item", c.Offset, c.Length};
        const ReadResult result = Run(
            [&c](ReadContext& r) {
                // These checks run only for items that open; for the others the frame fails before
                // calling the body.
                EXPECT_EQ(r.Input.Position(), c.Offset);
                EXPECT_EQ(r.ItemLength, c.Length >= 0 ? c.Length : 20 - c.Offset + 1);
                return ReadOutcome::ReadUnchecked;
            },
            2);
        EXPECT_EQ(static_cast<bool>(result), c.Opens);
        if (!c.Opens) {
            EXPECT_EQ(result.Failure.Error, ErrBadRecordNumber);
        }
        EXPECT_TRUE(NoFileOpen());
    }
}

TEST_F(ReadingFrameTest, ChartAndDesignSizes) {
    struct Case {
        Integer embroidery, quilting, width, height, fabricX, fabricY;
        Integer valid, fabricXAfter, fabricYAfter;
    };
    // A chart needs both sides from 1 to 4000, and fabric counts of 0 or less become 13 even when
    // the size is refused, as with 4001 x 10. Embroidery and quilting designs need only positive
    // sides: 20000 x 30000 passes, and their fabric counts stay as they are, -5 included.
    const std::vector<Case> cases = {
        {False, False, 4000, 4000, 14, 14, True, 14, 14}, {False, False, 1, 1, 0, -5, True, 13, 13},
        {False, False, 4001, 10, 0, 13, False, 13, 13},   {False, False, 10, 4001, 13, 13, False, 13, 13},
        {False, False, 0, 10, 13, 13, False, 13, 13},     {False, False, 10, -2, 13, 13, False, 13, 13},
        {True, False, 1, 1, 0, -5, True, 0, -5},          {True, False, 20000, 30000, 254, 254, True, 254, 254},
        {True, False, 0, 30, 254, 254, False, 254, 254},  {False, True, 12, 1, 0, 0, True, 0, 0},
        {False, True, 12, 0, 0, 0, False, 0, 0},
    };
    for (const Case& c : cases) {
        PatternModel& m = Pattern;
        // The model is reused from case to case, so all six inputs are set again, among them
        // counts the previous check may have changed.
        m.IsEmbroidery = c.embroidery;
        m.IsQuilting = c.quilting;
        m.PatternWidth = c.width;
        m.PatternHeight = c.height;
        m.FabricCountX = c.fabricX;
        m.FabricCountY = c.fabricY;
        SCOPED_TRACE(::testing::Message()
                     << c.width << " x " << c.height << " design " << (c.embroidery || c.quilting));
        EXPECT_EQ(ValidatePatternSize(Pattern), c.valid != False);
        EXPECT_EQ(m.FabricCountX, c.fabricXAfter);
        EXPECT_EQ(m.FabricCountY, c.fabricYAfter);
    }
}

}  // namespace
