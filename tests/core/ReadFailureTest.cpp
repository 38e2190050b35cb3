#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "base/RunError.h"
#include "PcStitchSampleCharts.h"
#include "SavedOpenedFile.h"
#include "ShippedEnglish.h"
#include "model/PatternModel.h"
#include "platform/NumberedFiles.h"
#include "readers/FormatTable.h"
#include "services/reading/PatternInput.h"
#include "services/reading/RunReader.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/InfoLine.h"
#include "viewer/shell/ShellState.h"
#include "viewer/shell/StartUp.h"

namespace {

namespace fs = std::filesystem;

// Bodies of a made-up format, each ending its read in one way.
// Fails before it knows the file as its own.
ReadOutcome FailOnAValue(ReadContext& r) {
    r.Input.Skip(3);
    RaiseError(ErrOverflow);
}

// Knows the file by its first three bytes, then cannot take the 4-byte value after them.
ReadOutcome FailOnAValueAfterItsStart(ReadContext& r) {
    r.Input.Skip(3);
    r.MarkRecognised();
    r.Input.GetLong();
    RaiseError(ErrOverflow);
}

// Holds the whole file as a piece: a value it cannot take is named where the reader
// says it starts, or not at all.
ReadBody FailInAPiece(int64_t valueAt) {
    return [valueAt](ReadContext& r) -> ReadOutcome {
        r.MarkRecognised();
        r.Input.GetPiece(r.Input.BytesLeft());
        if (valueAt > 0) r.Input.DecodingAt(valueAt);
        RaiseError(ErrOverflow);
    };
}

// Knows the file, or not, and refuses it for what it is.
ReadBody Refusing(FailureKind kind, bool known = true) {
    return [kind, known](ReadContext& r) -> ReadOutcome {
        if (known) r.MarkRecognised();
        RefuseRead(kind);
    };
}

ReadOutcome Refuse(ReadContext&) { return ReadOutcome::NotMine; }

// Knows the file by its first two bytes and finds it cut short after them.
ReadOutcome CutAfterItsStart(ReadContext& r) {
    r.Input.Skip(2);
    r.MarkRecognised();
    r.Input.Skip(20);
    return ReadOutcome::Read;
}

ReadOutcome Oversized(ReadContext& r) {
    r.MarkRecognised();
    r.Model.PatternWidth = 4001;
    r.Model.PatternHeight = 10;
    return ReadOutcome::Read;
}

// A design of no height, known as the reader's or not.
ReadBody Flat(bool known) {
    return [known](ReadContext& r) {
        if (known) r.MarkRecognised();
        r.Model.IsEmbroidery = True;
        r.Model.PatternWidth = 10;
        return ReadOutcome::Read;
    };
}

ReadOutcome ReadAnything(ReadContext& r) {
    r.Model.PatternWidth = r.Model.PatternHeight = 1;
    return ReadOutcome::Read;
}

// Opens the file again under a number of its own and leaves it open, then reads
// or, when fail is set, fails.
ReadBody LeaveAFileOpen(bool fail) {
    return [fail](ReadContext& r) {
        OpenBinaryRead(FreeFile(), r.Source.Path);
        if (fail) RaiseError(ErrOverflow);
        r.Model.PatternWidth = r.Model.PatternHeight = 1;
        return ReadOutcome::Read;
    };
}

ReaderChoice Choice(ReadBody body, Integer family) { return {FramedReader(std::move(body)), family}; }

class ReadFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Path = (fs::path(::testing::TempDir()) / ("kqv_failure_" + std::to_string(::getpid()) + ".bin")).string();
        std::ofstream(Path, std::ios::binary | std::ios::trunc) << std::string(10, 'x');
        ResetPatternModel(Model);
    }
    void TearDown() override {
        CloseAllFiles();
        fs::remove(Path);
    }
    ReadResult ReadRow(std::vector<ReaderChoice> readers) {
        const FormatRow row{"TST", TablesNone, std::move(readers)};
        return ReadWithRow(Model, ReadSource::File(Path), row);
    }

    PatternModel Model;
    std::string Path;
    ShippedEnglish English;

private:
    SavedOpenedFile OpenedFile;
};

// The line a user reads names the format and what was wrong, with a byte only for a
// file cut short (where it ends) or a value the reader cannot take (where the value
// starts, counted from 0, when the input tells it); the information line shows it once
// the reader knew the file as its own. A file its reader knows and refuses for what it
// is says what it is; before the reader knew the file, any failure tells only that the
// file is not of the format.
TEST_F(ReadFailureTest, TheFailureSaysWhatWasWrongInTheUsersWords) {
    const struct {
        const char* What;
        ReadBody Body;
        FailureKind Kind;
        const char* Line;
        bool OnInfoLine;
    } cases[] = {
        {"refusal", Refuse, FailureKind::NotMine, "no TST chart", false},
        {"size", Oversized, FailureKind::Size, "a chart of 4001 x 10 cells is larger than the viewer shows", true},
        {"cut file", CutAfterItsStart, FailureKind::Cut, "damaged TST chart: it ends at byte 10", true},
        {"bad value", FailOnAValueAfterItsStart, FailureKind::BadValue,
         "damaged TST chart: a value it cannot take at byte 3", true},
        {"bad value in a piece, where the reader says it starts", FailInAPiece(8), FailureKind::BadValue,
         "damaged TST chart: a value it cannot take at byte 7", true},
        {"bad value in a piece, nowhere said", FailInAPiece(0), FailureKind::BadValue,
         "damaged TST chart: a value it cannot take", true},
        {"bad value before the file is known", FailOnAValue, FailureKind::BadValue, "no TST chart", false},
        {"no size", Flat(true), FailureKind::Size, "the TST chart has no width or no height", true},
        {"no size, the file not known", Flat(false), FailureKind::Size, "no TST chart", false},
        {"beyond the view", Refusing(FailureKind::BeyondView), FailureKind::BeyondView,
         "the TST chart is larger than the viewer can show", true},
        {"no stitches", Refusing(FailureKind::NoStitches), FailureKind::NoStitches,
         "the TST chart holds no stitches", true},
        {"nothing drawn", Refusing(FailureKind::NothingDrawn), FailureKind::NothingDrawn,
         "the TST chart holds nothing that the viewer draws (lines and polylines)", true},
        {"binary form", Refusing(FailureKind::BinaryForm), FailureKind::BinaryForm,
         "a binary TST chart, which the viewer does not read", true},
        {"a refusal before the file is known", Refusing(FailureKind::NoStitches, false), FailureKind::NoStitches,
         "no TST chart", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ResetPatternModel(Model);
        const ReadResult result = ReadRow({Choice(c.Body, FamilyStitchCraft)});
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Failure.Kind, c.Kind);
        EXPECT_EQ(result.Failure.ReaderFamily, FamilyStitchCraft);
        EXPECT_EQ(DescribeReadFailure(result.Failure, "TST chart"), c.Line);
        EXPECT_EQ(ShowsReadFailure(result.Failure), c.OnInfoLine);
    }
}

TEST_F(ReadFailureTest, TheReaderThatSaysMostOfTheFileGivesTheReason) {
    // A reader that recognised the file says more than one that failed on it, which
    // says more than one that refused it: whichever is tried first.
    const Integer first = FamilyPcStitch, second = FamilyPatternMakerPat;
    const struct {
        std::vector<ReaderChoice> Readers;
        FailureKind Kind;
    } cases[] = {
        {{Choice(CutAfterItsStart, first), Choice(Refuse, second)}, FailureKind::Cut},
        {{Choice(Refuse, first), Choice(CutAfterItsStart, second)}, FailureKind::Cut},
        {{Choice(CutAfterItsStart, first), Choice(FailOnAValue, second)}, FailureKind::Cut},
        {{Choice(FailOnAValue, first), Choice(Refuse, second)}, FailureKind::BadValue},
        {{Choice(Oversized, first), Choice(Refuse, second)}, FailureKind::Size},
        {{Choice(Refuse, first), Choice(Refuse, second)}, FailureKind::NotMine},
    };
    for (const auto& c : cases) {
        ResetPatternModel(Model);
        const ReadResult result = ReadRow(c.Readers);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Failure.Kind, c.Kind);
    }
    ResetPatternModel(Model);
    const ReadResult read = ReadRow({Choice(FailOnAValue, first), Choice(ReadAnything, second)});
    EXPECT_TRUE(read);
    EXPECT_EQ(read.Family, FamilyPatternMakerPat);
    EXPECT_EQ(read.Failure.Kind, FailureKind::None);
}

TEST_F(ReadFailureTest, APatFileDamagedAfterItsStartSaysSoOnTheLineAndInTheWindow) {
    // A PCStitch pattern cut short: the Pattern Maker reader tried after it does not
    // know the file, and its refusal does not replace the PCStitch reader's failure.
    const std::string pattern = pcswriter::PatternFile(pcswriter::SampleChart(10, 100002));
    const std::string pat = Path + ".pat";
    std::ofstream(pat, std::ios::binary | std::ios::trunc) << pattern.substr(0, 60);
    ResetPatternModel(Pattern);
    CurrentFile = pat;
    OpenCurrentFile();
    EXPECT_EQ(Pattern.OriginFamily, FamilyNone);
    const std::string failure = "damaged PAT pattern: it ends at byte 60";
    EXPECT_EQ(ReadRefusalLine(pat), "KorvalentaQV: cannot read " + pat + ": " + failure);
    EXPECT_EQ(ComposeInfoLineFields()[1], failure);

    // A file no reader takes as its own keeps the unknown-format text.
    std::ofstream(pat, std::ios::binary | std::ios::trunc) << std::string(100, 'x');
    ResetPatternModel(Pattern);
    OpenCurrentFile();
    EXPECT_EQ(ReadRefusalLine(pat), "KorvalentaQV: cannot read " + pat + ": no PAT chart");
    EXPECT_EQ(ComposeInfoLineFields()[1], "Unknown file format");
    fs::remove(pat);
    CurrentReadFailure = ReadFailureShown{};
}

TEST_F(ReadFailureTest, AMissingFileFailsAtTheOpenWithNoByte) {
    fs::remove(Path);
    const ReadResult result = ReadRow({Choice(ReadAnything, FamilyStitchCraft)});
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Failure.Error, ErrFileNotFound);
    EXPECT_EQ(result.Failure.Offset, -1);
    // Not the file's fault: the error says what went wrong, and the information line
    // keeps the system's reason (the dispatcher's) or the unknown-format text.
    EXPECT_EQ(DescribeReadFailure(result.Failure, "TST chart"), "file not found");
    EXPECT_FALSE(ShowsReadFailure(result.Failure));
}

// Whatever path the read ends by, the files it opened are closed and those open
// before it stay open.
TEST_F(ReadFailureTest, TheFrameClosesWhatTheReadLeftOpenAndNothingElse) {
    OpenBinaryRead(9, Path);
    for (bool fail : {false, true}) {
        EXPECT_EQ(static_cast<bool>(RunReader(Model, ReadSource::File(Path), LeaveAFileOpen(fail))), !fail);
        for (Integer n = 1; n <= 511; ++n) EXPECT_EQ(IsFileOpen(n), n == 9) << n << (fail ? " failed" : " read");
    }
}

// Bytes held in memory are read in place of the file at the path, whether or not
// one lies there; an input over bytes closes its number when it goes.
TEST_F(ReadFailureTest, BytesInMemoryAreReadInPlaceOfTheFile) {
    const FormatRow failing{"TST", TablesNone, {Choice(FailOnAValue, FamilyEmbroidery)}};
    const std::string two = "ab", ten(10, 'x'), one = "x", none;
    EXPECT_EQ(ReadWithRow(Model, ReadSource::Memory(Path, two), failing).Failure.Error,
              ErrInputPastEnd);  // two bytes, not the file's ten
    EXPECT_EQ(ReadWithRow(Model, ReadSource::Memory(Path, ten), failing).Failure.Error, ErrOverflow);
    fs::remove(Path);
    const FormatRow any{"TST", TablesNone, {Choice(ReadAnything, FamilyStitchCraft)}};
    EXPECT_EQ(ReadWithRow(Model, ReadSource::Memory(Path, one), any).Family, FamilyStitchCraft);
    const ReadResult empty = ReadWithRow(Model, ReadSource::Memory(Path, none), any);
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Failure.Error, ErrEmptyOrBadFile);
    {
        PatternInput in(std::string("\x01\x02\x03", 3));
        EXPECT_EQ(in.Length(), 3);
        EXPECT_EQ(in.GetInteger(), 0x0201);
        EXPECT_EQ(in.BytesLeft(), 1);
        in.Skip(1);
        EXPECT_TRUE(in.AtEnd());
    }
    for (Integer n = 1; n <= 511; ++n) EXPECT_FALSE(IsFileOpen(n)) << n;
}

}  // namespace
