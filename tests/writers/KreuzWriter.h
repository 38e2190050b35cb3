#pragma once
// Writes Kreuz charts (KRZ) byte by byte from their layout: versions 2.0 and 2.1
// with their run-length cell stream, and version 2.2 with its tagged chunks, the
// colours and the cells compressed with zlib.
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ByteWriter.h"

namespace kreuzwriter {

using bytes::PutByte;
using bytes::PutLe16;
using bytes::PutLe32;

// "KRZv2", 3 bytes, the minor version, 4 bytes.
inline std::string KrzHeader(int minor, const std::string& signature = "KRZv2") {
    std::string s = signature + std::string(3, '\0');
    PutLe16(s, minor);
    s += std::string(4, '\0');
    return s;
}

// ---- Versions 2.0 and 2.1 ----------------------------------------------------------

// A 10-byte cell record: the flags, the colours (0-based) of the four quarters, of
// the left edge, the top edge and the two diagonals.
struct CellRecord {
    int Flags = 0;
    int Quarter[4] = {0, 0, 0, 0};
    int Left = 0, Top = 0, Down = 0, Up = 0;  // Down: top-left to bottom-right
};

// Quarters in colour c (0-based): the quarter bits of those given.
inline CellRecord Quarters(int c, bool q0, bool q1, bool q2, bool q3) {
    CellRecord r;
    r.Flags = (q0 ? 0x02 : 0) | (q1 ? 0x04 : 0) | (q2 ? 0x08 : 0) | (q3 ? 0x10 : 0);
    for (int& q : r.Quarter) q = c;
    return r;
}
inline CellRecord Full(int c) { return Quarters(c, true, true, true, true); }

// n empty cells.
inline std::string Skip(int n) {
    std::string s;
    PutLe16(s, -n);
    return s;
}

// The record, for each of the next count cells.
inline std::string RunOf(int count, const CellRecord& r) {
    std::string s;
    PutLe16(s, count);
    PutLe16(s, r.Flags);
    for (int q : r.Quarter) PutByte(s, q);
    PutByte(s, r.Left);
    PutByte(s, r.Top);
    PutByte(s, r.Down);
    PutByte(s, r.Up);
    return s;
}

inline bool SameRecord(const CellRecord& a, const CellRecord& b) { return RunOf(1, a) == RunOf(1, b); }

// The stream of a chart given cell by cell, over rows 0 to H of columns 0 to W (the
// file's rows hold W + 1 cells): runs of equal records within a row, skips over empty
// cells (across rows too), and a last skip past row H, which must hold no stitch.
template <class CellAt>  // std::optional<CellRecord>(int x, int y)
std::string ClassicStream(int width, int height, CellAt cellAt) {
    std::string s;
    int pendingSkip = 0;
    auto flushSkip = [&] {
        for (; pendingSkip > 0; pendingSkip -= 32767) s += Skip(pendingSkip < 32767 ? pendingSkip : 32767);
        pendingSkip = 0;
    };
    for (int y = 0; y <= height; ++y) {
        for (int x = 0; x <= width;) {
            const auto cell = cellAt(x, y);
            if (!cell) {
                ++pendingSkip;
                ++x;
                continue;
            }
            int n = 1;
            while (x + n <= width) {
                const auto next = cellAt(x + n, y);
                if (!next || !SameRecord(*next, *cell)) break;
                ++n;
            }
            flushSkip();
            s += RunOf(n, *cell);
            x += n;
        }
    }
    flushSkip();  // row H is left empty: the last skip ends the stream
    return s;
}

struct ClassicChart {
    int Minor = 0;  // 0: version 2.0, 1: 2.1
    int64_t Width = 4, Height = 3;
    int64_t CellSize = 18;  // tenths of a millimetre: 14 per inch
    int64_t StrandsA = 0, StrandsB = 0;
    // The colour count markers: 8 bytes, and a block of bytes with its length, before the count.
    bool EightByteMarker = false;
    std::optional<std::string> MarkedBlock;
    std::vector<int64_t> Colours;        // RGB, red in the low byte
    std::optional<int64_t> ColourCount;  // written in place of the number of colours
    std::string Stream;                  // Skip and Run items
    std::optional<std::string> Notes;
};

inline std::string KrzClassicFile(const ClassicChart& c) {
    std::string s = KrzHeader(c.Minor);
    for (int64_t v : {c.Width, c.Height, c.CellSize, c.StrandsA, c.StrandsB}) PutLe32(s, v);
    s += std::string(5, '\0');
    if (c.EightByteMarker) {
        PutLe32(s, 45488);
        s += std::string(8, '\x11');
    }
    if (c.MarkedBlock) {
        PutLe32(s, 47809);
        bytes::PutLongText(s, *c.MarkedBlock);
    }
    PutLe32(s, c.ColourCount.value_or(static_cast<int64_t>(c.Colours.size())));
    for (int64_t rgb : c.Colours) {
        PutLe32(s, rgb);
        s += std::string(4, '\0');
    }
    s += std::string(4, '\0');
    s += c.Stream;
    if (c.Notes) bytes::PutLongText(s, *c.Notes);
    return s;
}

// ---- Version 2.2 ----------------------------------------------------------------

inline std::string Compressed(const std::string& raw) {
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    std::string out(length, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    out.resize(length);
    return out;
}

// A tag, the 32-bit length of the bytes, the bytes.
inline std::string Chunk(const std::string& tag, const std::string& bytes) {
    std::string s = tag;
    bytes::PutLongText(s, bytes);
    return s;
}

// A 9-byte cell: four quarter colours (palette indexes), the top edge, the left edge
// and the two diagonals (0 none), a byte not used.
struct Cell22 {
    int Quarter[4] = {0, 0, 0, 0};
    int Top = 0, Left = 0, Down = 0, Up = 0;
};

// Ends in quarter-cell units and a palette index.
struct Line22 {
    int X1, Y1, X2, Y2, Colour;
};
struct Point22 {
    int X, Y, Colour;
};

struct ChunkChart {
    std::vector<int64_t> Colours;  // RGB of palette entries 1, 2, ...
    bool WithColours = true;       // the "colS" chunk
    int64_t Width = 3, Height = 2;
    std::vector<Cell22> Cells;                 // row by row, W + 1 to a row; the rest empty
    std::optional<std::vector<Line22>> Lines;  // no list: the padding follows the cells
    std::optional<std::vector<Point22>> Points;
    std::optional<int64_t> LineCount;  // written in place of the number of lines
    int StrandsA = 1, StrandsB = 0, CellSize = 18;
    bool WithDesignInfo = true;        // the "DesI" chunk
    std::optional<std::string> Notes;  // the "Note" chunk
};

inline std::string InflatedColours(const std::vector<int64_t>& colours) {
    std::string s;
    PutLe32(s, static_cast<int64_t>(colours.size()));
    s += std::string(4, '\0');
    for (int64_t rgb : colours) {
        s += std::string(8, '\0');
        PutLe32(s, rgb);
        s += std::string(170, '\0');
    }
    return s;
}

// The size and the cells of the data, row by row over W + 1 x H + 1 cells; cellAt
// gives the cell at index i of that order.
template <class CellAt>  // Cell22(size_t i)
std::string InflatedCells(int64_t width, int64_t height, CellAt cellAt) {
    std::string s;
    PutLe32(s, width);
    PutLe32(s, height);
    const size_t cells = static_cast<size_t>((width + 1) * (height + 1));
    s.reserve(s.size() + 9 * cells);
    for (size_t i = 0; i < cells; ++i) {
        const Cell22 cell = cellAt(i);
        for (int q : cell.Quarter) PutByte(s, q);
        for (int v : {cell.Top, cell.Left, cell.Down, cell.Up, 0}) PutByte(s, v);
    }
    return s;
}

inline std::string InflatedData(const ChunkChart& c) {
    std::string s = InflatedCells(c.Width, c.Height,
                                  [&c](size_t i) { return i < c.Cells.size() ? c.Cells[i] : Cell22{}; });
    if (c.Lines) {
        PutLe32(s, c.LineCount.value_or(static_cast<int64_t>(c.Lines->size())));
        for (const Line22& l : *c.Lines) {
            for (int v : {l.X1, l.Y1, l.X2, l.Y2}) PutLe16(s, v);
            PutByte(s, l.Colour);
            PutByte(s, 0);
        }
    }
    if (c.Points) {
        PutLe32(s, static_cast<int64_t>(c.Points->size()));
        for (const Point22& p : *c.Points) {
            PutLe16(s, p.X);
            PutLe16(s, p.Y);
            PutByte(s, p.Colour);
            PutByte(s, 0);
        }
    }
    return s;
}

inline std::string DesignInfo(int strandsA, int strandsB, int cellSize, const std::string& more = "") {
    std::string s;
    PutByte(s, strandsA);
    PutByte(s, strandsB);
    PutByte(s, 0);
    PutLe16(s, cellSize);
    return Chunk("DesI", s + more);
}

// The chunks after the header; colS and data as given (compressed or not).
inline std::string KrzChunkFile(const std::string& colS, const std::string& data, const ChunkChart& c) {
    std::string s = KrzHeader(2);
    if (c.WithColours) s += Chunk("colS", colS);
    s += Chunk("data", data);
    if (c.WithDesignInfo) s += DesignInfo(c.StrandsA, c.StrandsB, c.CellSize);
    if (c.Notes) s += Chunk("Note", *c.Notes);
    return s;
}

inline std::string KrzChunkFile(const ChunkChart& c) {
    return KrzChunkFile(Compressed(InflatedColours(c.Colours)), Compressed(InflatedData(c)), c);
}

}  // namespace kreuzwriter
