// The design the project ships, samples/sample.dst, is the test writer's sample design
// and opens as a three-colour design. KQV_WRITE_SAMPLES=1 writes it anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "TestFormatRows.h"
#include "DstWriter.h"
#include "model/PatternModel.h"
#include "readers/embroidery/Dst.h"
#include "viewer/shell/ShellState.h"

TEST(SampleDesign, IsTheWritersDesignAndOpens) {
    const std::string path = std::string(KQV_SOURCE_DIR) + "/samples/sample.dst";
    const std::string design = designwriter::SampleDst();
    if (std::getenv("KQV_WRITE_SAMPLES")) designwriter::WriteFile(path, design);
    std::ifstream in(path, std::ios::binary);
    const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(shipped == design) << "samples/sample.dst differs from the writer's sample design";

    ResetPatternModel(Pattern);
    ASSERT_TRUE(ReadWithChoice(Pattern, ReadSource::File(path), ReaderOf("DST")));
    EXPECT_EQ(Pattern.ColourCount, 3);
    EXPECT_GT(Pattern.StitchPointCount, 1000);
    EXPECT_EQ(Pattern.PatternWidth, 916);
    EXPECT_EQ(Pattern.PatternHeight, 916);
}
