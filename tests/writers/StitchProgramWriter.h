#pragma once
// Writes Stitch program patterns (SPF), text lines after the program's first
// line, and DmcFls3.tbl thread tables: a 16-bit count n, then records 0 to n of
// 40 bytes (colour, 5-byte number and 31-byte name, blank-padded).
#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"

namespace spf {

inline const std::string FirstLine = "# This is a pattern file for the Stitch program";

// The first line and then lines, each ended by eol.
inline std::string SpfFile(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
    std::string s = FirstLine + eol;
    for (const std::string& line : lines) s += line + eol;
    return s;
}

struct TableThread {
    int64_t Rgb = 0;
    std::string Number, Name;
};

inline std::string DmcFls3Table(const std::vector<TableThread>& threads) {
    std::string s;
    bytes::PutLe16(s, static_cast<int>(threads.size()) - 1);
    for (const TableThread& t : threads) {
        bytes::PutLe32(s, t.Rgb);
        s += bytes::Padded(t.Number, 5, ' ') + bytes::Padded(t.Name, 31, ' ');
    }
    return s;
}

// A 4 x 3 pattern of two colours with lines, on a fabric of table index 0.
inline std::vector<std::string> SampleLines() {
    return {"Version: 1.0",
            "Pattern name: Tulip",
            "Creator: A. Stitcher",
            "Background: 0",
            "Size: 4,3",
            "% Two strands",
            "@ 5:2",
            "@ :1",
            "@ 7,5,,,-1:3",
            "@ ,,,9:2",
            "@ 5:3"};
}

}  // namespace spf
