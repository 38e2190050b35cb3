// Every sample file of every reader, cut short at every length (or at a few hundred
// lengths spread over a large file), must open without a crash or a hang, close
// its file, and fail wherever the cut removes data the reader needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "MachineDesignWriter.h"
#include "UxsWriter.h"
#include "model/PatternModel.h"
#include "platform/NumberedFiles.h"
#include "readers/exchange/Uxs.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/quilting/QuiltFrame.h"
#include "services/AppPaths.h"
#include "services/Conversions.h"
#include "services/ReadingFrame.h"
#include "services/ThreadTables.h"

namespace fs = std::filesystem;

namespace {

using Reader = std::function<Integer()>;

// The reader of each extension that has sample files.
const std::map<std::string, Reader>& Readers() {
    static const std::map<std::string, Reader> readers = {
        {"UXS", ReadUxsFile},
        {"HQF", ReadHqfQuiltFile},
        {"DST", ReadDstFile},
        {"PES", ReadPesFile},
    };
    return readers;
}

struct Sample {
    std::string Name;
    std::string Ext;
    std::string Bytes;
    // Every cut shorter than this fails; longer cuts may be read.
    size_t NeededLength;
};

std::string FileBytes(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// How much of a sample its reader cannot do without. A binary layout needs every
// byte; a quilting path of text lines needs its first segment line to have begun.
size_t NeededLength(const std::string& ext, const std::string& bytes) {
    if (ext == "HQF") {
        size_t pos = 0;
        while (pos < bytes.size() && bytes[pos] == '*') {
            pos = bytes.find('\n', pos);
            pos = pos == std::string::npos ? bytes.size() : pos + 1;
        }
        return pos + 1;
    }
    return bytes.size();
}

std::vector<Sample> Samples() {
    std::vector<Sample> samples;
    auto add = [&](const std::string& name, const std::string& ext, const std::string& bytes,
                   size_t unread = 0) {
        samples.push_back({name, ext, bytes, NeededLength(ext, bytes) - unread});
    };
    for (const fs::path& folder : {fs::path(KQV_FIXTURES), fs::path(KQV_SOURCE_DIR) / "samples"}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string ext = UCase(entry.path().extension().string());
            if (ext.empty() || !Readers().count(ext.substr(1))) continue;
            add(entry.path().filename().string(), ext.substr(1), FileBytes(entry.path()));
        }
    }
    // The chart in each older layout, as the exchange-format tests write it.
    for (int32_t version : {10000, 10100, 10200, 10300, 10400, 10500, 10600}) {
        uxs_test::FillSampleChart();
        add("chart " + std::to_string(version), "UXS", uxs_test::UxsWriter(version).Bytes(Pattern));
    }
    // A design in the plain layout and in each layout with a thread list.
    for (const char* version : {"0001", "0050", "0056", "0060"}) {
        designwriter::PesDesign d;
        d.Version = version;
        d.Blocks = {{1, 74, {{100, 100}, {110, 100}, {120, 0x3F80}}},
                    {0, 67, {{130, 110}, {130, 120}}},
                    {0, 62, {{140, 120}}}};
        if (designwriter::PesHasList(version))
            d.List = {{"001", "White", "Brother", 0xFFFFFF}, {"002", "Red", "Brother", 0x0000FF}};
        // With a thread list the colours come from the list: the padding after the stitch
        // section and the PEC section (48 bytes and the colour count) go unread.
        const size_t unread = designwriter::PesHasList(version) ? 8 + 49 : 0;
        add(std::string("design ") + version, "PES", designwriter::PesFile(d), unread);
    }
    return samples;
}

// The lengths to cut at: all of them for a small file, else 300 spread evenly and
// the last few bytes.
std::vector<size_t> CutLengths(size_t size) {
    std::vector<size_t> cuts;
    if (size <= 4096) {
        for (size_t n = 0; n <= size; ++n) cuts.push_back(n);
        return cuts;
    }
    for (size_t k = 0; k <= 300; ++k) cuts.push_back(size * k / 300);
    for (size_t n = size - 16; n <= size; ++n) cuts.push_back(n);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

}  // namespace

TEST(TruncationSweep, EveryCutOfEverySampleFailsCleanly) {
    const fs::path dir = fs::temp_directory_path() / ("kqv_truncation_sweep_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string savedRunTemp = RunTempFolder, savedFloss = FlossFolder;
    RunTempFolder = dir.string();
    FlossFolder = std::string(KQV_BIN_DIR) + "/Floss";  // the brand keys the design readers use
    LoadPaletteKeys();
    const std::vector<Sample> samples = Samples();
    std::map<std::string, int> perReader;
    for (const Sample& s : samples) ++perReader[s.Ext];
    for (const auto& [ext, reader] : Readers()) EXPECT_GT(perReader[ext], 0) << "no sample file for " << ext;

    for (const Sample& s : samples) {
        SCOPED_TRACE(s.Name);
        const std::string path = (dir / ("cut." + s.Ext)).string();
        const Reader& read = Readers().at(s.Ext);
        for (size_t n : CutLengths(s.Bytes.size())) {
            // A new file each time: one rewritten in place is flushed to disk on every rewrite.
            fs::remove(path);
            std::ofstream(path, std::ios::binary) << s.Bytes.substr(0, n);
            ResetPatternModel();
            CurrentFile = path;
            const auto start = std::chrono::steady_clock::now();
            const Integer result = read();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            EXPECT_LT(seconds, 10.0) << "cut at " << n;
            EXPECT_FALSE(IsFileOpen(PatternFileNumber)) << "cut at " << n;
            EXPECT_TRUE(result == True || result == False) << "cut at " << n;
            if (n < s.NeededLength) {
                EXPECT_EQ(result, False) << "cut at " << n << " of " << s.Bytes.size();
            }
            if (n == s.Bytes.size()) {
                EXPECT_EQ(result, True) << "the whole file";
            }
            CloseAllFiles();
        }
    }
    ResetPatternModel();
    CurrentFile.clear();
    RunTempFolder = savedRunTemp;
    FlossFolder = savedFloss;
    fs::remove_all(dir);
}
