// Writes seed inputs for the fuzz corpora into DIR/<EXT>/: the sample files that
// each format's test writer offers. The fixture files of tests/fixtures are seeds
// too (scripts/fuzz.sh copies them).
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "FormatSamples.h"

namespace {

// A sample's name as a file name of the seed folder.
std::string SeedName(const std::string& name, size_t index) {
    std::string out = std::to_string(index) + "-";
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kqv_fuzz_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (const std::string& ext : ExtensionsWithSamples()) {
        const std::filesystem::path dir = root / ext;
        std::filesystem::create_directories(dir);
        size_t index = 0;
        for (const FormatSample& s : FormatSamplesOf(ext))
            std::ofstream(dir / SeedName(s.Name, ++index), std::ios::binary | std::ios::trunc) << s.Bytes;
    }
    return 0;
}
