// Reading DXF drawings from the file to the finished model, with the most heap memory
// each read holds (peak_MiB): 200,000 LINEs on 200 layers, beside a bare walk of the
// same file (read it, split its lines, parse each group code and each coordinate with
// from_chars; the read should stay within twice the walk), and 2,000 of them; 50,000
// light polylines of 8 curved vertices; a block of 100 lines inserted 10,000 times,
// and placed by one INSERT as an array of 100 by 100; a polyline of four vertices
// placed 1000 by 1000 times straight and 770 by 770 times curved, near the most points
// a drawing may hold; and a hostile drawing of some 250 bytes, a closed polyline of four
// slightly curved sides placed 916 by 915 times, whose points and pieces together pass
// that most (opened is 0: it is refused).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "ByteWriter.h"
#include "DxfWriter.h"
#include "HeapPeak.h"
#include "model/PatternModel.h"
#include "readers/FormatTable.h"
#include "services/AppPaths.h"
#include "services/ThreadTables.h"
#include "viewer/shell/Dispatcher.h"
#include "viewer/shell/ShellState.h"

namespace {

using namespace designwriter;

constexpr int Lines = 200000;
constexpr int Layers = 200;
constexpr int FewLines = 2000;

// A random walk of short lines inside a 200 mm square, each on its own layer of 200 in
// turn runs of 1,000 lines, as a plotter drawing or a converted design has them.
std::string MakeDrawing(int lines) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> step(-4, 4);
    std::vector<DxfLayer> layers;
    for (int i = 1; i <= Layers; ++i) layers.push_back({"L" + std::to_string(i), 1 + i % 255});
    DxfBuilder b("\n", true);
    b.Header("AC1015", 2);
    b.LayerTable(layers);
    b.BeginEntities();
    double x = 100, y = 100;
    for (int i = 0; i < lines; ++i) {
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

// A blocks section of the blocks body writes.
template <class Blocks>
void BlocksSection(DxfBuilder& b, Blocks&& blocks) {
    b.Pair(0, "SECTION");
    b.Pair(2, "BLOCKS");
    blocks(b);
    b.Pair(0, "ENDSEC");
}

// 50,000 light polylines of 8 vertices in rows inside a 200 mm square, each segment a
// shallow arc, on 20 layers.
std::string MakeCurvedPolylines() {
    std::vector<DxfLayer> layers;
    for (int i = 1; i <= 20; ++i) layers.push_back({"C" + std::to_string(i), i});
    DxfBuilder b("\n", true);
    b.Header("AC1015", 2);
    b.LayerTable(layers);
    b.BeginEntities();
    const DxfBulges bulges(8, 0.2);
    for (int i = 0; i < 50000; ++i) {
        const double x = (i % 250) * 0.8, y = (i / 250) * 1.0;
        DxfPoints points;
        for (int k = 0; k < 8; ++k) points.emplace_back(x + 0.1 * k, y + (k % 2) * 0.5);
        b.LightPolyline(layers[static_cast<size_t>(i / 2500)].Name, points, false, bulges);
    }
    b.End();
    return b.Text;
}

// The block "B" of 100 short lines 2 mm wide, and the entities that place it.
std::string MakeInsertedBlock(bool asArray) {
    DxfBuilder b("\n", true);
    b.Header("AC1015", 2);
    b.LayerTable({{"Red", 1}});
    BlocksSection(b, [](DxfBuilder& blocks) {
        blocks.Block("B", 0, 0, [](DxfBuilder& e) {
            for (int k = 0; k < 100; ++k) e.Line("0", k * 0.02, 0, k * 0.02 + 0.01, 1.5);
        });
    });
    b.BeginEntities();
    if (asArray)
        b.Insert("B", "Red", 0, 0, {{70, 100}, {71, 100}, {44, 2}, {45, 2}});
    else
        for (int i = 0; i < 10000; ++i) b.Insert("B", "Red", (i % 100) * 2, (i / 100) * 2);
    b.End();
    return b.Text;
}

// A polyline of four vertices placed side by side times: 4,000,000 points at 1000 by
// 1000, and with each segment a flat curve (two pieces) 4,150,300 at 770 by 770.
std::string MakePolylineArray(bool curved, int side) {
    DxfBuilder b("\n", true);
    b.Header("AC1015", 2);
    BlocksSection(b, [curved](DxfBuilder& blocks) {
        blocks.Block("P", 0, 0, [curved](DxfBuilder& e) {
            e.LightPolyline("0", {{0, 0}, {0.1, 0}, {0.1, 0.1}, {0, 0.1}}, false,
                            curved ? DxfBulges{0.05, 0.05, 0.05} : DxfBulges{});
        });
    });
    b.BeginEntities();
    b.Insert("P", "0", 0, 0, {{70, side}, {71, side}, {44, 0.2}, {45, 0.2}});
    b.End();
    return b.Text;
}

// A block of one closed light polyline of four sides 0.5 mm long, each curved by 11
// degrees, placed 916 by 915 times 1 mm apart: 4,190,700 points and 3,352,560 pieces of
// curves, in a file of some 250 bytes.
std::string MakeHostileArray() {
    std::string t = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nP\n10\n0\n20\n0\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
    for (const char* v : {"10\n0\n20\n0", "10\n0.5\n20\n0", "10\n0.5\n20\n0.5", "10\n0\n20\n0.5"})
        t += std::string(v) + "\n42\n0.05\n";
    return t +
           "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nP\n10\n0\n20\n0\n70\n916\n71\n915\n"
           "44\n1\n45\n1\n0\nENDSEC\n0\nEOF\n";
}

struct BenchFolder {
    BenchFolder()
        : Path((std::filesystem::temp_directory_path() / ("kqv_dxf_bench_" + std::to_string(getpid()))).string()) {
        std::filesystem::create_directories(Path);
        RunTempFolder = Path;
        FlossFolder = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Floss").string();
        LoadPaletteKeys();
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::string Path;
};

// The drawing of a name, written on first use into the scratch folder.
const std::string& DrawingPath(const std::string& name, std::string (*make)()) {
    static const BenchFolder folder;
    static std::map<std::string, std::string> paths;
    auto found = paths.find(name);
    if (found == paths.end()) {
        const std::string p = folder.Path + "/" + name + ".dxf";
        bytes::WriteFile(p, make());
        found = paths.emplace(name, p).first;
    }
    return found->second;
}

const std::string& LinesPath() {
    return DrawingPath("lines", [] { return MakeDrawing(Lines); });
}

// Reads the drawing at each iteration; per_item: the time for each of items. A drawing
// that must open fails the benchmark when it does not; opened says whether it did.
void ReadDrawing(benchmark::State& state, const std::string& path, double items, bool mustOpen = true) {
    const FormatRow* row = FindFormatRow("DXF");
    LoadThreadTables(row->Tables);
    size_t peak = 0;
    bool opened = false;
    for (auto _ : state) {
        ResetPatternModel(Pattern);
        Pattern.StitchPoints = BoundedList<StitchPoint>();  // the last read's room goes back
        const size_t before = heappeak::Live();
        heappeak::ResetPeak();
        opened = ReadWithRow(Pattern, ReadSource::File(path), *row).Family == FamilyEmbroidery;
        if (mustOpen && !opened) state.SkipWithError("the drawing was not read");
        benchmark::DoNotOptimize(Pattern.StitchPointCount);
        peak = std::max(peak, heappeak::Peak() - before);
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1024 * 1024);
    if (!mustOpen) state.counters["opened"] = opened ? 1 : 0;
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations()) * items,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadDxf200kLines(benchmark::State& state) { ReadDrawing(state, LinesPath(), Lines); }

void BM_ReadDxf2kLines(benchmark::State& state) {
    ReadDrawing(state, DrawingPath("fewlines", [] { return MakeDrawing(FewLines); }), FewLines);
}

void BM_ReadDxf50kCurvedPolylines(benchmark::State& state) {
    ReadDrawing(state, DrawingPath("curved", MakeCurvedPolylines), 50000);
}

void BM_ReadDxfBlockInserted10k(benchmark::State& state) {
    ReadDrawing(state, DrawingPath("inserts", [] { return MakeInsertedBlock(false); }), 10000);
}

void BM_ReadDxfBlockArray100x100(benchmark::State& state) {
    ReadDrawing(state, DrawingPath("array", [] { return MakeInsertedBlock(true); }), 10000);
}

void BM_ReadDxfPointCapStraight(benchmark::State& state) {
    ReadDrawing(state, DrawingPath("cap", [] { return MakePolylineArray(false, 1000); }), 1000000);
}

void BM_ReadDxfPointCapCurved(benchmark::State& state) {
    ReadDrawing(state, DrawingPath("capcurved", [] { return MakePolylineArray(true, 770); }), 770 * 770);
}

void BM_ReadDxfHostileArray916x915(benchmark::State& state) {
    ReadDrawing(state, DrawingPath("hostile", MakeHostileArray), 916 * 915, false);
}

// The least a reader does: the file read whole, its lines split, every code and every
// coordinate (codes 10 to 39) parsed.
void BM_WalkDxf200kLines(benchmark::State& state) {
    const std::string& path = LinesPath();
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
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations()) * Lines,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_WalkDxf200kLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxf200kLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxf2kLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxf50kCurvedPolylines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxfBlockInserted10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxfBlockArray100x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxfPointCapStraight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxfPointCapCurved)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxfHostileArray916x915)->Unit(benchmark::kMillisecond);
