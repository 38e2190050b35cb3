// Preview rendering on the real image surface: a 4000 x 4000 chart of full cells
// and a 500,000-point machine-embroidery design, each at the cell size the
// preview composition picks for a preview 640 pixels (9600 twips) wide; beside
// the design, the bare line walk of its stitches.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "BandedChart.h"
#include "BestOfRuns.h"
#include "GuiApplication.h"
#include "model/PatternModel.h"
#include "platform/PixelLine.h"
#include "platform/qt/QtDrawSurface.h"
#include "render/ColourMaths.h"
#include "render/Preview.h"
#include "services/AppPaths.h"
#include "services/Settings.h"
#include "viewer/shell/ShellState.h"

namespace {

constexpr float PreviewWidthTwips = 9600;

void EnsureGuiAndRunFolder() {
    EnsureGuiApplication();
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

// Cell size of the preview composition when the width decides.
float CellSizeFor(int cells) { return (PreviewWidthTwips - 288 - 15) / static_cast<float>(cells); }

void SetPalette(int colours) {
    Pattern.ColourCount = static_cast<Integer>(colours);
    std::mt19937 rng(7);
    for (int i = 1; i <= colours; ++i) Pattern.Palette[i].Rgb[1] = static_cast<Long>(rng() & 0xFFFFFF);
    ComputePaletteDisplayColours(Pattern);
}

void RenderOnce(benchmark::State& state, QtDrawSurface& surface, float cell, int cellsW, int cellsH) {
    for (auto _ : state) {
        state.PauseTiming();
        surface.Resize(cellsW * cell + 303, cellsH * cell + 303);
        surface.Clear(Pattern.Palette[0].DisplayColours[1]);
        state.ResumeTiming();
        RenderPatternPreview(surface, Pattern, cell, 144, 144);
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}

void BM_RenderFullCellChart4000(benchmark::State& state) {
    EnsureGuiAndRunFolder();
    ResetPatternModel(Pattern);
    const int n = 4000;
    FillBandedCells(n);
    SetPalette(12);
    QtDrawSurface surface(15, 15);
    RenderOnce(state, surface, CellSizeFor(n), n, n);
    ResetPatternModel(Pattern);
}
BENCHMARK(BM_RenderFullCellChart4000)->Apply(BestOfRuns);

// A 100 x 100 mm design of 500,000 points: 1000 cells of 0.1 mm, points in 0.05 mm
// units, a random walk of steps up to 2 mm in 10 colour runs, every 97th point a jump.
constexpr int DesignCells = 1000;

void MakeStitchDesign500k() {
    ResetPatternModel(Pattern);
    Pattern.PatternWidth = Pattern.PatternHeight = DesignCells;
    Pattern.IsEmbroidery = True;
    Pattern.FabricCountX = Pattern.FabricCountY = 254;
    SetPalette(10);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> step(-40, 40);
    int x = 1000, y = 1000;
    const int points = 500000;
    Pattern.StitchPoints.Redim(points);
    for (int i = 1; i <= points; ++i) {
        x = std::clamp(x + step(rng), 0, 2 * DesignCells);
        y = std::clamp(y + step(rng), 0, 2 * DesignCells);
        StitchPoint& p = Pattern.StitchPoints[i];
        p.X = static_cast<Integer>(x);
        p.Y = static_cast<Integer>(y);
        p.Colour = static_cast<Byte>(1 + (i * 10) / (points + 1));
        p.Kind = (i % 97 == 0) ? 1 : 0;
    }
    Pattern.StitchPointCount = points;
}

void BM_RenderStitchDesign500k(benchmark::State& state) {
    EnsureGuiAndRunFolder();
    MakeStitchDesign500k();
    QtDrawSurface surface(15, 15);
    RenderOnce(state, surface, CellSizeFor(DesignCells), DesignCells, DesignCells);
    ResetPatternModel(Pattern);
}
BENCHMARK(BM_RenderStitchDesign500k)->Apply(BestOfRuns);

// The bare line walk of the same design: the stitches of the flat path as pixel
// segments in their colours, worked out beforehand, walked into the same image.
struct PixelSegment {
    int32_t X1, Y1, X2, Y2;
    uint32_t Rgb;
};

std::vector<PixelSegment> DesignSegments(const QtDrawSurface& surface, float cell) {
    const PreviewFrame f = MakePreviewFrame(Pattern, cell, 144, 144);
    std::vector<PixelSegment> segments;
    const StitchPoint& first = Pattern.StitchPoints[1];
    int32_t x = surface.PixelX(f.X(first.X)), y = surface.PixelY(f.Y(first.Y));
    for (Long i = 2; i <= Pattern.StitchPointCount; ++i) {
        const StitchPoint& p = Pattern.StitchPoints[i];
        const int32_t ex = surface.PixelX(f.X(p.X)), ey = surface.PixelY(f.Y(p.Y));
        if (p.Kind == 0) segments.push_back({x, y, ex, ey, ToQRgb(Pattern.Palette[p.Colour].DisplayColours[1])});
        x = ex;
        y = ey;
    }
    return segments;
}

void BM_WalkStitchDesign500k(benchmark::State& state) {
    EnsureGuiAndRunFolder();
    MakeStitchDesign500k();
    const float cell = CellSizeFor(DesignCells);
    QtDrawSurface surface(15, 15);
    surface.Resize(DesignCells * cell + 303, DesignCells * cell + 303);
    const std::vector<PixelSegment> segments = DesignSegments(surface, cell);
    QImage image(surface.PixelWidth(), surface.PixelHeight(), QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        image.fill(Qt::white);
        state.ResumeTiming();
        const PixelImage pixels{reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(),
                                image.height()};
        for (const PixelSegment& s : segments) WalkPixelLine(pixels, s.X1, s.Y1, s.X2, s.Y2, s.Rgb);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["segments"] = static_cast<double>(segments.size());
    ResetPatternModel(Pattern);
}
BENCHMARK(BM_WalkStitchDesign500k)->Apply(BestOfRuns);

}  // namespace
