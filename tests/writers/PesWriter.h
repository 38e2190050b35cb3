#pragma once
// Writes Brother PES designs byte by byte from its layout, for the reader tests, the benchmark
// and the fuzzing seeds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"

namespace designwriter {

using bytes::PutLe16;
using bytes::PutLe32;
using bytes::PutShortText;
using bytes::WriteFile;

struct PesBlock {
    int Type = 0;                             // 0 stitches, else jumps
    int ColourIndex = 0;                      // as written, before the reader's mapping
    std::vector<std::pair<int, int>> Points;  // a Y of 0x3F80 is followed by 40 filler bytes
    int DeclaredCount = -1;                   // the point count written; -1: the number of points
    // Introduced by a continuation of 1 (same count and state as the block before)
    // instead of 0x8003 with type, colour and count.
    bool ContinuationOne = false;
};

struct PesThread {
    std::string Code, Description, Brand;
    int64_t Rgb = 0;
    std::string Chart = "";  // the chart name that ends each entry
};

// A design of the PEC section: the chart index of each colour, then its stitch records.
struct PecDesign {
    std::vector<int> Indexes;
    std::string Records;  // up to and with the end code
    // When set, a blank design's graphic block, written as it stands in place of the
    // 20-byte block header and the records, with the thumbnail of an empty frame after it.
    std::string BlankBlock = "";
    std::string Label = "design";  // after "LA:"
};

// The graphic block of a blank design, as long as its length says (13 to 17 bytes): 00 00,
// the length in 3 bytes, 31 FF F0, width and height 1000, then from 17 bytes on E0 01 B0
// 01, and FF.
inline std::string PecBlankBlock(int length) {
    std::string block(2, '\0');
    PutLe32(block, length);
    block.resize(5);
    block += std::string("\x31\xFF\xF0\xE8\x03\xE8\x03", 7);
    if (length >= 17) block += std::string("\xE0\x01\xB0\x01", 4);
    block += '\xFF';
    return block;
}

// The thumbnail of a blank design: 38 rows of 48 dots, 6 bytes a row, that draw a frame.
inline std::string PecBlankThumbnail() {
    std::string t;
    for (int row = 0; row < 38; ++row) {
        if (row == 0 || row == 37)
            t += std::string(6, '\0');
        else if (row == 1 || row == 36)
            t += std::string("\xF0\xFF\xFF\xFF\xFF\x0F", 6);
        else
            t += std::string("\x08\0\0\0\0\x10", 6);
    }
    return t;
}

// A move of one axis of a PEC record: one byte from -64 to 63 without flags, else two
// bytes of a 12-bit step with the flags (0x10 jump, 0x20 trim).
inline std::string PecStep(int d, int flags = 0) {
    if (flags == 0 && d >= -64 && d <= 63) return std::string(1, static_cast<char>(d & 0x7F));
    return {static_cast<char>(0x80 | flags | ((d >> 8) & 0x0F)), static_cast<char>(d & 0xFF)};
}
inline std::string PecMove(int dx, int dy, int flags = 0) { return PecStep(dx, flags) + PecStep(dy, flags); }
inline std::string PecColourChange() { return std::string("\xFE\xB0\x02", 3); }
inline std::string PecEnd() { return std::string("\xFF\x00", 2); }

struct PesDesign {
    std::string Version = "0001";
    std::string Name = "design";
    // Versions 0050, 0056 and 0060: the texts after the name. Some programs write four
    // (category, author, keywords, comments) where the layout has two.
    std::vector<std::string> MoreTexts = {"", ""};
    // Without objects the file holds no stitch block: its design is the PEC section's.
    bool Objects = true;
    std::vector<PesBlock> Blocks;
    std::vector<PesThread> List;  // written for versions 0050, 0056, 0060, 0090 and 0100
    // Versions 0090 and 0100: the counts of programmable fills, motifs and feather
    // patterns before the thread list, and the thread count written (-1: the list's).
    std::vector<int> ObjectCounts = {0, 0, 0};
    int ThreadCount = -1;
    int EndValue = -1;  // value after the last block; -1: the colour count
    // False: the PEC section follows the last block at once, with no value and no
    // padding after it.
    bool EndMark = true;
    int PecColours = -1;  // PEC colour count; -1: the table's size, else the colour blocks
    // The chart indexes of the PEC colour table, after its count at byte 48.
    std::vector<int> PecTable;
    // Written whole after the PEC header when set; else the header ends with its table.
    std::optional<PecDesign> Pec;
};

inline bool PesHasList(const std::string& version) {
    return version == "0050" || version == "0056" || version == "0060";
}

inline bool PesHasThreadList(const std::string& version) { return version == "0090" || version == "0100"; }

// Versions 0110 and up: each block header ends in FF FF and a 32-bit point count.
inline bool PesHasLongBlockHeaders(const std::string& version) { return std::atoi(version.c_str()) >= 110; }

inline void PutPesPointCount(std::string& s, const PesDesign& d, int count) {
    if (!PesHasLongBlockHeaders(d.Version)) {
        PutLe16(s, count);
        return;
    }
    PutLe16(s, 0xFFFF);
    PutLe32(s, count);
}

// Versions 0090 and 0100, after the design name: four more texts, 14 bytes, a text, 30
// bytes (38 in 0100), a text, 34 bytes, the three object counts, the thread count and
// the threads (code, red, green, blue, 5 bytes, description, brand, chart name).
inline void PutPesThreadList(std::string& s, const PesDesign& d) {
    for (const char* text : {"category", "author", "keywords", "comments"}) PutShortText(s, text);
    s += std::string(14, '\0');
    PutShortText(s, "image");
    s += std::string(d.Version == "0100" ? 38 : 30, '\0');
    PutShortText(s, "");
    s += std::string(34, '\0');
    for (int count : d.ObjectCounts) PutLe16(s, count);
    PutLe16(s, d.ThreadCount >= 0 ? d.ThreadCount : static_cast<int>(d.List.size()));
    for (const PesThread& t : d.List) {
        PutShortText(s, t.Code);
        for (int i = 0; i < 3; ++i) s += static_cast<char>((t.Rgb >> (8 * i)) & 0xFF);
        s += std::string(5, '\0');
        PutShortText(s, t.Description);
        PutShortText(s, t.Brand);
        PutShortText(s, t.Chart);
    }
}

// The PEC section of a design: the label, the colour count less one at byte 48 and the
// indexes after it, the header filled to 512 bytes, the 20-byte graphic block header
// whose bytes 2 to 4 hold the block's length and the stitch records (or a blank design's
// block and thumbnail).
inline void PutPecSection(std::string& s, const PecDesign& pec) {
    std::string header = "LA:" + pec.Label;
    header.resize(19, ' ');
    header += '\r';
    header.resize(48, ' ');
    header += static_cast<char>(pec.Indexes.size() - 1);
    for (int index : pec.Indexes) header += static_cast<char>(index);
    header.resize(512, ' ');
    s += header;
    if (!pec.BlankBlock.empty()) {
        s += pec.BlankBlock + PecBlankThumbnail();
        return;
    }
    std::string graphic = std::string(2, '\0');
    PutLe32(graphic, static_cast<int64_t>(20 + pec.Records.size()));
    graphic.resize(5);
    graphic += "\x31\xFF\xF0";
    graphic.resize(20, '\0');
    s += graphic;
    s += pec.Records;
}

// Header, colour list, object section with the stitch blocks, then a PEC section whose
// byte 48 holds the colour count less one, followed by the colour table, if any, to the
// end of the file (or, when the design has one, the whole PEC section).
inline std::string PesFile(const PesDesign& d) {
    std::string s = "#PES" + d.Version;
    PutLe32(s, 0);  // PEC offset, set below
    PutLe32(s, 0);
    PutShortText(s, d.Name);
    if (PesHasThreadList(d.Version)) PutPesThreadList(s, d);
    if (PesHasList(d.Version)) {
        for (const std::string& text : d.MoreTexts) PutShortText(s, text);
        std::string gap(d.Version == "0060" ? 69 : 57, '\0');
        if (d.MoreTexts.size() == 4) {
            // The design's transform follows those texts: its second float 1.0 stands
            // where the layout of two texts has the list count (the bytes 80 3F).
            const size_t countAt = gap.size() - (1 + d.MoreTexts[2].size()) - (1 + d.MoreTexts[3].size());
            gap[countAt] = '\x80';
            gap[countAt + 1] = '\x3F';
        }
        s += gap;
        PutLe16(s, static_cast<int>(d.List.size()));
        for (const PesThread& t : d.List) {
            PutShortText(s, t.Code);
            PutLe32(s, t.Rgb);
            PutLe32(s, 0);
            PutShortText(s, t.Description);
            PutShortText(s, t.Brand);
            PutShortText(s, t.Chart);
        }
    }
    if (d.Objects) {
        s += "CEmbOne";
        s += std::string(8, '\0');
        s += "CSewSeg";
    }
    int colourBlocks = 0;
    for (size_t i = 0; i < d.Blocks.size(); ++i) {
        const PesBlock& b = d.Blocks[i];
        if (b.ContinuationOne) {
            PutLe16(s, 1);
            PutLe16(s, 0);
            PutLe16(s, 0);
            PutLe16(s, 1);  // not 0: the stitch data goes on
            s += std::string(16, '\0');
        } else {
            if (i > 0) PutLe16(s, 0x8003);
            PutLe16(s, b.Type);
            PutLe16(s, b.ColourIndex);
            PutPesPointCount(s, d, b.DeclaredCount >= 0 ? b.DeclaredCount : static_cast<int>(b.Points.size()));
            if (b.Type == 0 || i == 0) ++colourBlocks;
        }
        for (auto [x, y] : b.Points) {
            PutLe16(s, x);
            PutLe16(s, y);
            if (y == 0x3F80) s += std::string(40, '\x55');
        }
    }
    if (d.EndMark) {
        PutLe16(s, d.EndValue >= 0 ? d.EndValue : colourBlocks);
        PutLe16(s, 0);
        s += std::string(8, '\0');
    }
    const int64_t pec = static_cast<int64_t>(s.size());
    for (int i = 0; i < 4; ++i) s[8 + i] = static_cast<char>((pec >> (8 * i)) & 0xFF);
    if (!d.Pec) {
        s += std::string(48, ' ');
        const int table = static_cast<int>(d.PecTable.size());
        const int count = d.PecColours >= 0 ? d.PecColours : table > 0 ? table : colourBlocks;
        s += static_cast<char>(count - 1);
        for (int index : d.PecTable) s += static_cast<char>(index);
        return s;
    }
    PutPecSection(s, *d.Pec);
    return s;
}

}  // namespace designwriter
