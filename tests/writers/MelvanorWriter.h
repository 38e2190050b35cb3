#pragma once
// Writes Melvanor charts (CRX), motifs (MCX), motif libraries (MLX) and alphabets
// (ACX) byte by byte from their layouts, with the cell stream raw or compressed
// (8-, 12- or 16-bit codes) and the line records in their four layouts.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"

namespace melvanorwriter {

using bytes::Padded;
using bytes::PutByte;
using bytes::PutLe16;
using bytes::PutLe32;

// ---- Cell streams --------------------------------------------------------------

struct CellStream {
    int Flags = 0;                     // 0: raw cells
    std::string Bytes;                 // the cells as they stand in the file
    std::optional<int64_t> ByteCount;  // written into the header; by default the size of Bytes
    int64_t HeaderCount() const { return ByteCount.value_or(static_cast<int64_t>(Bytes.size())); }
};

inline CellStream Stream(int flags, std::string bytes) {
    CellStream s;
    s.Flags = flags;
    s.Bytes = std::move(bytes);
    return s;
}

inline std::string Words(const std::vector<int>& words) {
    std::string s;
    for (int w : words) PutLe16(s, w);
    return s;
}

// One 16-bit code per cell, row by row.
inline CellStream RawCells(const std::vector<int>& codes) { return Stream(0, Words(codes)); }

// 16-bit codes (a run: 0x8000 + length, then the code) in a scan order.
inline CellStream Codes16(int order, const std::vector<int>& codes) { return Stream(order, Words(codes)); }

// 8-bit codes, two to a word, the first in the high byte; a run is 0x80 + length.
inline CellStream Codes8(int flags, std::vector<int> codes) {
    if (codes.size() % 2) codes.push_back(0);
    std::vector<int> words;
    for (size_t i = 0; i < codes.size(); i += 2) words.push_back((codes[i] << 8) | codes[i + 1]);
    return Stream(flags | 0x40, Words(words));
}

// 12-bit codes, four to three words; a run is 0x800 + length.
inline CellStream Codes12(int flags, std::vector<int> codes) {
    while (codes.size() % 4) codes.push_back(0);
    std::vector<int> words;
    for (size_t i = 0; i < codes.size(); i += 4) {
        words.push_back((codes[i] << 4) | (codes[i + 1] >> 8));
        words.push_back(((codes[i + 1] & 0xFF) << 8) | (codes[i + 2] >> 4));
        words.push_back(((codes[i + 2] & 0xF) << 12) | codes[i + 3]);
    }
    return Stream(flags | 0x80, Words(words));
}

// ---- Line records ----------------------------------------------------------------

struct LineRecords {
    int Count = 0;
    std::string Bytes;
    std::optional<int> CountOverride;  // the record count written; by default Count
    int HeaderCount() const { return CountOverride.value_or(Count); }

    // Layout 00: start, the delta packed with the bias 63 (or as given), colour.
    LineRecords& Full(int x1, int y1, int dx, int dy, int colour) {
        return FullPacked(x1, y1, Pack(dx, dy), colour);
    }
    LineRecords& FullPacked(int x1, int y1, int packed, int colour) { return Put({x1, y1, packed, colour}); }
    // Layout 01: own start, the previous colour.
    LineRecords& From(int x1, int y1, int dx, int dy) { return Put({0x4000 | Short(dx, dy), x1, y1}); }
    // Layout 10: from the previous end point, own colour.
    LineRecords& On(int dx, int dy, int colour) { return Put({0x8000 | Short(dx, dy), colour}); }
    // Layout 11: from the previous end point, the previous colour.
    LineRecords& OnSame(int dx, int dy) { return Put({0xC000 | Short(dx, dy)}); }

    static int Pack(int dx, int dy) { return ((dx + 63) << 8) | (dy + 63); }
    static int Short(int dx, int dy) { return ((dx + 63) << 7) | (dy + 63); }

private:
    LineRecords& Put(const std::vector<int>& words) {
        Bytes += Words(words);
        ++Count;
        return *this;
    }
};

// ---- Files -------------------------------------------------------------------------

struct ChartColour {
    int Code = 310;
    int Strands = 0x2100;  // only the high byte counts: s / 16 + 1 and (s And 15) + 1 strands
    int Symbol = 0;
};

struct Chart {
    std::string Version = "1.11";
    int WidthCm = 3, HeightCm = 2, PerCm = 1;
    int Fabric = 0;
    int ColourSet = 0;
    std::vector<ChartColour> Colours;
    std::optional<int> ColourCount;  // by default the number of colours
    std::string Author;
    std::string Notes;
    std::optional<int> NotesLength;  // by default the size of Notes
    CellStream Cells;
    LineRecords Lines;
};

inline std::string CrxFile(const Chart& c) {
    std::string s = Padded(c.Version, 4);
    PutLe16(s, c.WidthCm);
    PutLe16(s, c.HeightCm);
    s += std::string(4, '\0');
    PutLe16(s, c.PerCm);
    s += std::string(10, '\0');
    PutLe16(s, c.ColourCount.value_or(static_cast<int>(c.Colours.size())));
    s += "ORSANE CRX";
    PutByte(s, c.Fabric);
    s += std::string(5, '\0');
    PutByte(s, c.ColourSet);
    s += std::string(13, '\0');
    PutLe16(s, c.Lines.HeaderCount());
    PutLe16(s, c.NotesLength.value_or(static_cast<int>(c.Notes.size())));
    s += '\0';
    PutByte(s, c.Cells.Flags);
    s += std::string(14, '\0');
    s += Padded(c.Author, 20);
    s += std::string(25, '\0');
    PutLe32(s, c.Cells.HeaderCount());
    s += std::string(136, '\0');
    for (const ChartColour& k : c.Colours) {
        PutLe16(s, k.Code);
        PutLe16(s, k.Strands);
        PutByte(s, k.Symbol);
    }
    return s + c.Cells.Bytes + c.Lines.Bytes + c.Notes;
}

struct Motif {
    std::string Version = "1.11";
    int Width = 3, Height = 2;
    std::vector<int> Colours;  // colour codes
    std::string Text;          // stored after the colour records
    CellStream Cells;
    LineRecords Lines;
};

inline std::string McxFile(const Motif& m) {
    std::string s = Padded(m.Version, 4) + "ORSANE MCX";
    PutLe16(s, m.Width);
    PutLe16(s, m.Height);
    PutLe16(s, static_cast<int>(m.Colours.size()));
    PutLe16(s, m.Lines.HeaderCount());
    PutByte(s, m.Cells.Flags);
    s += '\0';
    PutLe32(s, m.Cells.HeaderCount());
    s += std::string(2, '\0');
    PutByte(s, static_cast<int>(m.Text.size()));
    s += std::string(97, '\0');
    for (int code : m.Colours) PutLe16(s, code);
    return s + m.Text + m.Cells.Bytes + m.Lines.Bytes;
}

struct LibraryEntry {
    std::string Name;
    std::string Motif;  // a whole motif file
};

// The item list, then the motifs one after the other.
inline std::string MlxFile(const std::string& title, const std::vector<LibraryEntry>& items,
                           const std::string& version = "1.11") {
    std::string s = Padded(version, 4) + "ORSANE MLX";
    PutLe16(s, static_cast<int>(items.size()));
    s += Padded(title, 32);
    s += std::string(80, '\0');
    int64_t start = 128 + 32 * static_cast<int64_t>(items.size());
    for (const LibraryEntry& item : items) {
        PutLe32(s, start);
        s += std::string(4, '\0');
        s += Padded(item.Name, 8, ' ');
        s += std::string(16, '\0');
        start += static_cast<int64_t>(item.Motif.size());
    }
    for (const LibraryEntry& item : items) s += item.Motif;
    return s;
}

struct Alphabet {
    std::string Version = "1.11";
    int W = 0, H = 0;
    int LetterHeight = 0;  // bit 0: 12 rows
    int Fabric = 0;
    std::vector<int> Colours;
    CellStream Cells;
    LineRecords Lines;
};

inline std::string AcxFile(const Alphabet& a) {
    std::string s = Padded(a.Version, 4) + "ORSANE ACX";
    PutLe16(s, a.W);
    PutLe16(s, a.H);
    s += std::string(2, '\0');
    PutLe16(s, static_cast<int>(a.Colours.size()));
    PutLe16(s, a.Lines.HeaderCount());
    s += std::string(4, '\0');
    PutByte(s, a.Cells.Flags);
    PutByte(s, a.Fabric);
    s += '\0';
    PutByte(s, a.LetterHeight);
    PutLe32(s, a.Cells.HeaderCount());
    s += std::string(92, '\0');
    for (int code : a.Colours) PutLe16(s, code);
    return s + a.Cells.Bytes + a.Lines.Bytes;
}

}  // namespace melvanorwriter
