#pragma once
// Writes the PCStitch files that hold whole patterns behind a header of their own,
// byte by byte from their layouts: pattern libraries (PLB), stitched fonts (STF) and
// CustomStitch files (CXS). The patterns come from PcStitchWriter.h and
// PcStitchOldWriter.h; a plain CXS file is a pattern file as it stands.
//
// Each header function returns the bytes before the first pattern, so that a test
// knows where the patterns start.
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "PcStitchWriter.h"
#include "viewer/shell/ShellState.h"

namespace pcswriter {

struct LibraryEntry {
    std::string Name;     // the 30-byte field of versions other than 8 pads it with blanks
    std::string Pattern;  // the bytes of a whole pattern file
};

// A small version-10 pattern told apart from others by its title and width.
inline std::string TitledPattern(const std::string& title, int width) {
    Chart p;
    p.Title = title;
    p.Width = width;
    p.Main.Runs = {Cells(width * p.Height, {{0, 1}})};
    return PatternFile(p);
}

inline std::string LibrarySignature(char version) { return std::string("PCStitch ") + version + " Library File"; }

// The index of a library whose patterns follow it in the order given.
inline std::string LibraryIndex(char version, const std::vector<LibraryEntry>& items) {
    const auto build = [&](long firstOffset) {
        std::string s = LibrarySignature(version);
        PutFill(s, 255);
        std::vector<long> offsets;
        long at = firstOffset;
        for (const LibraryEntry& e : items) {
            offsets.push_back(at);
            at += static_cast<long>(e.Pattern.size());
        }
        if (version == '8') {
            PutLongText(s, "library notes");
            PutLongText(s, "Z");
            PutLe32(s, static_cast<int64_t>(items.size()));
            for (size_t k = 0; k < items.size(); ++k) {
                PutLongText(s, items[k].Name);
                PutLongText(s, "item notes");
                PutFill(s, 16);
                PutLe32(s, offsets[k]);
                PutFill(s, 4);
                PutLongText(s, "ZZ");
            }
        } else {
            PutLe16(s, static_cast<int>(items.size()));
            PutWordText(s, "library notes");
            PutWordText(s, "Z");
            if (version == '7') PutFill(s, 2);
            for (size_t k = 0; k < items.size(); ++k) {
                PutFixed(s, items[k].Name, 30);
                PutFill(s, 8);
                PutLe32(s, offsets[k]);
            }
        }
        return s;
    };
    // The offsets are 1-based positions behind the index, whose length they do not change.
    return build(static_cast<long>(build(0).size()) + 1);
}

inline std::string LibraryFile(char version, const std::vector<LibraryEntry>& items) {
    std::string s = LibraryIndex(version, items);
    for (const LibraryEntry& e : items) s += e.Pattern;
    return s;
}

struct FontHeading {
    char Version = '8';
    int ProgramVersion = 80305;  // version 8 only
    int Width = 5, Height = 3;
    std::string Name = " Script ";
    std::string Info1 = std::string("Script MT\0\0", 11), Info2 = std::string("\0Bold", 5);
};

inline std::string FontHeader(const FontHeading& f) {
    std::string s = std::string("PCStitch ") + f.Version + " Stitched Font File";
    PutFill(s, 26);
    if (f.Version == '8') {
        PutLe32(s, f.ProgramVersion);
        PutLe32(s, f.Height);
        PutLe32(s, f.Width);
        PutFill(s, 14);
        PutLongText(s, "font notes");
        PutFill(s, 12);
        PutLongText(s, f.Name);
        PutLongText(s, "ZZ");
        PutLongText(s, f.Info1);
        PutLongText(s, f.Info2);
    } else {
        PutLe16(s, f.Width);
        PutLe16(s, f.Height);
        PutFill(s, 2);
        PutWordText(s, f.Name);
        PutFill(s, 8);
        PutWordText(s, "font notes");
        PutFill(s, 4);
        PutWordText(s, "ZZ");
        PutWordText(s, f.Info1);
        PutWordText(s, f.Info2);
    }
    return s;
}

inline std::string CustomStitchHeader(char version, int programVersion, const std::string& name) {
    std::string s = std::string("PCStitch ") + version + " CustomStitch";
    PutLe32(s, programVersion);
    PutLongText(s, name);
    PutLongText(s, "stitch notes");
    PutLongText(s, "Z");
    PutFill(s, 2);
    return s;
}

}  // namespace pcswriter
