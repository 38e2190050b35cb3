// Reading a machine-embroidery design of 500,000 stitches from the file to the finished
// model: DST, EXP, XXX, VP3 and JEF designs (relative records) and a PES design
// (absolute stitch blocks).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

#include "DesignSketch.h"
#include "DstWriter.h"
#include "ExpWriter.h"
#include "JefWriter.h"
#include "PesWriter.h"
#include "Vp3Writer.h"
#include "XxxWriter.h"
#include "model/PatternModel.h"
#include "readers/FormatTable.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "viewer/shell/ShellState.h"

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
// a colour change every 2,000 to 6,000 stitches, as real designs have them, as the
// steps of the relative-move formats.
const DesignSketch& Walk() {
    static const DesignSketch walk = [] {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> step(-40, 40);
        std::uniform_int_distribution<int> colourRun(2000, 6000);
        DesignSketch d(121);
        int x = 0, y = 0;
        int nextChange = colourRun(rng);
        for (int i = 1; i <= Stitches; ++i) {
            int dx = step(rng), dy = step(rng);
            if (std::abs(x + dx) > 1000) dx = -dx;
            if (std::abs(y + dy) > 1000) dy = -dy;
            x += dx;
            y += dy;
            if (i % 500 == 0)
                d.JumpTo(x, y);
            else
                d.StitchTo(x, y, 121);
            if (i == nextChange) {
                d.ColourChange();
                nextChange += colourRun(rng);
            }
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
                             : s.Kind == StepKind::Jump ? DstType::Jump
                                                        : DstType::ColourChange;
        body += DstRecord(s.Dx, s.Dy, type);
    }
    return DstHeader(static_cast<long>(Walk().Steps.size()) + 1) + body + DstEnd();
}

std::string MakeExp() { return ExpFile(Walk()); }

std::string MakeXxx() {
    return XxxFile(XxxRecords(Walk()), std::vector<int64_t>(static_cast<size_t>(Walk().Colours), 0x2040C0));
}

// One block per colour of the walk; its jumps are written as long records, which are
// stitches in this format.
std::string MakeVp3() {
    Vp3Design d;
    d.Blocks.emplace_back();
    for (const SketchStep& s : Walk().Steps) {
        if (s.Kind == StepKind::ColourChange)
            d.Blocks.emplace_back();
        else
            d.Blocks.back().Records += s.Kind == StepKind::Jump ? Vp3LongStitch(s.Dx, -s.Dy)
                                                                : Vp3Stitch(s.Dx, -s.Dy);
    }
    return Vp3File(d);
}

// The walk's colours listed as the first colours of the Janome chart.
std::string MakeJef() {
    std::vector<long> indexes;
    for (int c = 1; c <= Walk().Colours; ++c) indexes.push_back(1 + c % 78);
    return JefFile(JanomeDesign(indexes, JanomeRecords(Walk())));
}

// Stitch blocks of 2,000 to 6,000 points, each a walk of short stitches in its own
// colour of the Brother chart, 20 colours in turn.
std::string MakePes() {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> step(-30, 30);
    std::uniform_int_distribution<int> blockPoints(2000, 6000);
    PesDesign d;
    int x = 1000, y = 1000;
    for (int left = Stitches, b = 0; left > 0; ++b) {
        const int points = std::min(left, blockPoints(rng));
        PesBlock block{0, 1 + b % 20, {}};
        for (int i = 0; i < points; ++i) {
            x = std::clamp(x + step(rng), 0, 2000);
            y = std::clamp(y + step(rng), 0, 2000);
            block.Points.push_back({x, y});
        }
        d.Blocks.push_back(std::move(block));
        left -= points;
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

// Reads the file through its row of the format table, as the viewer opens it. After
// a first read the point list keeps its room, as when the viewer steps on to the next
// design; with firstRead every read starts from a model that never held points.
void ReadDesign(benchmark::State& state, const std::string& path, const std::string& ext, bool firstRead = false) {
    const FormatRow* row = FindFormatRow(ext);
    if (!row) {
        state.SkipWithError("no reader for the extension");
        return;
    }
    for (auto _ : state) {
        if (firstRead) {
            state.PauseTiming();
            Pattern.StitchPoints = BoundedList<StitchPoint>();
            state.ResumeTiming();
        }
        CurrentFile = path;
        ResetPatternModel(Pattern);
        if (ReadWithRow(Pattern, ReadSource::File(CurrentFile), *row).Family != FamilyEmbroidery)
            state.SkipWithError("the design was not read");
        benchmark::DoNotOptimize(Pattern.StitchPointCount);
    }
    // Time per stitch read.
    state.counters["per_stitch"] = benchmark::Counter(static_cast<double>(state.iterations()) * Stitches,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadDst500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.dst", MakeDst());
    ReadDesign(state, path, "DST");
}

void BM_ReadDst500kFirstRead(benchmark::State& state) {
    static const std::string path = Prepare("bench.dst", MakeDst());
    ReadDesign(state, path, "DST", true);
}

void BM_ReadExp500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.exp", MakeExp());
    ReadDesign(state, path, "EXP");
}

void BM_ReadXxx500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.xxx", MakeXxx());
    ReadDesign(state, path, "XXX");
}

void BM_ReadVp3500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.vp3", MakeVp3());
    ReadDesign(state, path, "VP3");
}

void BM_ReadJef500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.jef", MakeJef());
    ReadDesign(state, path, "JEF");
}

void BM_ReadPes500k(benchmark::State& state) {
    static const std::string path = Prepare("bench.pes", MakePes());
    ReadDesign(state, path, "PES");
}

void BM_ReadPes500kFirstRead(benchmark::State& state) {
    static const std::string path = Prepare("bench.pes", MakePes());
    ReadDesign(state, path, "PES", true);
}

}  // namespace

BENCHMARK(BM_ReadDst500k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDst500kFirstRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadExp500k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXxx500k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadVp3500k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadJef500k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPes500k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPes500kFirstRead)->Unit(benchmark::kMillisecond);
