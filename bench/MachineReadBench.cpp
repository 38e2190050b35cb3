// Reading a machine-embroidery design of 500,000 stitches from the file to the finished
// model: DST, EXP and XXX designs (relative records) and a PES design (absolute stitch
// blocks).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

#include "DesignSketch.h"
#include "DstWriter.h"
#include "ExpWriter.h"
#include "PesWriter.h"
#include "XxxWriter.h"
#include "model/PatternModel.h"
#include "readers/FormatTable.h"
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

// A random walk of short stitches inside a 200 mm square, a jump every 500 stitches and
// a colour change every 25,000, as the steps of the relative-move formats.
const DesignSketch& Walk() {
    static const DesignSketch walk = [] {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> step(-40, 40);
        DesignSketch d(121);
        int x = 0, y = 0;
        for (int i = 1; i <= Stitches; ++i) {
            int dx = step(rng), dy = step(rng);
            if (std::abs(x + dx) > 1000) dx = -dx;
            if (std::abs(y + dy) > 1000) dy = -dy;
            x += dx;
            y += dy;
            if (i % 500 == 0) d.JumpTo(x, y);
            else d.StitchTo(x, y, 121);
            if (i % 25000 == 0) d.ColourChange();
        }
        return d;
    }();
    return walk;
}

std::string MakeDst() {
    std::string body;
    body.reserve(Walk().Steps.size() * 3);
    for (const SketchStep& s : Walk().Steps) {
        const DstType type = s.Kind == StepKind::Stitch ? DstType::Stitch
                             : s.Kind == StepKind::Jump ? DstType::Jump : DstType::ColourChange;
        body += DstRecord(s.Dx, s.Dy, type);
    }
    return DstHeader(static_cast<long>(Walk().Steps.size()) + 1) + body + DstEnd();
}

std::string MakeExp() { return ExpFile(Walk()); }

std::string MakeXxx() {
    return XxxFile(XxxRecords(Walk()), std::vector<int64_t>(static_cast<size_t>(Walk().Colours), 0x2040C0));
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

// Reads the file through its row of the format table, as the viewer opens it.
void ReadDesign(benchmark::State& state, const std::string& path, const std::string& ext) {
    const FormatRow* row = FindFormatRow(ext);
    if (!row) {
        state.SkipWithError("no reader for the extension");
        return;
    }
    for (auto _ : state) {
        CurrentFile = path;
        ResetPatternModel();
        if (ReadWithRow(*row) != FamilyEmbroidery) state.SkipWithError("the design was not read");
        benchmark::DoNotOptimize(Pattern.StitchPointCount);
    }
    // Time per stitch read.
    state.counters["per_stitch"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * Stitches, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadDst500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.dst", MakeDst());
    ReadDesign(state, path, "DST");
}

void BM_ReadExp500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.exp", MakeExp());
    ReadDesign(state, path, "EXP");
}

void BM_ReadXxx500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.xxx", MakeXxx());
    ReadDesign(state, path, "XXX");
}

void BM_ReadPes500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.pes", MakePes());
    ReadDesign(state, path, "PES");
}

}  // namespace

BENCHMARK(BM_ReadDst500k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadExp500k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXxx500k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPes500k)->Unit(benchmark::kMillisecond);
