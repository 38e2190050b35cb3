#include "viewer/shell/Catalogue.h"

#include <iterator>

#include "services/Language.h"

std::string CatalogueSeparator = " - ";

namespace {

struct CatalogueEntry {
    int16_t Group;
    const char* Extension;
    int16_t TextId;
    const char* Program;  // Windows-1252: "\xAE" is the registered sign
    const char* Range;
};

// Entries in group order; within a group in the order the About screen lists them.
const CatalogueEntry Entries[] = {
    {1, "PAT", 0x7501, "PCStitch\xAE"" Std", "v4->7"},
    {1, "PAT", 0x7501, "PCStitch\xAE"" Pro", "v8.00.00->v8.00.28"},
    {1, "PAT", 0x7501, "PCStitch\xAE"" Pro", "v8.01.00->v8.01.03"},
    {1, "PAT", 0x7501, "PCStitch\xAE"" Pro", "v8.02.00->v8.02.06"},
    {1, "PAT", 0x7501, "PCStitch\xAE"" Pro", "v8.03.00->v8.03.08"},
    {1, "PAT", 0x7501, "PCStitch\xAE""", "v9->10"},
    {1, "BPT", 0x7501, "PCStitch\xAE""", "v9->10"},
    {1, "PVF", 0x750D, "PCStitch\xAE""", "v1.00.00->?"},
    {2, "PAT", 0x7502, "Pattern Maker\xAE"" 3", "v3.06, v3.08, v4.07, v4.11"},
    {2, "PAT", 0x7502, "Pattern Maker\xAE"" 4", "v4.12"},
    {3, "XSD", 0x7502, "Pattern Maker\xAE"" 4", "v4.07, v4.11"},
    {3, "XSD", 0x7502, "Pattern Maker\xAE"" 4", "v4.12, v5.15, v5.16"},
    {4, "PLB", 0x7504, "PCStitch\xAE"" Std", "v6->7"},
    {4, "PLB", 0x7504, "PCStitch\xAE"" Pro", "v8"},
    {4, "PLB", 0x7504, "PCStitch\xAE"" Pro", "v9 (v8)"},
    {5, "BDR", 0x7506, "PCStitch\xAE"" Std", "v7"},
    {5, "BDR", 0x7506, "PCStitch\xAE"" Pro", "v8.02.02"},
    {5, "BDR", 0x7506, "PCStitch\xAE"" Pro", "v9.00.00->?"},
    {6, "STF", 0x7505, "PCStitch\xAE"" Std", "v5->7"},
    {6, "STF", 0x7505, "PCStitch\xAE"" Pro", "v8.03.01->8.03.08"},
    {6, "STF", 0x7505, "PCStitch\xAE"" Pro", "v9.00.00->?"},
    {7, "CXS", 0x7507, "PCStitch\xAE"" Std", "v5->7"},
    {7, "CXS", 0x7507, "PCStitch\xAE"" Pro", "v8.02.06"},
    {7, "CXS", 0x7507, "PCStitch\xAE"" Pro", "v8.03.01->v8.03.08"},
    {7, "CXS", 0x7507, "PCStitch\xAE"" Pro", "v9.00.00->?"},
    {8, "SCC", 0x7502, "StitchCraft\xAE""", "v3.00"},
    {8, "SCC", 0x7502, "StitchCraft\xAE""", "v3.30.02"},
    {8, "SCC", 0x7502, "StitchCraft\xAE""", "v3.30.10"},
    {8, "SCC", 0x7502, "StitchCraft\xAE""", "v4.0.0.5"},
    {9, "CRX", 0x7501, "Melvanor", "v1.09->1.11"},
    {10, "MCX", 0x7503, "Melvanor", "v1.09->1.11"},
    {11, "ACX", 0x7505, "Melvanor", "v1.09->1.11"},
    {12, "MLX", 0x7504, "Melvanor", "v1.10->1.11"},
    {13, "XSM", 0x7503, "Cross Stitch Pro\xAE""", "v1.32.115"},
    {13, "XSM", 0x7503, "Cross Stitch Pro\xAE""", "v1.33.003"},
    {13, "XSM", 0x7503, "Cross Stitch Pro\xAE""", "v1.33.004"},
    {13, "XSM", 0x7503, "Cross Stitch Pro\xAE""", "v1.33.005"},
    {13, "XSM", 0x7503, "Cross Stitch Pro\xAE""", "v1.33.008"},
    {13, "XSM", 0x7503, "Cross Stitch Pro\xAE""", "v1.33.016"},
    {13, "XSM", 0x7503, "Cross Stitch Pro\xAE""", "v1.33.026"},
    {13, "XSM", 0x7503, "Cross Stitch Pro\xAE""", "v1.33.027"},
    {14, "SPF", 0x7501, "Stitch", "v1"},
    {15, "CHART", 0x7502, "Stitch\xAE"" 2008 | X-Stitch\xAE""", "v1->2"},
    {15, "CHART", 0x7502, "WinStitch\xAE"" 2009", "v3"},
    {15, "CHART", 0x7502, "WinStitch\xAE"" 2010", "v3"},
    {16, "ZIP", 0x7508, "", ""},
    {16, "7Z", 0x7508, "", ""},
    {16, "RAR", 0x7508, "", ""},
    {16, "BZ2", 0x7508, "", ""},
    {17, "MOTIF", 0x7503, "Stitch\xAE"" 2008 | X-Stitch\xAE""", "v1"},
    {17, "MOTIF", 0x7503, "WinStitch\xAE"" 2009", "v2"},
    {17, "MOTIF", 0x7503, "WinStitch\xAE"" 2010", "v2"},
    {18, "DST", 0x750C, "", ""},
    {18, "EXP", 0x750C, "", ""},
    {18, "PES", 0x750C, "", ""},
    {18, "KSM", 0x750C, "", ""},
    {18, "PCS", 0x750C, "", ""},
    {18, "10O", 0x750C, "", ""},
    {18, "JEF", 0x750C, "", ""},
    {18, "SEW", 0x750C, "", ""},
    {18, "JEF+", 0x750C, "", ""},
    {18, "STX", 0x750C, "", ""},
    {18, "VP3", 0x750C, "", ""},
    {18, "XXX", 0x750C, "", ""},
    {18, "PCD", 0x750C, "", ""},
    {18, "PCQ", 0x750C, "", ""},
    {18, "PCM", 0x750C, "", ""},
    {18, "PLT", 0x750C, "", ""},
    {18, "THR", 0x750C, "", ""},
    {18, "DXF", 0x750E, "AutoCAD\xAE""", "v12->?"},
    {18, "EMD", 0x750C, "", ""},
    {18, "SHV", 0x750C, "", ""},
    {18, "PSF", 0x750C, "", ""},
    {19, "XSP", 0x7501, "Cross Stitch Pro\xAE""", "v1.32, v1.33"},
    {20, "BORDER", 0x7506, "WinStitch\xAE"" 2009", "v1->2"},
    {20, "BORDER", 0x7506, "WinStitch\xAE"" 2009", "v3"},
    {20, "BORDER", 0x7506, "WinStitch\xAE"" 2010", "v3"},
    {21, "PT7", 0x7501, "Stitch R-XP\xAE""", "v4.1"},
    {21, "JGG", 0x7501, "Jane Greenoff CS Designer Gold\xAE""", "v4, v4.1"},
    {21, "PT6", 0x7501, "X-Stitch Designer Gold\xAE""", "v3"},
    {21, "PT5", 0x7501, "X-Stitch Designer Gold\xAE""", "v2"},
    {21, "RXT", 0x7511, "X-Stitch Designer Gold\xAE""", "v2->v4.1"},
    {22, "SMM", 0x7501, "Stitch and Motif Maker", "v3"},
    {23, "KRZ", 0x7501, "Kreuz", "v2.0->v2.2"},
    {24, "PTN", 0x7501, "DigiStitch", "v3, v4"},
    {25, "HQF", 0x7510, "", ""},
    {25, "CQP", 0x7510, "", ""},
    {25, "CMD", 0x7510, "", ""},
    {25, "TXT", 0x7510, "", ""},
    {25, "IQP", 0x7510, "", ""},
    {25, "QLI", 0x7510, "", ""},
    {25, "SSD", 0x7510, "", ""},
    {25, "PAT", 0x7510, "", ""},
    {25, "MQR", 0x7510, "", ""},
};

const CatalogueEntry* FindEntry(int16_t group, int16_t k) {
    int16_t seen = 0;
    for (const auto& e : Entries) {
        if (e.Group == group && ++seen == k) return &e;
    }
    return nullptr;
}

std::string LowerAscii(std::string s) {
    for (auto& ch : s) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return s;
}

}  // namespace

int16_t SupportedFormatCount(int16_t group) {
    int16_t n = 0;
    for (const auto& e : Entries) n += e.Group == group;
    return n;
}

std::string FormatExtensionEntry(const std::string& extension, int16_t textId,
                                 const std::string& program, const std::string& range,
                                 const std::string& extra) {
    return "." + LowerAscii(extension) + CatalogueSeparator +
           GetLangText(textId, program, range, extra, "");
}

std::string DescribeSupportedFormat(int16_t code) {
    int16_t group = static_cast<int16_t>(code / 100);
    int16_t k = static_cast<int16_t>(code % 100);
    if (k == 0) return std::to_string(SupportedFormatCount(group));
    const CatalogueEntry* e = FindEntry(group, k);
    if (!e) return "";
    return FormatExtensionEntry(e->Extension, e->TextId, e->Program, e->Range, "");
}

bool CatalogueListsExtension(const std::string& extension) {
    for (const CatalogueEntry& e : Entries)
        if (extension == e.Extension) return true;
    return false;
}
