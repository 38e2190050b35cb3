#pragma once
// Writes DigiStitch charts (PTN) byte by byte from their layout: the header, the
// colour slots of version 3 or 4, the skipped byte grid, the 5-byte cells, the line
// list and the knot list.
#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"

namespace digistitchwriter {

using bytes::Padded;
using bytes::PutByte;
using bytes::PutLe16;
using bytes::PutLe32;

inline const std::string PtnSignature = "Copyright (C) Creative Craftware (TM), All Rights Reserved";

struct Slot {
    int64_t Uses = 0;
    int64_t Rgb = 0;
    int Symbol = 0;
    std::string Name, Number, Brand;
    int64_t StrandsA = 0, StrandsB = 0;  // version 4 only
};

// A type byte and the colour bytes (0-based slot numbers) at the top-left, top-right,
// bottom-left and bottom-right positions.
struct Cell {
    int Type = 0;
    int Colour[4] = {0, 0, 0, 0};
};
inline Cell Full(int colour) { return {1, {colour, 0, 0, 0}}; }

// Whole cells on the cell corners; a 0-based colour.
struct Line {
    int Colour, X1, Y1, X2, Y2;
};
// The corner at the cell's top-left, the point within the cell (1 to 8), a 0-based colour.
struct Knot {
    int X, Y, Position, Colour;
};

struct Chart {
    int Version = 4;
    std::string Signature = PtnSignature;
    int64_t Width = 4, Height = 3;
    int64_t HeaderColourCount = 0;
    std::string Font = "DigiSymbols", Author, Notes, FabricA, FabricB;
    int64_t FabricCount = 14;
    std::vector<Slot> Slots;  // slots 1, 2, ...; the rest unused
    std::vector<Cell> Cells;  // row by row; the rest empty
    std::vector<Line> Lines;
    std::vector<Knot> Knots;
    std::string Tail;  // bytes after the knots
};

inline int SlotCount(int version) { return version == 3 ? 108 : version == 4 ? 236 : 0; }

inline std::string PtnFile(const Chart& c) {
    std::string s;
    PutLe16(s, c.Version);
    s += Padded(c.Signature, 58);
    s += std::string(42, '\0');
    PutLe32(s, c.Height);
    PutLe32(s, c.Width);
    PutLe32(s, c.HeaderColourCount);
    s += std::string(2500, '\0');
    s += Padded(c.Font, 50) + Padded(c.Author, 50) + Padded(c.Notes, 256);
    s += std::string(4, '\0');
    s += Padded(c.FabricA, 31) + Padded(c.FabricB, 31);
    PutLe32(s, c.FabricCount);
    s += std::string(496, '\0');
    for (int i = 0; i < SlotCount(c.Version); ++i) {
        const Slot slot = static_cast<size_t>(i) < c.Slots.size() ? c.Slots[static_cast<size_t>(i)] : Slot{};
        PutLe32(s, slot.Uses);
        PutLe32(s, slot.Rgb);
        PutLe16(s, slot.Symbol);
        s += std::string(4, '\0');
        s += Padded(slot.Name, 31) + Padded(slot.Number, 6) + Padded(slot.Brand, 16);
        if (c.Version == 4) {
            PutLe32(s, slot.StrandsA);
            PutLe32(s, slot.StrandsB);
            s += std::string(4, '\0');
        }
    }
    const size_t cells = c.Width > 0 && c.Height > 0 ? static_cast<size_t>(c.Width * c.Height) : 0;
    s += std::string(cells, '\x5A');
    for (size_t i = 0; i < cells; ++i) {
        const Cell cell = i < c.Cells.size() ? c.Cells[i] : Cell{};
        PutByte(s, cell.Type);
        for (int v : cell.Colour) PutByte(s, v);
    }
    PutLe32(s, static_cast<int64_t>(c.Lines.size()));
    for (const Line& l : c.Lines)
        for (int v : {l.Colour, l.Y1, l.X1, l.Y2, l.X2}) PutLe16(s, v);
    PutLe32(s, static_cast<int64_t>(c.Knots.size()));
    for (const Knot& k : c.Knots)
        for (int v : {k.Y, k.X, k.Position, k.Colour}) PutLe16(s, v);
    return s + c.Tail;
}

}  // namespace digistitchwriter
