// Writes the sample files that each format's test writer offers into DIR/<EXT>/, of
// every extension or of those named: the seed inputs of the fuzz corpora (the fixture
// files of tests/fixtures are seeds too: scripts/fuzz.sh copies them), and files of
// the viewer's own for the install test to type.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [EXT...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::vector<std::string> extensions(argv + 2, argv + argc);
    if (extensions.empty()) extensions = ExtensionsWithSamples();
    for (const std::string& ext : extensions) {
        const std::filesystem::path dir = root / ext;
        std::filesystem::create_directories(dir);
        size_t index = 0;
        for (const FormatSample& s : FormatSamplesOf(ext))
            std::ofstream(dir / SeedName(s.Name, ++index), std::ios::binary | std::ios::trunc) << s.Bytes;
    }
    return 0;
}
