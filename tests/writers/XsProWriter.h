#pragma once
// Writes XS Pro charts (XSM and XSP) byte by byte from their layout: version
// byte, program version word, build byte, a block of 4 x A x B bytes, the size,
// the fabric and slot colours, the slot names, the grid (row by row), the lines,
// the objects and the note lines. Format version 1.33 adds three blocks.
#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"

namespace xspro {

using bytes::Padded;
using bytes::PutByte;
using bytes::PutLe16;
using bytes::PutLe32;
using bytes::PutShortText;

constexpr int SlotCount = 219;

// A cell: its kind byte and the colour bytes that kind takes (none for 255, two
// for 0 to 2, four for 3 and up).
struct XspCell {
    int Kind = 255;
    int A = 0, B = 0, C = 0, D = 0;
};

struct XspLine {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int Marker = 1;  // the colour, or 253 for ends in half cells and the colour after
    int Colour = 0;  // written after marker 253
};

struct XspObject {
    int Type = 3;
    int64_t X = 0, Y = 0;
    int Colour = 1;
};

struct XspChart {
    int VersionByte = 133;
    uint32_t Word = 0x147AE148;
    int Build = 16;
    int64_t A = 1, B = 2;
    int64_t WrittenBlock = -1;  // the bytes of the A x B block written; -1: 4 x A x B
    int64_t Width = 2, Height = 2;
    int64_t FabricRgb = 0xFFFFFF;
    std::vector<int64_t> SlotColours = std::vector<int64_t>(SlotCount, 0);
    std::vector<std::string> SlotNames = std::vector<std::string>(SlotCount, "Unused");
    std::vector<XspCell> Cells;  // row by row; missing cells are empty (kind 255)
    std::vector<XspLine> Lines;
    std::vector<XspObject> Objects;
    std::vector<std::string> Notes;
    bool LongForm() const { return VersionByte == 133; }
};

inline void PutCell(std::string& s, const XspCell& c) {
    PutByte(s, c.Kind);
    if (c.Kind == 255) return;
    PutByte(s, c.A);
    PutByte(s, c.B);
    if (c.Kind >= 3) {
        PutByte(s, c.C);
        PutByte(s, c.D);
    }
}

inline std::string XspFile(const XspChart& c) {
    std::string s;
    PutByte(s, c.VersionByte);
    PutLe32(s, c.Word);
    PutByte(s, c.Build);
    s += std::string(31, '\0');
    PutLe32(s, c.A);
    PutLe32(s, c.B);
    const int64_t block = c.WrittenBlock >= 0 ? c.WrittenBlock : 4 * c.A * c.B;
    if (block > 0) s += std::string(static_cast<size_t>(block), '\x11');
    s += std::string(30, '\0');
    PutLe32(s, c.Width);
    PutLe32(s, c.Height);
    s += std::string(31, '\0');
    PutLe32(s, c.FabricRgb);
    for (int64_t rgb : c.SlotColours) PutLe32(s, rgb);
    for (const std::string& name : c.SlotNames) s += Padded(name, 28) + std::string(3, '\0');
    if (c.LongForm()) s += std::string(880, '\0');
    for (int64_t i = 0; i < c.Width * c.Height; ++i)
        PutCell(s, i < static_cast<int64_t>(c.Cells.size()) ? c.Cells[static_cast<size_t>(i)] : XspCell{});
    PutLe32(s, static_cast<int64_t>(c.Lines.size()));
    for (const XspLine& l : c.Lines) {
        PutLe16(s, l.X1);
        PutLe16(s, l.Y1);
        PutLe16(s, l.X2);
        PutLe16(s, l.Y2);
        PutByte(s, l.Marker);
        if (c.LongForm()) PutByte(s, 0);
        if (l.Marker == 253) PutByte(s, l.Colour);
    }
    PutLe32(s, static_cast<int64_t>(c.Objects.size()));
    for (const XspObject& o : c.Objects) {
        PutByte(s, o.Type);
        PutLe32(s, o.X);
        PutLe32(s, o.Y);
        s += std::string(8, '\0');
        PutByte(s, o.Colour);
    }
    if (c.LongForm()) PutLe32(s, 0);
    s += std::string(438, '\0');
    PutLe32(s, static_cast<int64_t>(c.Notes.size()));
    for (const std::string& note : c.Notes) PutShortText(s, note);
    return s;
}

// A 3 x 2 chart of two DMC colours with a part stitch, a line, a knot, a bead and a note.
inline XspChart SampleChart(int versionByte = 133) {
    XspChart c;
    c.VersionByte = versionByte;
    c.Build = versionByte == 133 ? 16 : 115;
    c.Width = 3;
    c.Height = 2;
    c.SlotColours[0] = 0x3C14DC;
    c.SlotColours[1] = 0x32CD32;
    c.SlotNames[0] = "321 Red";
    c.SlotNames[1] = "702 Kelly Green";
    c.Cells = {{1, 1, 1}, {255}, {2, 1, 2}, {0, 2, 2}, {4, 1, 2, 5, 1}, {255}};
    c.Lines = {{0, 0, 3, 2, 1}, {1, 1, 5, 3, 253, 2}};
    c.Objects = {{26, 1, 1, 1}, {5, 2, 0, 2}};
    c.Notes = {"Stitch with two strands."};
    return c;
}

}  // namespace xspro
