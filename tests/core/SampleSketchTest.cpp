// The sample design written in each machine format with relative moves or absolute
// positions opens as the same design: the same size and the same three threads.
#include <gtest/gtest.h>

#include <string>

#include "DesignReaderTest.h"
#include "FormatSamples.h"
#include "readers/FormatTable.h"
#include "viewer/shell/ShellState.h"

namespace {

using SampleSketchFormats = DesignReaderTest;

TEST_F(SampleSketchFormats, EveryFormatShowsTheSameDesign) {
    const struct {
        const char* Ext;
        Integer Slack;  // the scaled positions of the PCS family round to 0.1 mm
    } formats[] = {{"JEF", 0}, {"JEF+", 0}, {"SEW", 0}, {"VP3", 0}, {"SHV", 0}, {"PCS", 1},
                   {"PCD", 1}, {"PCQ", 1},  {"PCM", 1}, {"EXP", 0}, {"KSM", 0}, {"10O", 0},
                   {"STX", 0}, {"XXX", 0},  {"EMD", 0}, {"THR", 0}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.Ext);
        const FormatSample sample = FormatSamplesOf(f.Ext).front();
        const FormatRow* row = FindFormatRow(f.Ext);
        ASSERT_NE(row, nullptr);
        Write(std::string("sample.") + f.Ext, sample.Bytes);
        ResetPatternModel(Pattern);
        ASSERT_EQ(ReadWithRow(Pattern, ReadSource::File(PathOf(std::string("sample.") + f.Ext)), *row).Family,
                  FamilyEmbroidery);
        EXPECT_EQ(Pattern.ColourCount, 3);
        EXPECT_NEAR(Pattern.PatternWidth, 760, f.Slack);
        EXPECT_NEAR(Pattern.PatternHeight, 760, f.Slack);
        for (Integer i = 1; i <= 3; ++i) EXPECT_EQ(Pattern.Palette[i].Usage, UsagePath) << i;
    }
}

}  // namespace
