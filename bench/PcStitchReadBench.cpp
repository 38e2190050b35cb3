// Reading a PCStitch pattern of version 10 from the file to the model: 1000 by 1000
// full stitches in 50 colours, stored as runs of 1 to 12 cells down the columns.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "PcStitchWriter.h"
#include "model/PatternModel.h"
#include "readers/FormatTable.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "viewer/shell/ShellState.h"

namespace {

constexpr int Side = 1000;
constexpr int Colours = 50;

std::string MakeChart() {
    pcswriter::Chart p;
    p.Width = Side;
    p.Height = Side;
    for (int c = 0; c < Colours; ++c) {
        pcswriter::Colour colour;
        colour.First.Number = std::to_string(100 + c);
        colour.First.Red = c * 5;
        p.Colours.push_back(colour);
    }
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> length(1, 12), colour(0, Colours - 1);
    for (long left = static_cast<long>(Side) * Side; left > 0;) {
        const int n = static_cast<int>(std::min<long>(length(rng), left));
        p.Main.Runs.push_back(pcswriter::Cells(n, {{colour(rng), 1}}));
        left -= n;
    }
    return pcswriter::PatternFile(p);
}

// The generated chart as a file of its own, removed when the benchmark ends.
struct ChartFile {
    ChartFile()
        : Path((std::filesystem::temp_directory_path() / ("kqv_pcstitch_" + std::to_string(getpid()) + ".pat"))
                   .string()) {
        bytes::WriteFile(Path, MakeChart());
        FlossFolder = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Floss").string();
        LoadPaletteKeys();
    }
    ~ChartFile() {
        std::error_code ignored;
        std::filesystem::remove(Path, ignored);
    }
    std::string Path;
};

void BM_ReadPcStitch1000x1000(benchmark::State& state) {
    static const ChartFile chart;
    for (auto _ : state) {
        CurrentFile = chart.Path;
        ResetPatternModel(Pattern);
        if (!ReadWithRow(Pattern, ReadSource::File(CurrentFile), *FindFormatRow("BPT")))
            state.SkipWithError("the chart was not read");
        benchmark::DoNotOptimize(Pattern.Grid.UBoundX());
    }
}

}  // namespace

BENCHMARK(BM_ReadPcStitch1000x1000)->Unit(benchmark::kMillisecond);
