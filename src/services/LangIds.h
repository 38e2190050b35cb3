#pragma once
// Every text identifier the program asks the language file for, in one place, so
// that a test can check that each shipped language file holds them all. Whoever
// adds a GetLangText call with a new identifier adds it here, under its user.
#include <iterator>

#include "model/PatternModel.h"

inline constexpr Integer UsedLangIds[] = {
    // Information line: texts of the origin families (the program name is %1),
    // the unreadable file, the size in stitches (%1 by %2) and the colour count (%1).
    0x6001, 0x6002, 0x6003, 0x6004, 0x6005, 0x6006, 0x6007, 0x6008, 0x6009,
    0x6111, 0x6113, 0x6114, 0x6116, 0x60FF, 0x6102, 0x6103,
    // Progress of the digest of a downloaded file, and of a download.
    0x7345, 0x7344,
    // Descriptions of the supported-formats catalogue.
    0x7501, 0x7502, 0x7503, 0x7504, 0x7505, 0x7506, 0x7507, 0x7508, 0x750C, 0x750D,
    0x750E, 0x7510, 0x7511,
    // Reading progress of a pattern file (%1 the percentage).
    0x7603,
    // Machine-embroidery threads: a default colour of the side files, a colour read
    // from a side file or a design's own list, the maker of a custom thread.
    0x20FE, 0x20FF, 0x6110,
};

inline constexpr int UsedLangIdCount = static_cast<int>(std::size(UsedLangIds));
