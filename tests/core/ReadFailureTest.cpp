#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "base/RunError.h"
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
    return RunReader(m, path, [] {
        PatternInput in;
        in.Skip(3);
        RaiseError(ErrOverflow);
        return true;
    });
}

Integer ReadForeignFile(PatternModel& m, const std::string& path) {
    return RunReader(m, path, [] { return false; });
}

Integer ReadOversizedChart(PatternModel& m, const std::string& path) {
    return RunReader(m, path, [&m] {
        m.PatternWidth = 4001;
        m.PatternHeight = 10;
        return true;
    });
}

Integer ReadAnyFile(PatternModel& m, const std::string& path) {
    return RunReader(m, path, [&m] {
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
    EXPECT_EQ(DescribeReadFailure(f), "ReadFailingFile: error 6 (overflow) at byte 3");
    EXPECT_EQ(ReadRefusalLine(Path),
              "KorvalentaQV: cannot read " + Path + ": ReadFailingFile: error 6 (overflow) at byte 3");
}

TEST_F(ReadFailureTest, RefusalsWithoutAnErrorSayWhy) {
    const struct {
        Integer (*Reader)(PatternModel&, const std::string&);
        const char* Line;
    } cases[] = {
        {ReadForeignFile, "ReadForeignFile: not a file of this reader at byte 0"},
        {ReadOversizedChart, "ReadOversizedChart: size 4001 x 10 outside the limits at byte 0"},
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

TEST_F(ReadFailureTest, AMissingFileFailsAtTheOpenWithNoPosition) {
    fs::remove(Path);
    EXPECT_EQ(ReadRow({{ReadAnyFile, FamilyStitchCraft}}), FamilyNone);
    EXPECT_EQ(DescribeReadFailure(LastReadFailure()), "ReadAnyFile: error 53 (file not found)");
}

}  // namespace
