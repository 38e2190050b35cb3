/*
 * Keeps a table from extension to sample makers, filled during static initialisation; a maker runs
 * only when its extension's samples are asked for, and again on each request.
 */
#include "FormatSamples.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

std::multimap<std::string, SampleMaker>& Makers() {
    // Built on first use, since registrations run from static initialisers in other files, whose
    // order is not fixed; a namespace-scope map might not be constructed yet.
    static std::multimap<std::string, SampleMaker> makers;
    return makers;
}

}  // namespace

bool RegisterFormatSamples(const std::string& ext, SampleMaker maker) {
    Makers().emplace(ext, std::move(maker));
    return true;
}

std::vector<FormatSample> FormatSamplesOf(const std::string& ext) {
    std::vector<FormatSample> samples;
    auto [first, last] = Makers().equal_range(ext);
    for (auto it = first; it != last; ++it) {
        std::vector<FormatSample> more = it->second();
        for (FormatSample& s : more) samples.push_back(std::move(s));
    }
    return samples;
}

std::vector<std::string> ExtensionsWithSamples() {
    std::vector<std::string> exts;
    // Equal keys sit together in the multimap, so comparing with the last one is enough: EXP, EXP,
    // KSM gives EXP, KSM.
    for (const auto& [ext, maker] : Makers())
        if (exts.empty() || exts.back() != ext) exts.push_back(ext);
    return exts;
}

std::string FixtureBytes(const std::string& name, bool fromSamples) {
    const std::filesystem::path folder = fromSamples ? std::filesystem::path(KQV_SOURCE_DIR) / "samples"
                                                     : std::filesystem::path(KQV_FIXTURES);
    std::ifstream f(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
