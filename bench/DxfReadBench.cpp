// Reading a DXF drawing of 200,000 LINEs on 200 layers from the file to the finished
// model, beside a bare walk of the same file: read it, split its lines, parse each
// group code and each coordinate with from_chars. The read should stay within twice
// the walk.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "ByteWriter.h"
#include "DxfWriter.h"
#include "model/PatternModel.h"
#include "readers/FormatTable.h"
#include "services/AppPaths.h"
#include "services/reading/PatternFile.h"
#include "services/ThreadTables.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

constexpr int Lines = 200000;
constexpr int Layers = 200;

// A random walk of short lines inside a 200 mm square, each on its own layer of 200 in
// turn runs of 1,000 lines, as a plotter drawing or a converted design has them.
std::string MakeDrawing() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> step(-4, 4);
    std::vector<DxfLayer> layers;
    for (int i = 1; i <= Layers; ++i) layers.push_back({"L" + std::to_string(i), 1 + i % 255});
    DxfBuilder b("\n", true);
    b.Header("AC1015", 2);
    b.LayerTable(layers);
    b.BeginEntities();
    double x = 100, y = 100;
    for (int i = 0; i < Lines; ++i) {
        double nx = x + step(rng), ny = y + step(rng);
        if (nx < 0 || nx > 200) nx = x;
        if (ny < 0 || ny > 200) ny = y;
        b.Line(layers[static_cast<size_t>((i / 1000) % Layers)].Name, x, y, nx, ny);
        x = nx;
        y = ny;
    }
    b.End();
    return b.Text;
}

const std::string& DrawingPath() {
    static const std::string path = [] {
        const std::string folder =
            (std::filesystem::temp_directory_path() / ("kqv_dxf_bench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        const std::string p = folder + "/bench.dxf";
        bytes::WriteFile(p, MakeDrawing());
        FlossFolder = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Floss").string();
        LoadPaletteKeys();
        return p;
    }();
    return path;
}

struct RemoveFolder {
    ~RemoveFolder() {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(DrawingPath()).parent_path(), ec);
    }
};

void BM_ReadDxf200kLines(benchmark::State& state) {
    static RemoveFolder cleanup;
    const std::string& path = DrawingPath();
    const FormatRow* row = FindFormatRow("DXF");
    LoadThreadTables(row->Tables);
    for (auto _ : state) {
        ResetPatternModel(Pattern);
        if (ReadWithRow(Pattern, path, *row) != FamilyEmbroidery) state.SkipWithError("the drawing was not read");
        benchmark::DoNotOptimize(Pattern.StitchPointCount);
    }
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(state.iterations()) * Lines,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The least a reader does: the file read whole, its lines split, every code and every
// coordinate (codes 10 to 39) parsed.
void BM_WalkDxf200kLines(benchmark::State& state) {
    const std::string& path = DrawingPath();
    for (auto _ : state) {
        std::ifstream f(path, std::ios::binary | std::ios::ate);
        std::string text(static_cast<size_t>(f.tellg()), '\0');
        f.seekg(0);
        f.read(text.data(), static_cast<std::streamsize>(text.size()));
        const char* p = text.data();
        const char* end = p + text.size();
        auto next = [&p, end]() {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            const char* stop = lf ? lf : end;
            std::string_view line(p, static_cast<size_t>(stop - p));
            p = lf ? lf + 1 : end;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            return line;
        };
        double sum = 0;
        long codes = 0;
        while (p < end) {
            std::string_view code = next();
            while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
            int c = 0;
            std::from_chars(code.data(), code.data() + code.size(), c);
            const std::string_view value = next();
            ++codes;
            if (c >= 10 && c <= 39) {
                double v = 0;
                std::from_chars(value.data(), value.data() + value.size(), v);
                sum += v;
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(codes);
    }
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(state.iterations()) * Lines,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_WalkDxf200kLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxf200kLines)->Unit(benchmark::kMillisecond);
