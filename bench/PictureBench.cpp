// Decoding the picture that a pattern file carries as the window does, its bounds
// first: a progressive JPEG of 5792 x 5792 pixels in one component, in 10 scans, and
// followed by 1,000 AC scans of 10 bytes that hold no data (the bounds refuse it:
// refused is 1). For what the viewer spends on each, run it on a PVF file of the
// picture under /usr/bin/time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QSize>
#include <filesystem>
#include <map>
#include <string>

#include "ByteWriter.h"
#include "GuiApplication.h"
#include "PictureWriter.h"
#include "base/RunError.h"
#include "platform/qt/QtPictureFile.h"

namespace {

namespace pw = picturewriter;

struct PictureFolder {
    PictureFolder()
        : Path((std::filesystem::temp_directory_path() / ("kqv_picture_bench_" + std::to_string(getpid())))
                   .string()) {
        std::filesystem::create_directories(Path);
    }
    ~PictureFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::string Path;
};

// The grey picture with its DC scan and emptyScans more, written on first use.
const std::string& GreyPicture(int emptyScans) {
    static const PictureFolder folder;
    static std::map<int, std::string> paths;
    auto found = paths.find(emptyScans);
    if (found == paths.end()) {
        pw::JpegPicture p;
        p.Width = p.Height = 5792;
        p.Components = {pw::Sampling{}};
        p.Progressive = true;
        p.EmptyScans = emptyScans;
        const std::string path = folder.Path + "/grey" + std::to_string(emptyScans) + ".jpg";
        bytes::WriteFile(path, pw::Jpeg(p));
        found = paths.emplace(emptyScans, path).first;
    }
    return found->second;
}

// The bounds, then the decoding at the size of the small preview area.
void DecodePicture(benchmark::State& state, int emptyScans) {
    EnsureGuiApplication();
    const std::string& path = GreyPicture(emptyScans);
    double refused = 0;
    for (auto _ : state) {
        try {
            QtPictureFile file(path);
            file.CheckedSize();
            benchmark::DoNotOptimize(file.DecodeAt(QSize(600, 600)));
            refused = 0;
        } catch (const RunError&) {
            refused = 1;
        }
    }
    state.counters["refused"] = refused;
}

void BM_DecodeJpegIn10Scans(benchmark::State& state) { DecodePicture(state, 9); }
void BM_DecodeJpegOf1000EmptyScans(benchmark::State& state) { DecodePicture(state, 1000); }

}  // namespace

BENCHMARK(BM_DecodeJpegIn10Scans)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpegOf1000EmptyScans)->Unit(benchmark::kMillisecond);
