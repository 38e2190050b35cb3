#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "base/RunError.h"
#include "PcStitchSampleCharts.h"
#include "model/PatternModel.h"
#include "platform/NumberedFiles.h"
#include "readers/FormatTable.h"
#include "services/reading/PatternInput.h"
#include "services/reading/RunReader.h"
#include "viewer/shell/StartUp.h"

namespace {

namespace fs = std::filesystem;

// Readers of a made-up format, each ending its read in one way.
Integer ReadFailingFile(PatternModel& m, const std::string& path) {
    return RunReader(m, path, [](PatternInput& in) {
        in.Skip(3);
        RaiseError(ErrOverflow);
        return true;
    });
}

Integer ReadForeignFile(PatternModel& m, const std::string& path) {
    return RunReader(m, path, [](PatternInput&) { return false; });
}

// Knows the file by its first two bytes and finds it damaged after them.
Integer ReadDamagedFile(PatternModel& m, const std::string& path) {
    return RunReader(m, path, [](PatternInput& in) {
        in.Skip(2);
        MarkFileRecognised();
        in.Skip(20);
        return true;
    });
}

Integer ReadOversizedChart(PatternModel& m, const std::string& path) {
    return RunReader(m, path, [&m](PatternInput&) {
        m.PatternWidth = 4001;
        m.PatternHeight = 10;
        return true;
    });
}

Integer ReadAnyFile(PatternModel& m, const std::string& path) {
    return RunReader(m, path, [&m](PatternInput&) {
        m.PatternWidth = m.PatternHeight = 1;
        return true;
    });
}

// Opens the file again under a number of its own and leaves it open, then reads
// or, when fail is set, fails.
Integer ReadLeavingAFileOpen(PatternModel& m, const std::string& path, bool fail) {
    return RunReader(m, path, [&m, &path, fail](PatternInput&) {
        OpenBinaryRead(FreeFile(), path);
        if (fail) RaiseError(ErrOverflow);
        m.PatternWidth = m.PatternHeight = 1;
        return true;
    });
}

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
        ClearReadFailure();
    }
    Integer ReadRow(std::vector<ReaderChoice> readers) {
        const FormatRow row{"TST", TablesNone, std::move(readers)};
        return ReadWithRow(Model, Path, row);
    }

    PatternModel Model;
    std::string Path;
};

TEST_F(ReadFailureTest, TheFrameKeepsTheReaderTheErrorAndWhereTheReadStood) {
    EXPECT_EQ(ReadRow({{ReadFailingFile, FamilyEmbroidery}}), FamilyNone);
    const ReadFailure& f = LastReadFailure();
    EXPECT_EQ(f.Reader, "ReadFailingFile");
    EXPECT_EQ(f.Error, ErrOverflow);
    EXPECT_EQ(f.Text, "overflow");
    EXPECT_EQ(f.Offset, 3);
    EXPECT_EQ(DescribeReadFailure(f), "ReadFailingFile: error 6 (overflow) reading the field at byte 3");
    EXPECT_EQ(ReadRefusalLine(Path), "KorvalentaQV: cannot read " + Path +
                                         ": ReadFailingFile: error 6 (overflow) reading the field at byte 3");
}

TEST_F(ReadFailureTest, RefusalsWithoutAnErrorSayWhy) {
    const struct {
        Integer (*Reader)(PatternModel&, const std::string&);
        const char* Line;
    } cases[] = {
        {ReadForeignFile, "ReadForeignFile: not a file of this reader reading the field at byte 0"},
        {ReadOversizedChart, "ReadOversizedChart: size 4001 x 10 outside the limits reading the field at byte 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        ResetPatternModel(Model);
        EXPECT_EQ(ReadRow({{c.Reader, FamilyStitchCraft}}), FamilyNone);
        EXPECT_EQ(DescribeReadFailure(LastReadFailure()), c.Line);
    }
}

TEST_F(ReadFailureTest, TheLastReaderTriedGivesTheReasonAndAReadFileLeavesNone) {
    EXPECT_EQ(ReadRow({{ReadFailingFile, FamilyPcStitch}, {ReadForeignFile, FamilyPatternMakerPat}}), FamilyNone);
    EXPECT_EQ(LastReadFailure().Reader, "ReadForeignFile");

    ResetPatternModel(Model);
    EXPECT_EQ(ReadRow({{ReadFailingFile, FamilyPcStitch}, {ReadAnyFile, FamilyPatternMakerPat}}),
              FamilyPatternMakerPat);
    EXPECT_EQ(ReadRefusalLine(Path), "");
}

TEST_F(ReadFailureTest, TheReaderThatRecognisedTheFileGivesTheReason) {
    // Whether it is tried first or last; a size refusal counts as recognised too.
    const Integer first = FamilyPcStitch, second = FamilyPatternMakerPat;
    for (const auto& readers : {std::vector<ReaderChoice>{{ReadDamagedFile, first}, {ReadForeignFile, second}},
                                std::vector<ReaderChoice>{{ReadForeignFile, first}, {ReadDamagedFile, second}},
                                std::vector<ReaderChoice>{{ReadDamagedFile, first}, {ReadFailingFile, second}}}) {
        ResetPatternModel(Model);
        EXPECT_EQ(ReadRow(readers), FamilyNone);
        EXPECT_EQ(DescribeReadFailure(LastReadFailure()),
                  "ReadDamagedFile: error 62 (input past end of file) reading the field at byte 2");
        EXPECT_TRUE(LastReadFailure().Recognised);
    }
    ResetPatternModel(Model);
    EXPECT_EQ(ReadRow({{ReadOversizedChart, first}, {ReadForeignFile, second}}), FamilyNone);
    EXPECT_EQ(LastReadFailure().Reader, "ReadOversizedChart");
}

TEST_F(ReadFailureTest, APatFileDamagedAfterItsStartKeepsTheReasonOfItsReader) {
    // A PCStitch pattern cut short: the Pattern Maker reader tried after it does not
    // know the file, and its refusal does not replace the PCStitch reader's error.
    const std::string pattern = pcswriter::PatternFile(pcswriter::SampleChart(10, 100002));
    std::ofstream(Path, std::ios::binary | std::ios::trunc) << pattern.substr(0, 60);
    const FormatRow* row = FindFormatRow("PAT");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Readers.size(), 2u);
    EXPECT_EQ(ReadWithRow(Model, Path, *row), FamilyNone);
    const ReadFailure& f = LastReadFailure();
    EXPECT_EQ(f.Reader, "ReadPcStitchPatternFile");
    EXPECT_NE(f.Error, 0);
    EXPECT_EQ(
        ReadRefusalLine(Path).rfind("KorvalentaQV: cannot read " + Path + ": ReadPcStitchPatternFile: error ", 0),
        0u);
}

TEST_F(ReadFailureTest, AMissingFileFailsAtTheOpenWithNoPosition) {
    fs::remove(Path);
    EXPECT_EQ(ReadRow({{ReadAnyFile, FamilyStitchCraft}}), FamilyNone);
    EXPECT_EQ(DescribeReadFailure(LastReadFailure()), "ReadAnyFile: error 53 (file not found)");
}

// Whatever path the read ends by, the files it opened are closed and those open
// before it stay open.
TEST_F(ReadFailureTest, TheFrameClosesWhatTheReadLeftOpenAndNothingElse) {
    OpenBinaryRead(9, Path);
    for (bool fail : {false, true}) {
        EXPECT_EQ(ReadLeavingAFileOpen(Model, Path, fail), fail ? False : True);
        for (Integer n = 1; n <= 511; ++n) EXPECT_EQ(IsFileOpen(n), n == 9) << n << (fail ? " failed" : " read");
    }
}

// Bytes held in memory are read in place of the file at the path, whether or not
// one lies there; an input over bytes closes its number when it goes.
TEST_F(ReadFailureTest, BytesInMemoryAreReadInPlaceOfTheFile) {
    const FormatRow failing{"TST", TablesNone, {{ReadFailingFile, FamilyEmbroidery}}};
    EXPECT_EQ(ReadPatternBytes(Model, Path, "ab", failing), FamilyNone);
    EXPECT_EQ(LastReadFailure().Error, ErrInputPastEnd);  // two bytes, not the file's ten
    EXPECT_EQ(ReadPatternBytes(Model, Path, std::string(10, 'x'), failing), FamilyNone);
    EXPECT_EQ(LastReadFailure().Error, ErrOverflow);
    fs::remove(Path);
    const FormatRow any{"TST", TablesNone, {{ReadAnyFile, FamilyStitchCraft}}};
    EXPECT_EQ(ReadPatternBytes(Model, Path, "x", any), FamilyStitchCraft);
    EXPECT_EQ(ReadPatternBytes(Model, Path, "", any), FamilyNone);
    EXPECT_EQ(LastReadFailure().Error, ErrEmptyOrBadFile);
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
