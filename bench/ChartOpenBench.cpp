// Opening the same 4000 x 4000 chart twice in one process, as when the viewer steps
// from one big chart to the next: the first open gets the grid's storage from the
// system, the second reuses it. Each run starts with the grid's storage given back,
// so every run's first open is a first one; the figures are the two times and the
// ratio second / first.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BandedChart.h"
#include "BestOfRuns.h"
#include "UxsWriter.h"
#include "model/PatternModel.h"
#include "readers/FormatTable.h"
#include "viewer/shell/ShellState.h"

namespace {

// The banded chart as a UXS file, removed when the benchmarks end.
struct BandedChartFile {
    BandedChartFile()
        : Path((std::filesystem::temp_directory_path() / ("kqv_open_twice_" + std::to_string(getpid()) + ".uxs"))
                   .string()) {
        MakeBandedChart(4000);
        uxs_test::UxsWriter().WriteFile(Path, Pattern);
        ResetPatternModel(Pattern);
    }
    ~BandedChartFile() {
        std::error_code ignored;
        std::filesystem::remove(Path, ignored);
    }
    std::string Path;
};

// Milliseconds of one open, on the clock and of this process's processor time (on
// a shared machine the second is the steadier figure).
struct OpenTimes {
    double Wall = 0, Cpu = 0;
};

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Resets the model and reads the chart into it.
OpenTimes Open(const std::string& path, benchmark::State& state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuMs();
    CurrentFile = path;
    ResetPatternModel(Pattern);
    if (!ReadWithRow(Pattern, ReadSource::File(CurrentFile), *FindFormatRow("UXS")) ||
        Pattern.PatternWidth != 4000)
        state.SkipWithError("the chart was not read");
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            CpuMs() - cpu};
}

void BM_OpenChart4000Twice(benchmark::State& state) {
    static const BandedChartFile chart;
    OpenTimes first, second;
    for (auto _ : state) {
        state.PauseTiming();
        Pattern.Grid = Grid2D<GridCell>();  // the storage goes back to the system
        state.ResumeTiming();
        first = Open(chart.Path, state);
        second = Open(chart.Path, state);
    }
    state.counters["first_ms"] = first.Wall;
    state.counters["second_ms"] = second.Wall;
    state.counters["second_per_first"] = second.Wall / first.Wall;
    state.counters["first_cpu_ms"] = first.Cpu;
    state.counters["second_cpu_ms"] = second.Cpu;
    state.counters["cpu_second_per_first"] = second.Cpu / first.Cpu;
    ResetPatternModel(Pattern);
}
BENCHMARK(BM_OpenChart4000Twice)->Apply(BestOfRuns);

}  // namespace
