// Reading a machine-embroidery design of 500,000 stitches from the file to the finished
// model: DST, EXP and XXX designs (relative records) and a PES design (absolute stitch
// blocks).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

#include "DesignPath.h"
#include "DstWriter.h"
#include "ExpWriter.h"
#include "PesWriter.h"
#include "XxxWriter.h"
#include "model/PatternModel.h"
#include "readers/embroidery/Dst.h"
#include "readers/embroidery/Exp.h"
#include "readers/embroidery/Pes.h"
#include "readers/embroidery/Xxx.h"
#include "services/AppPaths.h"
#include "services/ReadingFrame.h"
#include "services/ThreadTables.h"

namespace {

using namespace designwriter;

constexpr int Stitches = 500000;

// A scratch folder for the generated designs, removed when the benchmark ends.
struct BenchFolderHolder {
    BenchFolderHolder()
        : Path((std::filesystem::temp_directory_path() / ("kqv_bench_" + std::to_string(getpid()))).string()) {
        std::filesystem::create_directories(Path);
    }
    ~BenchFolderHolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::string Path;
};

const std::string& BenchFolder() {
    static const BenchFolderHolder folder;
    return folder.Path;
}

// The walk of the benchmark designs: 500,000 short stitches inside a 200 mm square, a
// jump every 500 stitches and a colour change every 25,000.
const DesignPath& Walk() {
    static const DesignPath walk = RandomWalk(Stitches, 7);
    return walk;
}

std::string MakeDst() {
    std::string body;
    long records = 0;
    Walk().ForEachMove(121, [&](StepKind kind, int dx, int dy) {
        body += DstRecord(dx, dy, kind == StepKind::Jump ? DstType::Jump
                                  : kind == StepKind::Stitch ? DstType::Stitch : DstType::ColourChange);
        ++records;
    });
    return DstHeader(records + 1) + body + DstEnd();
}

std::string MakeExp() { return ExpFile(Walk()); }

std::string MakeXxx() {
    return XxxFile(XxxRecords(Walk()), std::vector<int64_t>(static_cast<size_t>(Walk().Colours()), 0x2040C0));
}

// Stitch blocks of 10,000 points on 20 Brother chart colours.
std::string MakePes() {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pos(0, 2000);
    PesDesign d;
    for (int b = 0; b < Stitches / 10000; ++b) {
        PesBlock block{0, 1 + b % 20, {}};
        for (int i = 0; i < 10000; ++i) block.Points.push_back({pos(rng), pos(rng)});
        d.Blocks.push_back(std::move(block));
    }
    return PesFile(d);
}

std::string Prepare(const std::string& name, const std::string& bytes) {
    const std::string path = BenchFolder() + "/" + name;
    WriteFile(path, bytes);
    FlossFolder = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Floss").string();
    LoadPaletteKeys();
    return path;
}

void ReadDesign(benchmark::State& state, const std::string& path, Integer (*reader)()) {
    for (auto _ : state) {
        CurrentFile = path;
        ResetPatternModel();
        if (reader() != True) state.SkipWithError("the design was not read");
        benchmark::DoNotOptimize(Pattern.StitchPointCount);
    }
    // Time per stitch read.
    state.counters["per_stitch"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * Stitches, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadDst500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.dst", MakeDst());
    ReadDesign(state, path, ReadDstFile);
}

void BM_ReadExp500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.exp", MakeExp());
    ReadDesign(state, path, ReadExpFile);
}

void BM_ReadXxx500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.xxx", MakeXxx());
    ReadDesign(state, path, ReadXxxFile);
}

void BM_ReadPes500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.pes", MakePes());
    ReadDesign(state, path, ReadPesFile);
}

}  // namespace

BENCHMARK(BM_ReadDst500k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadExp500k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXxx500k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPes500k)->Unit(benchmark::kMillisecond);
