// Writes seed inputs for the fuzz corpora into DIR/<EXT>/, made by the test
// writers: the sample chart in every UXS layout, and a design and a quilting
// path in the exchange format. The fixture files of tests/fixtures are seeds too
// (scripts/fuzz.sh copies them).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "UxsWriter.h"
#include "model/PatternModel.h"
#if __has_include("MachineDesignWriter.h")
#include "MachineDesignWriter.h"
#define KQV_SEEDS_MACHINE 1
#endif

namespace {

void Write(const std::filesystem::path& dir, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
}

void WriteUxsSeeds(const std::filesystem::path& dir) {
    for (int32_t version : {10000, 10100, 10200, 10300, 10400, 10500, 10600, 10700}) {
        uxs_test::FillSampleChart();
        Write(dir, "chart-" + std::to_string(version) + ".uxs", uxs_test::UxsWriter(version).Bytes(Pattern));
    }

    ResetPatternModel();
    Pattern.OriginFamily = FamilyEmbroidery;
    Pattern.IsEmbroidery = True;
    Pattern.PatternWidth = 120;
    Pattern.PatternHeight = 80;
    Pattern.FabricCountX = Pattern.FabricCountY = 254;
    Pattern.ColourCount = 2;
    Pattern.Palette[1].Rgb[1] = 0x0000FF;
    Pattern.Palette[2].Rgb[1] = 0x00FF00;
    const StitchPoint stitches[] = {{0, 0, 1, 0}, {240, 0, 1, 0}, {240, 160, 2, 1}, {3, 7, 2, 0}};
    for (const StitchPoint& p : stitches) Pattern.StitchPoints.Append(Pattern.StitchPointCount, p);
    Pattern.StitchJumpCount = 1;
    Write(dir, "design.uxs", uxs_test::UxsWriter().Bytes(Pattern));

    ResetPatternModel();
    Pattern.OriginFamily = FamilyQuilting;
    Pattern.IsQuilting = True;
    Pattern.PatternWidth = 300;
    Pattern.PatternHeight = 200;
    Pattern.FabricCountX = Pattern.FabricCountY = 254;
    Pattern.ColourCount = 1;
    const QuiltPoint path[] = {{0, 0, 0}, {30000, 0, 1}, {30000, 20000, 0}};
    for (const QuiltPoint& p : path) Pattern.QuiltPoints.Append(Pattern.QuiltPointCount, p);
    Pattern.QuiltJumpCount = 1;
    Write(dir, "path.uxs", uxs_test::UxsWriter().Bytes(Pattern));
}

#ifdef KQV_SEEDS_MACHINE
void WriteMachineSeeds(const std::filesystem::path& root) {
    using namespace designwriter;
    Write(root / "DST", "sample.dst", SampleDst());
    DstBuilder small;
    small.JumpTo(30, 20);
    small.StitchTo(-40, 60);
    small.ColourChange();
    small.StitchTo(200, -150);
    Write(root / "DST", "small.dst", small.File());

    for (const char* version : {"0001", "0050", "0060"}) {
        PesDesign d;
        d.Version = version;
        d.Blocks.push_back({1, 0, {{0, 0}, {100, 50}}});
        d.Blocks.push_back({0, 0, {{100, 50}, {140, 90}, {180, 0x3F80}, {60, 30}}});
        d.Blocks.push_back({0, 3, {{60, 30}, {-20, 10}}});
        PesBlock more;
        more.ContinuationOne = true;
        more.Points = {{-40, -40}, {10, 10}};
        d.Blocks.push_back(more);
        if (PesHasList(version)) d.List = {{"001", "White", "Brother", 0xFFFFFF}, {"900", "Red", "Brother", 0x0000FF}};
        Write(root / "PES", std::string("design-") + version + ".pes", PesFile(d));
    }
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kqv_fuzz_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    WriteUxsSeeds(root / "UXS");
#ifdef KQV_SEEDS_MACHINE
    WriteMachineSeeds(root);
#endif
    return 0;
}
