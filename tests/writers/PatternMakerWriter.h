#pragma once
// A test tool: writes Pattern Maker charts (PAT and XSD) byte by byte from the
// format's layout, for generations 3, 4 and 5, with the cells as a plain stream
// or, from version 4.12 on, as runs masked through the format's XOR state from
// chosen seed words. Skipped blocks are filled with a non-zero byte, so that a
// reader that loses its place reads nonsense.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"

namespace pmwriter {

using bytes::Padded;
using bytes::PutByte;
using bytes::PutLe16;
using bytes::PutLe32;

// Version words: major in the high byte, minor in the low one.
enum : int {
    V306 = 0x0306,
    V308 = 0x0308,
    V407 = 0x0407,
    V411 = 0x040B,
    V412 = 0x040C,
    V515 = 0x050F,
    V516 = 0x0510
};

constexpr int Signature = 0x51B4;
constexpr char Filler = '\xA5';

inline int GenerationOf(int versionWord) { return versionWord >> 8; }

inline void PutFiller(std::string& s, int64_t n) {
    if (n > 0) s.append(static_cast<size_t>(n), Filler);
}
inline void PutText(std::string& s, const std::string& text, size_t n) { s += Padded(text, n); }

struct PmColour {
    int Brand = 0;       // chart brand; a blend writes 252 here
    std::string Number;  // generation 3: a decimal number
    std::string Name;
    int32_t Rgb = 0;
    bool Blend = false;
    int Brand1 = 0, Brand2 = 0;
    std::string Number1, Number2;
    int BlendByte1 = 0, BlendByte2 = 0;
    std::vector<std::string> Notes;  // generations 4 and 5: up to 5 or 9
    std::array<int, 4> Strands{};    // generations 4 and 5
    int Symbol = 0;
};

inline PmColour Thread(int brand, std::string number, std::string name, int32_t rgb, int symbol = 0) {
    PmColour c;
    c.Brand = brand;
    c.Number = std::move(number);
    c.Name = std::move(name);
    c.Rgb = rgb;
    c.Symbol = symbol;
    return c;
}

// A blend of two threads, as the blend record names them.
inline PmColour BlendOf(int brand1, std::string number1, int brand2, std::string number2, int32_t rgb) {
    PmColour c = Thread(252, number1 + "+" + number2, "", rgb);
    c.Blend = true;
    c.Brand1 = brand1;
    c.Number1 = std::move(number1);
    c.Brand2 = brand2;
    c.Number2 = std::move(number2);
    return c;
}

// One extended cell record: the mask and the six colour bytes (palette index - 1).
struct PmExtended {
    int Mask = 0;
    std::array<int, 6> Bytes{};
};

inline PmExtended Extended(int mask, std::array<int, 6> colourBytes) {
    PmExtended e;
    e.Mask = mask;
    e.Bytes = colourBytes;
    return e;
}

// A specialty-stitch piece: its flag and, when the flag is 1, its body.
struct PmPiece {
    int Present = 0;
    int OffsetX = 0, OffsetY = 0;
    std::vector<std::string> Segments;  // whole segments, type word first
    int SegmentCountWord = -1;          // -1: the segments written
};

inline PmPiece Piece(int offsetX, int offsetY, std::vector<std::string> segments, int present = 1) {
    PmPiece p;
    p.Present = present;
    p.OffsetX = offsetX;
    p.OffsetY = offsetY;
    p.Segments = std::move(segments);
    return p;
}

inline std::string LineSegment(int x1, int y1, int x2, int y2, int type = 2) {
    std::string s;
    PutLe16(s, type);
    PutFiller(s, 2);
    for (int v : {x1, y1, x2, y2}) PutLe16(s, v);
    PutFiller(s, 2);
    return s;
}

// A curve: its count n (which may differ from the points given) and then
// exactly n points, filler past the points given; none for a negative n.
inline std::string CurveSegment(const std::vector<std::array<int, 2>>& points, int n = -1000) {
    if (n == -1000) n = static_cast<int>(points.size());
    std::string s;
    PutLe16(s, 3);
    PutFiller(s, 3);
    PutLe16(s, n);
    for (size_t j = 0; j < static_cast<size_t>(n > 0 ? n : 0); ++j) {
        PutLe16(s, j < points.size() ? points[j][0] : 0x5A5A);
        PutLe16(s, j < points.size() ? points[j][1] : 0x5A5A);
    }
    return s;
}

struct PmDefinition {
    std::string Name;
    std::array<PmPiece, 3> Pieces;
    std::string Tail;  // blocks of 12 bytes whose first byte is 0
};

// Extra records; the generation decides whether 2 bytes follow the type word.
class PmExtras {
public:
    explicit PmExtras(int generation) : Gen(generation) {}
    PmExtras& Knot(int x, int y, int colourWord) {
        Type(1);
        PutLe16(Bytes, x);
        PutLe16(Bytes, y);
        PutFiller(Bytes, 4);
        PutLe16(Bytes, colourWord);
        return Counted();
    }
    PmExtras& Line(int x1, int y1, int x2, int y2, int colourWord, int type = 2) {
        Type(type);
        for (int v : {x1, y1, x2, y2, colourWord}) PutLe16(Bytes, v);
        return Counted();
    }
    PmExtras& Bead(int x, int y, int colourByte) {
        Type(6);
        PutLe16(Bytes, x);
        PutLe16(Bytes, y);
        PutByte(Bytes, colourByte);
        PutFiller(Bytes, 3);
        return Counted();
    }
    PmExtras& Place(int colourWord, int x0, int y0, std::array<int, 4> matrix, int repeats, int definition) {
        Type(4);
        PutLe16(Bytes, colourWord);
        PutFiller(Bytes, 3);
        PutLe16(Bytes, x0);
        PutLe16(Bytes, y0);
        for (int v : matrix) PutLe16(Bytes, v);
        PutLe16(Bytes, repeats);
        PutLe16(Bytes, definition);
        return Counted();
    }
    PmExtras& End(int type = 3) {
        Type(type);
        return Counted();
    }
    std::string Bytes;
    int Count = 0;

private:
    void Type(int type) {
        PutLe16(Bytes, type);
        if (Gen == 5) PutFiller(Bytes, 2);
    }
    PmExtras& Counted() {
        ++Count;
        return *this;
    }
    int Gen;
};

// The XOR state of the scrambled stream, stepped once per value written.
class PmScrambler {
public:
    explicit PmScrambler(const std::array<uint32_t, 4>& k)
        : S((k[0] & 0xFF) << 24 | ((k[1] >> 8) & 0xFF) << 16 | ((k[2] >> 16) & 0xFF) << 8 | (k[3] & 0xFF)),
          A(k[0]),
          B(k[1]) {
        for (int b = 0; b < 16; ++b) {
            const uint32_t word = k[static_cast<size_t>(b / 4)] >> (b % 4);
            T[static_cast<size_t>(b)] = static_cast<int>(static_cast<int32_t>(word) % 32);
        }
    }
    uint32_t Mask(uint32_t v) {
        const uint32_t stored = v ^ A ^ S;
        const int t = T[I];
        if (t > 0) S = S << t | S >> (32 - t);
        I = (I + 1) & 15;
        A += B;
        return stored;
    }

private:
    uint32_t S, A, B;
    std::array<int, 16> T{};
    size_t I = 0;
};

// One run of the scrambled stream, as the 16-bit codes it holds. Generation 5
// writes one 32-bit value per code (the code in the high half, LowHalf in the
// low one); version 4.12 packs two codes in a 32-bit value, a last odd one alone.
struct PmRun {
    std::vector<uint16_t> Codes;
    uint16_t LowHalf = 0;
    int64_t StoredLength = -1;  // the length word as written; -1: the right one
};

inline PmRun CellRun(std::vector<uint16_t> codes) {
    PmRun r;
    r.Codes = std::move(codes);
    return r;
}

struct PmChart {
    int Version = V306;
    int Flags = 0;
    int SignatureWord = Signature;
    bool WideWidth =
        false;  // the first size word above 999, then 725 bytes, then the width (always for widths above 999)
    int Width = 1, Height = 1;
    int64_t ExtendedCount = -1;  // -1: the records written
    int ExtraCount = 0;          // the count word of Extras
    int FabricX = 14, FabricY = 14;
    std::vector<PmColour> Colours;
    int ColourCountWord = -1;         // -1: the colours written
    std::vector<int> LineStyleCodes;  // entry i - 1 for palette entry i; the rest get 9
    std::string SymbolFont = "PM Symbols";
    std::string FabricColourName, Title, Author, Company, Copyright, Notes, FabricName;
    int32_t FabricRgb = 0xFFFFFF;
    std::array<int, 4> FabricStrands{2, 2, 2, 1};
    int TrailerCount = 2;  // generation 5

    // Cells: one code per cell, row by row; the scrambled stream writes them as
    // one run unless Runs is given.
    std::vector<uint16_t> Codes;
    std::vector<PmRun> Runs;
    std::array<uint32_t, 4> Seeds{};
    std::string RawCells;  // when set, written in place of the cell section

    std::vector<PmExtended> Extended;
    std::vector<PmDefinition> Definitions;
    int DefinitionCountWord = -1;
    std::string Extras;
};

class PmWriter {
public:
    explicit PmWriter(const PmChart& chart) : C(chart), Gen(GenerationOf(chart.Version)) {}

    std::string File() const {
        std::string s;
        PutLe16(s, C.Version);
        PutLe16(s, C.Flags);
        PutLe16(s, C.SignatureWord);
        PutSizeSection(s);
        for (const PmColour& c : C.Colours) PutColour(s, c);
        PutFiller(s, 2 * static_cast<int64_t>(C.Colours.size()));
        if (Gen >= 4) PutColourTables(s);
        for (const PmColour& c : C.Colours) {
            PutLe16(s, c.Symbol);
            PutFiller(s, Gen == 3 ? 0 : Gen == 4 ? 8 : 10);
        }
        PutText(s, C.SymbolFont, Gen == 3 ? 21 : 33);
        if (Gen >= 4) PutFabricAndTexts(s);
        PutTrailer(s);
        s += C.RawCells.empty() ? Cells() : C.RawCells;
        for (const PmExtended& e : C.Extended) {
            PutLe16(s, e.Mask);
            for (int b : e.Bytes) PutByte(s, b);
            PutFiller(s, Gen == 5 ? 2 : 1);
        }
        if (Gen == 5) PutDefinitions(s);
        return s + C.Extras;
    }

    // The cell section: the plain stream, or the scrambled one with its seeds.
    std::string Cells() const {
        std::string s;
        if (C.Version < V412) {
            for (uint16_t code : C.Codes) PutLe16(s, code);
            return s;
        }
        if (C.Version == V412) PutFiller(s, 10500);
        for (uint32_t k : C.Seeds) PutLe32(s, k);
        PmScrambler mask(C.Seeds);
        std::vector<PmRun> runs = C.Runs;
        if (runs.empty()) runs.push_back(PmRun{C.Codes});
        for (const PmRun& run : runs) {
            const int64_t n = static_cast<int64_t>(run.Codes.size());
            PutLe32(s, run.StoredLength >= 0 ? run.StoredLength : n);
            for (size_t j = 0; j < run.Codes.size(); ++j) {
                if (Gen == 5) {
                    PutLe32(s, mask.Mask(uint32_t{run.Codes[j]} << 16 | run.LowHalf));
                } else if (j + 1 < run.Codes.size()) {
                    PutLe32(s, mask.Mask(uint32_t{run.Codes[j + 1]} << 16 | run.Codes[j]));
                    ++j;
                } else {
                    // A single value is widened with its sign before it is unmasked.
                    const uint32_t widened = static_cast<uint32_t>(
                        static_cast<int32_t>(static_cast<int16_t>(run.Codes[j])));
                    PutLe16(s, static_cast<int>(mask.Mask(widened) & 0xFFFF));
                }
            }
        }
        return s;
    }

private:
    void PutSizeSection(std::string& s) const {
        if (Gen == 5) PutFiller(s, 8);
        if (C.Version > V407) PutFiller(s, 727);
        if (C.WideWidth || C.Width > 999) {
            PutLe16(s, 1000);
            PutFiller(s, 725);
        }
        PutLe16(s, C.Width);
        PutLe16(s, C.Height);
        const int64_t extended = C.ExtendedCount >= 0 ? C.ExtendedCount : static_cast<int64_t>(C.Extended.size());
        if (C.Version == V516)
            PutLe32(s, extended);
        else
            PutLe16(s, static_cast<int>(extended));
        PutLe16(s, C.ExtraCount);
        PutLe16(s, C.FabricX);
        PutLe16(s, C.FabricY);
        PutFiller(s, Gen == 5 ? 6 : 2);
        PutLe16(s, C.ColourCountWord >= 0 ? C.ColourCountWord : static_cast<int>(C.Colours.size()));
    }

    void PutColour(std::string& s, const PmColour& c) const {
        if (Gen == 3) {
            PutByte(s, c.Brand);
            PutLe16(s, std::stoi(c.Number));
            PutText(s, c.Name, 21);
            PutLe32(s, c.Rgb);
            return;
        }
        if (Gen == 5) PutFiller(s, 2);
        PutByte(s, c.Blend ? 252 : c.Brand);
        PutText(s, c.Number, 11);
        PutText(s, c.Name, 41);
        PutLe32(s, c.Rgb);
        if (!c.Blend) {
            PutFiller(s, Gen == 5 ? 64 : 54);
            return;
        }
        PutFiller(s, 2);
        PutByte(s, c.Brand1);
        PutText(s, c.Number1, 11);
        PutByte(s, c.Brand2);
        PutText(s, c.Number2, 11);
        PutFiller(s, 24);
        PutByte(s, c.BlendByte1);
        PutByte(s, c.BlendByte2);
        PutFiller(s, Gen == 5 ? 12 : 2);
    }

    void PutColourTables(std::string& s) const {
        const size_t notes = Gen == 5 ? 9 : 5;
        for (const PmColour& c : C.Colours)
            for (size_t j = 0; j < notes; ++j) bytes::PutWordText(s, j < c.Notes.size() ? c.Notes[j] : "");
        for (const PmColour& c : C.Colours) {
            for (int v : c.Strands) PutLe16(s, v);
            PutFiller(s, Gen == 5 ? 8 : 2);
        }
        const int entries = Gen == 5 ? 240 : 150;
        PutFiller(s, 10 * entries);
        for (int i = 0; i < entries; ++i) {
            PutFiller(s, 6);
            PutLe16(s, static_cast<size_t>(i) < C.LineStyleCodes.size() ? C.LineStyleCodes[static_cast<size_t>(i)]
                                                                        : 9);
            PutFiller(s, 2);
        }
        if (Gen == 5)
            for (int size : {4, 10, 10, 10, 10, 53}) PutFiller(s, size * entries);
    }

    void PutFabricAndTexts(std::string& s) const {
        PutFiller(s, Gen == 5 ? 347 : 337);
        PutFiller(s, 42);
        PutFiller(s, Gen == 5 ? 14 : 12);
        PutText(s, C.FabricColourName, 41);
        PutLe32(s, C.FabricRgb);
        PutFiller(s, Gen == 5 ? 64 : 54);
        PutText(s, C.Title, 41);
        PutText(s, C.Author, 41);
        if (Gen == 5) {
            PutText(s, C.Company, 41);
            PutText(s, C.Copyright, 201);
        }
        PutText(s, C.Notes, 2049);
        PutFiller(s, 6);
        PutText(s, C.FabricName, 31);
        PutFiller(s, Gen == 5 ? 32 : 20);
        PutFiller(s, Gen == 5 ? 184 : 144);
        for (int v : C.FabricStrands) PutLe16(s, v);
        if (Gen == 5) PutFiller(s, 6);
    }

    void PutTrailer(std::string& s) const {
        if (Gen == 3) {
            PutFiller(s, C.Version == V308 ? 3155 : 3151);
            return;
        }
        PutFiller(s, Gen == 5 ? 24 : 10);
        PutFiller(s, Gen == 5 ? 38 : 32);
        if (Gen == 4) {
            PutFiller(s, C.Version == V412 ? 5900 : 2400);
            PutFiller(s, C.Version == V407 ? 8 : 14);
        } else {
            PutLe16(s, C.TrailerCount);
            PutFiller(s, 59 * C.TrailerCount + 14 - 2);
            PutFiller(s, 105 * C.TrailerCount + 6);
        }
        PutFiller(s, 512);
    }

    void PutDefinitions(std::string& s) const {
        PutFiller(s, 2);
        PutLe16(s, C.DefinitionCountWord >= 0 ? C.DefinitionCountWord : static_cast<int>(C.Definitions.size()));
        for (const PmDefinition& d : C.Definitions) {
            PutFiller(s, 2 + 2 + 4);
            PutText(s, d.Name, 256);
            PutFiller(s, 258);
            for (const PmPiece& p : d.Pieces) {
                PutLe16(s, p.Present);
                if (p.Present != 1) continue;
                PutLe16(s, p.OffsetX);
                PutLe16(s, p.OffsetY);
                PutFiller(s, 2 + 2 + 2);
                PutLe16(s, p.SegmentCountWord >= 0 ? p.SegmentCountWord : static_cast<int>(p.Segments.size()));
                for (const std::string& seg : p.Segments) s += seg;
            }
            s += d.Tail;
        }
    }

    const PmChart& C;
    int Gen;
};

// The file of a chart with these extra records and their count.
inline std::string ChartFile(PmChart chart, const PmExtras& extras) {
    chart.Extras = extras.Bytes;
    chart.ExtraCount = extras.Count;
    return PmWriter(chart).File();
}

inline std::string ChartFile(const PmChart& chart) { return PmWriter(chart).File(); }

// A small chart of the version's generation: threads of three brands (a blend
// from generation 4 on), whole cells, an empty one, two extended cells, a
// knot, a backstitch, a long stitch and a bead; generation 5 adds a specialty
// stitch with a line and a curve placed twice. Scrambled versions pack the
// cells in runs with repeat codes, masked from the seeds.
inline PmChart SampleChart(int version,
                           std::array<uint32_t, 4> seeds = {0x01234567, 0x2468ACE0, 0x0F0F0F0F, 0x13579BDF}) {
    const int gen = GenerationOf(version);
    PmChart c;
    c.Version = version;
    c.Width = 6;
    c.Height = 4;
    c.FabricX = c.FabricY = 14;
    PmColour black = Thread(0, "310", "Black", 0x000000, 'A');
    black.Strands = {2, 1, 2, 1};
    black.Notes = {"Outline in one strand"};
    const PmColour red = Thread(1, "46", "Christmas red", 0x1010C0, 'B');
    // DMC 1 is white; from generation 4 on the third colour is a blend.
    PmColour third = gen == 3 ? Thread(0, "1", "", 0xF0F0F0) : BlendOf(0, "310", 1, "46", 0x080868);
    third.Symbol = 'C';
    const PmColour bead = Thread(200, "2", "White bead", 0xFAFAFA, 'D');
    c.Colours = {black, red, third, bead};
    c.LineStyleCodes = {1, 0, 3, 5, 2, 4};
    if (gen >= 4) {
        c.Title = "Sample " + std::to_string(gen);
        c.Author = "Sampler";
        c.Notes = "A chart made by the tests";
        c.FabricName = "Aida";
        c.FabricColourName = "Cream";
        c.FabricRgb = 0xD0F0FF;
        if (gen == 5) {
            c.Company = "Test Press";
            c.Copyright = "(c) the tests";
        }
    }
    // Rows: black across; red, red, empty, the two extended cells, the third
    // colour; the third colour across twice.
    c.Codes = {0, 0, 0, 0, 0, 0, 1, 1, 0x0100, 0x8000, 0x8001, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 0, 0, 0};
    if (version >= V412) {
        c.Seeds = seeds;
        c.Runs = {CellRun({0x4006, 0, 1, 1, 0x0100, 0x8000, 0x8001}),
                  CellRun({0x4007, 2, 0x4003, 1, 0x4003, 0, 0x4001})};
    }
    c.Extended = {Extended(0x0001, {1, 0, 0, 0, 0, 0}), Extended(0x0F3C, {0, 0, 0, 1, 2, 0})};
    PmExtras extras(gen);
    extras.Knot(3, 5, 0).Line(0, 0, 4, 4, 1).Line(2, 6, 10, 6, 0, 5).Bead(7, 3, 3);
    if (gen == 5) {
        PmDefinition d;
        d.Name = "Lazy daisy";
        d.Pieces[0] = Piece(0, 0, {LineSegment(0, 0, 2, 0)});
        d.Pieces[1] = Piece(2, 0, {CurveSegment({{0, 0}, {15, 15}, {30, 0}})});
        d.Pieces[2] = Piece(0, 0, {LineSegment(0, 0, 0, 2)});
        c.Definitions = {d};
        extras.Place(0, 2, 2, {1, 0, 0, 1}, 2, 0);
    }
    extras.End();
    c.Extras = extras.Bytes;
    c.ExtraCount = extras.Count;
    return c;
}

}  // namespace pmwriter
