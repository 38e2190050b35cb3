// Opening the same 4000 x 4000 chart twice in one process, as when the viewer steps
// from one big chart to the next: the first open gets the grid's storage from the
// system, the second reuses it. Each run starts with the grid's storage given back,
// so every run's first open is a first one; the figures are the two times and the
// ratio second / first.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BandedChart.h"
#include "BestOfRuns.h"
#include "UxsWriter.h"
#include "model/PatternModel.h"
#include "readers/exchange/Uxs.h"
#include "services/ReadingFrame.h"

namespace {

// The banded chart as a UXS file, removed when the benchmarks end.
struct BandedChartFile {
    BandedChartFile()
        : Path((std::filesystem::temp_directory_path() / ("kqv_open_twice_" + std::to_string(getpid()) + ".uxs"))
                   .string()) {
        MakeBandedChart(4000);
        uxs_test::UxsWriter().WriteFile(Path, Pattern);
        ResetPatternModel();
    }
    ~BandedChartFile() {
        std::error_code ignored;
        std::filesystem::remove(Path, ignored);
    }
    std::string Path;
};

// Milliseconds to reset the model and read the chart into it.
double OpenMs(const std::string& path, benchmark::State& state) {
    const auto start = std::chrono::steady_clock::now();
    CurrentFile = path;
    ResetPatternModel();
    if (ReadUxsFile() != True || Pattern.PatternWidth != 4000) state.SkipWithError("the chart was not read");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_OpenChart4000Twice(benchmark::State& state) {
    static const BandedChartFile chart;
    double first = 0, second = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Pattern.Grid = Grid2D<GridCell>();  // the storage goes back to the system
        state.ResumeTiming();
        first = OpenMs(chart.Path, state);
        second = OpenMs(chart.Path, state);
    }
    state.counters["first_ms"] = first;
    state.counters["second_ms"] = second;
    state.counters["second_per_first"] = second / first;
    ResetPatternModel();
}
BENCHMARK(BM_OpenChart4000Twice)->Apply(BestOfRuns);

}  // namespace
