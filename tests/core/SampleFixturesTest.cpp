// The sample files under tests/fixtures are made by the test writers: a UXS chart
// with every kind of content and an HQF quilting path. Run with
// KQV_WRITE_FIXTURES=1 to write them afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "TestFormatRows.h"
#include "UxsWriter.h"
#include "readers/exchange/Uxs.h"
#include "readers/quilting/Hqf.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/ShellState.h"

namespace {

// Each line after the note is one straight segment, start x and y and then end x and y. The
// square's lines join end to start, while each diagonal begins away from the last end.
const std::string SampleHqf =
    "* Sample quilting path: a square with a star.\r\n"
    "0.000 0.000 4.000 0.000\r\n"
    "4.000 0.000 4.000 4.000\r\n"
    "4.000 4.000 0.000 4.000\r\n"
    "0.000 4.000 0.000 0.000\r\n"
    "0.500 0.500 3.500 3.500\r\n"
    "3.500 0.500 0.500 3.500\r\n";

// Binary mode keeps the CR LF pairs as they are. A file that cannot be opened gives an empty
// string, so it shows up as a difference in CheckFixture.
std::string FileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void CheckFixture(const std::string& path, const std::string& bytes) {
    // The unnamed stream closes at the end of this statement, so the bytes are on file before
    // FileBytes reads them back.
    if (std::getenv("KQV_WRITE_FIXTURES")) std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(FileBytes(path), bytes) << path << " differs from what its writer makes";
}

}  // namespace

TEST(SampleFixtures, UxsChartOpens) {
    uxs_test::FillSampleChart();
    const std::string path = std::string(KQV_FIXTURES) + "/sample-chart.uxs";
    CheckFixture(path, uxs_test::UxsWriter().Bytes(Pattern));
    // The model still holds the chart that was written out; without this reset the counts below
    // could come from it and not from the file.
    ResetPatternModel(Pattern);
    ASSERT_TRUE(ReadWithChoice(Pattern, ReadSource::File(path), ReaderOf("UXS")));
    EXPECT_EQ(Pattern.OriginFamily, FamilyKorvalenta);
    EXPECT_EQ(Pattern.PatternWidth, 8);
    EXPECT_EQ(Pattern.ColourCount, 4);
    EXPECT_GT(Pattern.BackstitchCount, 0);
    EXPECT_GT(Pattern.KnotCount, 0);
    EXPECT_GT(Pattern.BeadCount, 0);
    EXPECT_GT(Pattern.ShapeCount, 0);
    EXPECT_GT(Pattern.BoxCount, 0);
}

TEST(SampleFixtures, HqfPathOpens) {
    const std::string path = std::string(KQV_FIXTURES) + "/sample-path.hqf";
    CheckFixture(path, SampleHqf);
    ResetPatternModel(Pattern);
    ASSERT_TRUE(ReadWithChoice(Pattern, ReadSource::File(path), ReaderOf("HQF")));
    EXPECT_EQ(Pattern.QuiltPointCount, 9);  // the square closes in 5, each diagonal adds 2
    // 4.000 in the file becomes 1016 in the model, 254 to the unit.
    EXPECT_EQ(Pattern.PatternWidth, 1016);
    EXPECT_EQ(Pattern.PatternHeight, 1016);
    EXPECT_EQ(Pattern.Notes, "Sample quilting path: a square with a star.");
}

TEST(SampleFixtures, TheDispatcherShowsBothWithTheirFamilies) {
    const struct {
        const char* file;
        Integer family;
    } samples[] = {{"sample-chart.uxs", FamilyKorvalenta}, {"sample-path.hqf", FamilyQuilting}};
    for (const auto& s : samples) {
        Integer shownFamily = 0;
        // The callback holds a reference to this round's shownFamily, so each round sets its own
        // before opening, and ResetShellView must follow the last.
        ShellView().ShowPreview = [&] { shownFamily = Pattern.OriginFamily; };
        ResetPatternModel(Pattern);
        CurrentFile = std::string(KQV_FIXTURES) + "/" + s.file;
        OpenCurrentFile();
        EXPECT_EQ(shownFamily, s.family) << s.file;
    }
    ResetShellView();
    ResetPatternModel(Pattern);
}
