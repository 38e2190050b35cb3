// Every sample file of every format of the format table, cut short at every
// length (or at a few hundred lengths spread over a large file), must open
// without a crash or a hang, close its files, and fail wherever the cut removes
// data the reader needs. One test per format, so a failure names the format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "ScratchFolderTest.h"
#include "model/PatternModel.h"
#include "platform/NumberedFiles.h"
#include "readers/FormatTable.h"
#include "services/AppPaths.h"
#include "services/reading/RunReader.h"
#include "services/ThreadTables.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/ShellState.h"

namespace {

std::vector<std::string> TableExtensions() {
    std::vector<std::string> exts;
    for (const FormatRow& row : FormatTable()) exts.push_back(row.Ext);
    return exts;
}

// The numbers of the files open, for a message; empty when none is.
// The numbers opened since the record began at start that are still open.
std::string LeftOpen(size_t start) {
    std::string open;
    for (size_t i = start; i < OpenedCount(); ++i)
        if (IsFileOpen(OpenedNumber(i))) open += std::to_string(OpenedNumber(i)) + " ";
    return open;
}

// The lengths to cut at: all of them for a small file, else 300 spread evenly and
// the last few bytes.
std::vector<size_t> CutLengths(size_t size) {
    std::vector<size_t> cuts;
    if (size <= 4096) {
        for (size_t n = 0; n <= size; ++n) cuts.push_back(n);
        return cuts;
    }
    for (size_t k = 0; k <= 300; ++k) cuts.push_back(size * k / 300);
    for (size_t n = size - 16; n <= size; ++n) cuts.push_back(n);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

class TruncationSweep : public ScratchFolderTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        SavedFloss = FlossFolder;
        SavedDmcFls1 = DmcFls1Path;
        SavedDmcFls3 = DmcFls3Path;
        FlossFolder = std::string(KQV_BIN_DIR) + "/Floss";  // the tables and brand keys readers use
        DmcFls1Path = FlossFolder + "/DmcFls1.tbl";
        DmcFls3Path = FlossFolder + "/DmcFls3.tbl";
        LoadPaletteKeys();
    }
    void TearDown() override {
        FlossFolder = SavedFloss;
        DmcFls1Path = SavedDmcFls1;
        DmcFls3Path = SavedDmcFls3;
        ScratchFolderTest::TearDown();
    }
    std::string SavedFloss, SavedDmcFls1, SavedDmcFls3;
};

}  // namespace

TEST_P(TruncationSweep, EveryCutOfEverySampleFailsCleanly) {
    const std::string ext = GetParam();
    const FormatRow* row = FindFormatRow(ext);
    ASSERT_NE(row, nullptr);
    LoadThreadTables(row->Tables);
    const std::vector<FormatSample> samples = FormatSamplesOf(ext);
    ASSERT_FALSE(samples.empty()) << "no sample file for " << ext;

    for (const FormatSample& s : samples) {
        SCOPED_TRACE(s.Name);
        ASSERT_FALSE(s.Bytes.empty());
        const std::string name = "cut." + ext;
        for (size_t n : CutLengths(s.Bytes.size())) {
            Pattern.LibraryFamily = 0;
            ResetPatternModel(Pattern);
            const std::string cut = s.Bytes.substr(0, n);
            const size_t opened = BeginOpenRecord();
            const auto start = std::chrono::steady_clock::now();
            const ReadResult result = ReadWithRow(Pattern, ReadSource::Memory(PathOf(name), cut), *row);
            const Integer family = result.Family;
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            EXPECT_LT(seconds, 10.0) << "cut at " << n;
            EXPECT_EQ(LeftOpen(opened), "") << "cut at " << n;
            EndOpenRecord(opened);
            if (n < s.NeededLength) {
                EXPECT_EQ(family, FamilyNone) << "cut at " << n << " of " << s.Bytes.size();
            }
            if (n == s.Bytes.size() && s.ReadsWhole) {
                EXPECT_NE(family, FamilyNone) << "the whole file";
            }
            // Short of its last byte alone, a file its reader knows is damaged, not unknown
            // (but a 10O design, known by its whole records alone).
            if (n + 1 == s.Bytes.size() && !result && ext != "10O") {
                EXPECT_TRUE(ShowsReadFailure(result.Failure)) << "cut at " << n << ": not known";
            }
            CloseAllFiles();
            // A picture reader leaves a new picture for every cut it reads.
            std::error_code ignored;
            if (!Pattern.PicturePath.empty()) std::filesystem::remove(Pattern.PicturePath, ignored);
        }
    }
    ResetPatternModel(Pattern);
}

INSTANTIATE_TEST_SUITE_P(Formats, TruncationSweep, ::testing::ValuesIn(TableExtensions()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Samples and rows go together: a writer's samples name a format the table reads.
TEST(FormatSamples, EveryFormatWithSamplesHasARow) {
    for (const std::string& ext : ExtensionsWithSamples()) EXPECT_NE(FindFormatRow(ext), nullptr) << ext;
}
