// The read of a 4000 x 4000 Kreuz 2.2 chart beside that of the same chart as a UXS
// file: the banded chart, every cell full, in 12 colours. Each read starts from a
// reset model whose grid keeps its storage, as when the viewer steps from one big
// chart to the next.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BandedChart.h"
#include "BandedKreuz.h"
#include "BestOfRuns.h"
#include "UxsWriter.h"
#include "model/PatternModel.h"
#include "readers/FormatTable.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "viewer/shell/ShellState.h"

namespace {

constexpr int Side = 4000;

// The two files in a scratch folder, which is also the run folder; removed when
// the benchmarks end. The DMC flosses are loaded from the folder beside the
// program when it has them.
struct ChartFiles {
    ChartFiles()
        : Folder((std::filesystem::temp_directory_path() / ("kqv_kreuz_bench_" + std::to_string(getpid())))
                     .string()) {
        std::filesystem::create_directories(Folder);
        Uxs = Folder + "/banded.uxs";
        Krz = Folder + "/banded.krz";
        MakeBandedChart(Side);
        uxs_test::UxsWriter().WriteFile(Uxs, Pattern);
        bytes::WriteFile(Krz, BandedKreuzFile(Side));
        ResetPatternModel(Pattern);
        RunTempFolder = Folder;
        FlossFolder = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Floss").string();
        DmcFls1Path = FlossFolder + "/DmcFls1.tbl";
        LoadFlossTables();
    }
    ~ChartFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    std::string Folder, Uxs, Krz;
};

const ChartFiles& Files() {
    static const ChartFiles files;
    return files;
}

// Milliseconds of one read from a reset model.
double ReadMs(benchmark::State& state, const std::string& path, const std::string& ext) {
    const FormatRow* row = FindFormatRow(ext);
    const auto start = std::chrono::steady_clock::now();
    CurrentFile = path;
    ResetPatternModel(Pattern);
    if (row == nullptr || !ReadWithRow(Pattern, ReadSource::File(CurrentFile), *row) ||
        Pattern.PatternWidth != Side)
        state.SkipWithError("the chart was not read");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The two reads in turn in each run, so that both see the same load of a shared
// machine; the figures are the two times and the ratio Kreuz / UXS.
void BM_ReadKreuzBesideUxs4000(benchmark::State& state) {
    const ChartFiles& files = Files();
    double uxs = 0, krz = 0;
    for (auto _ : state) {
        uxs = ReadMs(state, files.Uxs, "UXS");
        krz = ReadMs(state, files.Krz, "KRZ");
    }
    state.counters["uxs_ms"] = uxs;
    state.counters["krz_ms"] = krz;
    state.counters["krz_per_uxs"] = krz / uxs;
    ResetPatternModel(Pattern);
}
BENCHMARK(BM_ReadKreuzBesideUxs4000)->Apply(BestOfRuns);

}  // namespace
