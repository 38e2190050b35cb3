#pragma once
// Sample files of every format, offered by each format's test writer: the
// truncation sweep cuts them short at every length, and the fuzzing seeds are
// written from them. A writer registers its samples once, in its own file:
//
//   KQV_FORMAT_SAMPLES("DST", [] { return std::vector<FormatSample>{...}; });
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct FormatSample {
    std::string Name;
    std::string Bytes;
    // Every cut shorter than this fails; longer cuts may be read.
    size_t NeededLength = 0;
    // Set when the whole file reads: the sweep expects it to.
    bool ReadsWhole = true;
};

// A sample whose every byte is needed.
inline FormatSample WholeSample(std::string name, std::string bytes) {
    const size_t n = bytes.size();
    return FormatSample{std::move(name), std::move(bytes), n, true};
}

using SampleMaker = std::function<std::vector<FormatSample>()>;

// Registers the samples of an extension (upper case, without the point); may be
// called more than once for one extension. Returns true, so that it can set a static.
bool RegisterFormatSamples(const std::string& ext, SampleMaker maker);

// The samples of an extension, made now.
std::vector<FormatSample> FormatSamplesOf(const std::string& ext);

// The extensions that have samples.
std::vector<std::string> ExtensionsWithSamples();

// The bytes of a file under tests/fixtures (or samples/ when fromSamples is set);
// the empty text when it is missing.
std::string FixtureBytes(const std::string& name, bool fromSamples = false);

#define KQV_SAMPLES_JOIN2(a, b) a##b
#define KQV_SAMPLES_JOIN(a, b) KQV_SAMPLES_JOIN2(a, b)
#define KQV_FORMAT_SAMPLES(ext, ...) \
    static const bool KQV_SAMPLES_JOIN(kqvFormatSamples_, __LINE__) = RegisterFormatSamples(ext, __VA_ARGS__)
