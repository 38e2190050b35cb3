// Reading a Pattern Maker chart of 1000 x 1000 full stitches in 50 colours,
// written as a version 4.12 scrambled stream (runs of one to eight cells of a
// colour), from the file to the model.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "PatternMakerWriter.h"
#include "model/PatternModel.h"
#include "readers/FormatTable.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace pmwriter;

constexpr int Side = 1000;
constexpr int Colours = 50;

std::string MakeChart() {
    PmChart c = SampleChart(V412);
    c.Width = c.Height = Side;
    c.Colours.clear();
    for (int i = 0; i < Colours; ++i)
        c.Colours.push_back(Thread(0, std::to_string(3000 + i), "Colour " + std::to_string(i), i * 0x050301));
    c.Extended.clear();
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> colour(0, Colours - 1), length(1, 8);
    PmRun run;
    for (int cells = 0; cells < Side * Side;) {
        const int n = std::min(length(rng), Side * Side - cells);
        if (n > 1) run.Codes.push_back(static_cast<uint16_t>(0x4000 | n));
        run.Codes.push_back(static_cast<uint16_t>(colour(rng)));
        cells += n;
    }
    c.Runs = {run};
    return ChartFile(c);
}

// The chart file, removed when the benchmark ends.
struct ChartFileHolder {
    ChartFileHolder()
        : Path((std::filesystem::temp_directory_path() / ("kqv_bench_pm_" + std::to_string(getpid()) + ".xsd"))
                   .string()) {
        bytes::WriteFile(Path, MakeChart());
    }
    ~ChartFileHolder() {
        std::error_code ec;
        std::filesystem::remove(Path, ec);
    }
    std::string Path;
};

void BM_ReadPatternMaker412Chart1000x1000(benchmark::State& state) {
    static const ChartFileHolder file;
    for (auto _ : state) {
        CurrentFile = file.Path;
        ResetPatternModel(Pattern);
        if (!ReadWithRow(Pattern, ReadSource::File(CurrentFile), *FindFormatRow("XSD")))
            state.SkipWithError("the chart was not read");
        benchmark::DoNotOptimize(Pattern.Grid.UBoundX());
    }
}

}  // namespace

BENCHMARK(BM_ReadPatternMaker412Chart1000x1000)->Unit(benchmark::kMillisecond);
