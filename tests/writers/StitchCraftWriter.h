#pragma once
// Writes StitchCraft charts (SCC) byte by byte from their layout: a 298-byte
// header, then the colour table, the grid (column by column), the line list, the
// shapes, the list read past, the labels and the labels' second texts.
#include <cstdint>
#include <string>
#include <vector>

#include "ByteWriter.h"

namespace scc {

using bytes::Padded;
using bytes::PutByte;
using bytes::PutLe16;
using bytes::PutLe32;
using bytes::PutSingle;

struct SccColour {
    int Product = 1;
    int Brand = 1;
    std::string Number;
    int64_t Rgb = 0;
    int SymbolWord = 0x4E00 + 65;
};

struct SccSegment {
    int Word = 0;  // the colour of a line, the kind of a shape
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct SccLabel {
    std::string Text;
    int ColourCode = 1;
    std::string Text2;
    int StoredLength = -1;  // the length written; -1: that of Text2
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct SccChart {
    std::string Identification = "StitchCraft";
    char IdentificationPad = '\0';
    std::string Version = "SC 3.30.02";
    std::string Tag = "SCC";
    int Width = 3, Height = 2;
    std::vector<int> Cells;  // column by column; missing cells are 0
    std::vector<SccColour> Colours;
    int ColourCount = -1;  // -1: the number of colours
    std::vector<SccSegment> Lines, Shapes;
    int PassedCount = 0;
    std::vector<SccLabel> Labels;
    int64_t FabricRgb = 0xF0F0F0;
    float CountX = 55, CountY = 55;  // stitches per 10 cm
    int FabricKind = 121, FabricMaker = 17;
    std::string FabricColourName = "Antique";
};

constexpr size_t HeaderBytes = 298;

inline void PutSegment(std::string& s, const SccSegment& g) {
    PutLe16(s, g.Word);
    PutLe16(s, g.X1);
    PutLe16(s, g.Y1);
    PutLe16(s, g.X2);
    PutLe16(s, g.Y2);
    s += std::string(6, '\0');
}

inline void SetLe32(std::string& s, size_t at, int64_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void SetLe16(std::string& s, size_t at, int v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline std::string SccHeader(const SccChart& c) {
    std::string s = Padded(c.Identification, 16, c.IdentificationPad) + Padded(c.Version, 16) + Padded(c.Tag, 16);
    s.resize(HeaderBytes, '\0');
    SetLe16(s, 52, c.Width);
    SetLe16(s, 54, c.Height);
    SetLe16(s, 56, static_cast<int>(c.Lines.size()));
    SetLe16(s, 80, c.ColourCount >= 0 ? c.ColourCount : static_cast<int>(c.Colours.size()));
    SetLe16(s, 90, c.PassedCount);
    SetLe16(s, 92, static_cast<int>(c.Shapes.size()));
    SetLe16(s, 94, static_cast<int>(c.Labels.size()));
    SetLe32(s, 168, c.FabricRgb);
    std::string fabric;
    PutSingle(fabric, c.CountX);
    PutSingle(fabric, c.CountY);
    PutByte(fabric, c.FabricKind);
    PutByte(fabric, c.FabricMaker);
    fabric += Padded(c.FabricColourName, 10);
    s.replace(278, fabric.size(), fabric);
    return s;
}

inline std::string SccFile(const SccChart& c) {
    std::string s = SccHeader(c);
    SetLe32(s, 180, static_cast<int64_t>(s.size()));
    for (const SccColour& k : c.Colours) {
        PutByte(s, k.Product);
        PutByte(s, k.Brand);
        s += Padded(k.Number, 8);
        PutLe32(s, k.Rgb);
        PutLe16(s, k.SymbolWord);
        s += std::string(16, '\0');
    }
    SetLe32(s, 172, static_cast<int64_t>(s.size()));
    for (int i = 0; i < c.Width * c.Height; ++i) PutLe16(s, i < static_cast<int>(c.Cells.size()) ? c.Cells[i] : 0);
    SetLe32(s, 188, static_cast<int64_t>(s.size()));
    for (const SccSegment& g : c.Lines) PutSegment(s, g);
    for (const SccSegment& g : c.Shapes) PutSegment(s, g);
    s += std::string(16 * static_cast<size_t>(c.PassedCount > 0 ? c.PassedCount : 0), '\x7F');
    for (const SccLabel& l : c.Labels) {
        s += std::string(18, '\0');
        s += Padded(l.Text, 32);
        s += '\0';
        PutByte(s, l.ColourCode);
        PutLe16(s, l.StoredLength >= 0 ? l.StoredLength : static_cast<int>(l.Text2.size()));
        PutLe16(s, l.X1);
        PutLe16(s, l.Y1);
        PutLe16(s, l.X2);
        PutLe16(s, l.Y2);
        s += std::string(2, '\0');
    }
    for (const SccLabel& l : c.Labels) s += l.Text2;
    return s;
}

// A small chart with a colour of each kind of record and one of each object.
inline SccChart SampleChart() {
    SccChart c;
    c.Width = 3;
    c.Height = 2;
    c.Colours = {{1, 1, "310", 0x000000, 0x4E00 + 65}, {1, 2, "1", 0xFDFBFF, 0x4E00 + 66}};
    c.Cells = {1, 0x0102, 0, 2, 1, 0};
    c.Lines = {{1, 0, 0, 6, 4}};
    c.Shapes = {{913, 0, 0, 2, 2}};
    c.PassedCount = 1;
    c.Labels = {{"Rose", 3, "red rose", -1, 0, 0, 4, 2}};
    return c;
}

}  // namespace scc
