// Preview rendering on the real image surface: a 4000 x 4000 chart of full cells
// and a 500,000-point machine-embroidery design, each at the cell size the
// preview composition picks for a preview 640 pixels (9600 twips) wide.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "model/PatternModel.h"
#include "platform/qt/QtDrawSurface.h"
#include "render/ColourMaths.h"
#include "render/Preview.h"
#include "services/AppPaths.h"
#include "services/Settings.h"

namespace {

constexpr float PreviewWidthTwips = 9600;

void EnsureGuiAndRunFolder() {
    static int argc = 1;
    static char name[] = "kqv_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    // A run folder of this process, removed when the benchmarks end.
    struct RunFolder {
        std::filesystem::path Path = std::filesystem::temp_directory_path() /
                                     ("kqv_render_bench_" + std::to_string(getpid()));
        RunFolder() { std::filesystem::create_directories(Path); }
        ~RunFolder() {
            std::error_code ec;
            std::filesystem::remove_all(Path, ec);
        }
    };
    static const RunFolder run;
    const std::string folder = run.Path.string();
    RunTempFolder = folder;
    PreviewCacheFiles[1] = folder + "/Prv1.bmp";
    PreviewCacheFiles[2] = folder + "/Prv2.bmp";
    ThreeDLevel[0] = 0;
    WideBackstitches[0] = 0;
    GridSpacing[0] = 0;
}

// The machine is shared: each figure is taken several times and the best one counts.
double Best(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

void BestOfRuns(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ComputeStatistics("best", Best);
    b->ReportAggregatesOnly(true);
}

// Cell size of the preview composition when the width decides.
float CellSizeFor(int cells) { return (PreviewWidthTwips - 288 - 15) / static_cast<float>(cells); }

void SetPalette(int colours) {
    Pattern.ColourCount = static_cast<Integer>(colours);
    std::mt19937 rng(7);
    for (int i = 1; i <= colours; ++i) Pattern.Palette[i].Rgb[1] = static_cast<Long>(rng() & 0xFFFFFF);
    ComputePaletteDisplayColours();
}

void RenderOnce(benchmark::State& state, QtDrawSurface& surface, float cell, int cellsW, int cellsH) {
    for (auto _ : state) {
        state.PauseTiming();
        surface.Resize(cellsW * cell + 303, cellsH * cell + 303);
        surface.Clear(Pattern.Palette[0].DisplayColours[1]);
        state.ResumeTiming();
        RenderPatternPreview(surface, cell, 144, 144);
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}

void BM_RenderFullCellChart4000(benchmark::State& state) {
    EnsureGuiAndRunFolder();
    ResetPatternModel();
    const int n = 4000;
    Pattern.PatternWidth = Pattern.PatternHeight = n;
    Pattern.Grid.Redim(n, n);
    SetPalette(12);
    for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x) {
            GridCell& c = Pattern.Grid(x, y);
            const Byte colour = static_cast<Byte>(1 + (x / 7 + y / 5) % 12);
            for (int q = 0; q < 4; ++q) c.Quarter[q] = colour;
        }
    QtDrawSurface surface(15, 15);
    RenderOnce(state, surface, CellSizeFor(n), n, n);
    ResetPatternModel();
}
BENCHMARK(BM_RenderFullCellChart4000)->Apply(BestOfRuns);

void BM_RenderStitchDesign500k(benchmark::State& state) {
    EnsureGuiAndRunFolder();
    ResetPatternModel();
    // A 100 x 100 mm design: 1000 cells of 0.1 mm, points in 0.05 mm units.
    const int size = 1000;
    Pattern.PatternWidth = Pattern.PatternHeight = size;
    Pattern.IsEmbroidery = True;
    Pattern.FabricCountX = Pattern.FabricCountY = 254;
    SetPalette(10);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> step(-40, 40);
    int x = 1000, y = 1000;
    const int points = 500000;
    Pattern.StitchPoints.Redim(points);
    for (int i = 1; i <= points; ++i) {
        x = std::clamp(x + step(rng), 0, 2 * size);
        y = std::clamp(y + step(rng), 0, 2 * size);
        StitchPoint& p = Pattern.StitchPoints[i];
        p.X = static_cast<Integer>(x);
        p.Y = static_cast<Integer>(y);
        p.Colour = static_cast<Byte>(1 + (i * 10) / (points + 1));
        p.Kind = (i % 97 == 0) ? 1 : 0;
    }
    Pattern.StitchPointCount = points;
    QtDrawSurface surface(15, 15);
    RenderOnce(state, surface, CellSizeFor(size), size, size);
    ResetPatternModel();
}
BENCHMARK(BM_RenderStitchDesign500k)->Apply(BestOfRuns);

}  // namespace
