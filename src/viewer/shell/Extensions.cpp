#include "viewer/shell/Extensions.h"

#include "services/Conversions.h"

namespace {

// Chart, embroidery and picture formats, then the quilting formats; "PAT" stands in
// both. PHD is listed although no reader serves it: it opens as unreadable.
const char* const kChartAndEmbroideryExtensions[] = {
    "UXS", "PAT", "BPT", "PVF", "XSD", "PLB", "BDR", "STF", "CXS", "SCC",  "XSM", "XSP", "CRX",
    "MCX", "ACX", "MLX", "SPF", "CHART", "MOTIF", "DST", "EXP", "PES", "KSM", "PCS", "10O", "JEF",
    "SEW", "JEF+", "STX", "VP3", "XXX", "PCD", "PCQ", "PCM", "PLT", "BORDER", "PT7", "JGG", "SMM",
    "PT6", "THR", "DXF", "KRZ", "PTN", "EMD", "SHV", "PT5", "PSF", "RXT", "PHD"};
const char* const kQuiltingExtensions[] = {"HQF", "CQP", "CMD", "PAT", "TXT", "IQP", "QLI", "SSD", "MQR"};

template <size_t N>
bool MatchesAny(const std::string& lowered, const char* const (&extensions)[N]) {
    for (const char* ext : extensions)
        if (Like(lowered, MakeExtensionPattern(ext, false))) return true;
    return false;
}

}  // namespace

bool IsSupportedFileName(const std::string& name, Integer listCode) {
    if (listCode != ViewableFilesList) return false;
    const std::string lowered = LCase(name);
    return MatchesAny(lowered, kChartAndEmbroideryExtensions) || MatchesAny(lowered, kQuiltingExtensions);
}

std::vector<std::string> ViewableExtensions() {
    std::vector<std::string> all;
    auto add = [&all](const char* ext) {
        for (const std::string& e : all)
            if (e == ext) return;
        all.push_back(ext);
    };
    for (const char* ext : kChartAndEmbroideryExtensions) add(ext);
    for (const char* ext : kQuiltingExtensions) add(ext);
    return all;
}

std::string MakeExtensionPattern(const std::string& extension, bool withSeparator) {
    return "*." + LCase(extension) + (withSeparator ? ";" : "");
}
