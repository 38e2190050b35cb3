// Byte-by-byte reading through the numbered-file layer, as a stitch reader does it:
// 500,000 three-byte stitch records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/NumberedFiles.h"

namespace {

// The file is written on the first call only. Each timed iteration then opens it as file number 1,
// reads its 1,500,000 bytes one call at a time and closes it, freeing the number for the next.
std::string StitchFile() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / "kqv_bench_stitches.bin").string();
        std::string bytes(3 * 500000, '\0');
        // The cast keeps the low byte: i = 20 gives 260, stored as 4.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }();
    return path;
}

void BM_ReadStitchesByteByByte(benchmark::State& state) {
    const std::string path = StitchFile();
    for (auto _ : state) {
        OpenBinaryRead(1, path);
        long sum = 0;
        for (int i = 0; i < 500000; ++i) {
            sum += ReadByte(1);
            sum += ReadByte(1);
            sum += ReadByte(1);
        }
        CloseFile(1);
        // Using the sum keeps the reads from being optimised away.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadStitchesByteByByte)->Unit(benchmark::kMillisecond);

}  // namespace
