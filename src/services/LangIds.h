#pragma once
// Every text identifier the program asks the language file for, in one place, so
// that a test can check that each shipped language file holds them all. Whoever
// adds a GetLangText call with a new identifier adds it here, under its user.
#include <iterator>

#include "base/Types.h"

inline constexpr Integer UsedLangIds[] = {
    // Information line: texts of the origin families (the program name is %1),
    // the unreadable file, the size in stitches (%1 by %2) and the colour count (%1).
    0x6001,
    0x6002,
    0x6003,
    0x6004,
    0x6005,
    0x6006,
    0x6007,
    0x6008,
    0x6009,
    0x6111,
    0x6113,
    0x6114,
    0x6116,
    0x60FF,
    0x6102,
    0x6103,
    // Progress of the download and of the digest of a downloaded file.
    0x7344,
    0x7345,
    // Message dialog buttons: Quit, Yes, No, Check for updates.
    0x7101,
    0x7102,
    0x7103,
    0x7105,
    // Update question: title and text; the language code that picks the notes.
    0x72FE,
    0x72FF,
    0x0FFF,
    // Messages and the About screen: message title, formats heading, contact,
    // trademark line, About title, trademarks heading, text under the logo,
    // download failed, no newer version, digest mismatch, a newer version without a
    // digest, the verified download saved (its folder shown, or not).
    0x7301,
    0x731D,
    0x731F,
    0x7320,
    0x7324,
    0x7326,
    0x7337,
    0x7342,
    0x7343,
    0x7346,
    0x7347,
    0x7348,
    0x7349,
    // Supported-formats catalogue.
    0x7501,
    0x7502,
    0x7503,
    0x7504,
    0x7505,
    0x7506,
    0x7507,
    0x7508,
    0x750C,
    0x750D,
    0x750E,
    0x7510,
    0x7511,
    // Reading progress of a pattern file (%1 the percentage).
    0x7603,
    // Machine-embroidery threads: a default colour of the side files, a colour read
    // from a side file or a design's own list, the maker of a custom thread.
    0x20FE,
    0x20FF,
    0x6110,
    // PCStitch and I.L.SOFT charts: the heading of a note (%1 its number).
    0x6106,
};

inline constexpr int UsedLangIdCount = static_cast<int>(std::size(UsedLangIds));
