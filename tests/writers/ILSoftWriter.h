#pragma once
// Writes I.L.SOFT charts byte by byte from their layout: Stitch R-XP and
// Stitch2000/PP (byte-token cells on a 1000-cell canvas) and X-Stitch Designer
// Gold 3.0 and 2.0 (run words on a 500- and a 300-cell canvas), with their colour
// and name records, object lists, note records, symbols, notes and font block.
#include <cassert>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"

namespace ilsoftwriter {

using bytes::Padded;
using bytes::PutByte;
using bytes::PutLe16;

inline const std::string RxpSignature = "I.L.SOFT Stitch R-XP  ";
inline const std::string Stitch2000Signature = "I.L.SOFT Stitch2000/PP";
inline const std::string DesignerGoldSignature = "X-Stitch Designer Gold";

// ---- Byte-token cells (Stitch R-XP, Stitch2000/PP) --------------------------------

// Tokens written while following the position the reader keeps: a token of cells
// or an advance first moves to the next row once the position has run past the
// last column.
class TokenStream {
public:
    static constexpr int Side = 1000;

    // One cell of form F (token 3): c1, c2 and the stitch code.
    TokenStream& Cell(int c1, int c2, int code) { return Cells({{c1, c2, code}}); }
    // Up to 12 cells of form F in one token.
    struct FCell {
        int C1, C2, Code;
    };
    TokenStream& Cells(const std::vector<FCell>& cells) {
        assert(!cells.empty() && cells.size() <= 12);
        assert(!Ended());  // the stream ends once the position reaches the last cell
        WrapRow();
        PutByte(Bytes, 4 * static_cast<int>(cells.size() - 1) + 3);
        for (const FCell& c : cells) {
            WrapRow();
            PutByte(Bytes, c.C1);
            PutByte(Bytes, c.C2);
            PutByte(Bytes, c.Code >> 8);
            PutByte(Bytes, c.Code);
            ++X;
        }
        return *this;
    }
    // A row of full crosses of one colour from the position on.
    TokenStream& Run(int count, int colour) {
        while (count > 0) {
            const int n = count < 12 ? count : 12;
            Cells(std::vector<FCell>(static_cast<size_t>(n), FCell{colour, 0, 0x0001}));
            count -= n;
        }
        return *this;
    }
    // Advance tokens up to column x of row y, at or after the position.
    TokenStream& MoveTo(int x, int y) {
        for (;;) {
            int wx = X, wy = Y;
            if (wx > Side - 1) {
                ++wy;
                wx -= Side;
            }
            assert(wy < y || (wy == y && wx <= x));
            if (wy == y && wx == x) return *this;
            const int left = wy < y ? Side - wx : x - wx;
            Advance(left < 25 ? left : 25);
        }
    }
    // Advance tokens to the last cell of the canvas, where the stream ends: a cell
    // there can only be written by a token of cells that begins before it.
    std::string Finish() {
        if (!Ended()) MoveTo(Side - 1, Side - 1);
        return Bytes;
    }
    bool Ended() const { return Y >= Side - 1 && X >= Side - 1; }
    // Bytes as they stand, the position moved by the reader's own rules elsewhere.
    TokenStream& Raw(const std::string& bytes) {
        Bytes += bytes;
        return *this;
    }

    std::string Bytes;
    int X = 0, Y = 0;

private:
    void WrapRow() {
        if (X > Side - 1) {
            ++Y;
            X -= Side;
        }
    }
    // One token moving 1 to 25 columns.
    void Advance(int columns) {
        assert(columns >= 1 && columns <= 25);
        WrapRow();
        const int token = columns == 25 ? 128 : columns == 1 ? 250 : 154 + 4 * (25 - columns);
        PutByte(Bytes, token);
        PutByte(Bytes, 0);
        X += columns;
    }
};

// ---- Run words (Designer Gold) -----------------------------------------------------

// The low byte of a run of n cells (1 to 128).
inline int RunByte(int n) { return 257 - 2 * n; }

// Runs of whole cells on a side-by-side canvas. Designer Gold 2.0 gives every
// cell of a colour a word of its own (with a literal count of 0). The stream ends
// after the first word that reaches the last cell of the canvas or the one before,
// so the last word must cover both.
class RunWords {
public:
    RunWords(int side, bool literalCells) : Side(side), Literal(literalCells) {}

    RunWords& Run(int n, int colour) {
        while (n > 0) {
            const int k = Literal && colour != 0 ? 1 : (n < 128 ? n : 128);
            PutLe16(Bytes, Literal && colour != 0 ? colour << 8 : (colour << 8) | RunByte(k));
            Cells += k;
            n -= k;
        }
        return *this;
    }
    RunWords& Empty(int n) { return Run(n, 0); }
    // Empty cells up to column x of row y (from 0).
    RunWords& MoveTo(int x, int y) {
        const long target = static_cast<long>(y) * Side + x;
        assert(target >= Cells);
        return Empty(static_cast<int>(target - Cells));
    }
    // Empty cells to the end of the canvas.
    std::string Finish() {
        MoveTo(0, Side);
        return Bytes;
    }
    RunWords& Raw(const std::string& bytes, long cells) {
        Bytes += bytes;
        Cells += cells;
        return *this;
    }

    std::string Bytes;
    long Cells = 0;

private:
    int Side;
    bool Literal;
};

// ---- Objects -------------------------------------------------------------------------

// The object list; the file writer ends it (type 0, or 999 for Designer Gold 2.0).
struct ObjectList {
    std::string Bytes;

    ObjectList& Line(int x1, int y1, int x2, int y2, int colour) { return Typed(1, {x1, y1, x2, y2, colour}); }
    ObjectList& Knot(int x, int y, int colour) { return Typed(2, {x, y, 0, 0, colour}); }
    ObjectList& Rectangle(int x1, int y1, int x2, int y2) { return Typed(3, {x1, y1, x2, y2, 0}); }
    ObjectList& Bead(int x, int y, int colour) { return Typed(4, {x, y, 0, 0, colour}); }
    ObjectList& Nothing() { return Typed(5, {}); }
    // In thirtieths of a half cell.
    ObjectList& FineLine(int x1, int y1, int x2, int y2, int colour) { return Typed(6, {x1, y1, x2, y2, colour}); }
    // A line record of Designer Gold 2.0: the colour byte is colour + 56.
    ObjectList& GoldLine(int x1, int y1, int x2, int y2, int colour) {
        for (int v : {x1, y1, x2, y2, colour + 56}) PutLe16(Bytes, v);
        return *this;
    }

private:
    ObjectList& Typed(int type, std::vector<int> words) {
        PutLe16(Bytes, type);
        for (int w : words) PutLe16(Bytes, w);
        PutLe16(Bytes, 0x5A5A);  // the 2 bytes not read
        return *this;
    }
};

// ---- Whole files ---------------------------------------------------------------------

struct Rgb {
    int Red = 0, Green = 0, Blue = 0;
};

struct NoteRecord {
    int Values[4] = {1, 1, 1, 1};
    std::string Text;
};

struct Chart {
    int Variant = 1;           // 1 R-XP, 2 Stitch2000/PP, 3 Designer Gold 3.0, 4 Designer Gold 2.0
    int Major = 0, Minor = 0;  // by default those of the variant
    std::string Signature;     // by default that of the variant
    int StatedWidth = 77, StatedHeight = 33;
    std::string Cells;                 // the stream as it stands
    std::map<int, Rgb> Colours;        // by palette entry; entry 0 the fabric
    std::map<int, std::string> Names;  // by palette entry
    ObjectList Objects;
    std::vector<NoteRecord> Notes;  // ended by a record whose first value is NoteEnd
    int NoteEnd = 0;
    std::map<int, int> Symbols;  // by palette entry; others 0
    std::string NotesText;
    std::string FontName;
};

inline std::string ChartSignature(const Chart& c) {
    if (!c.Signature.empty()) return c.Signature;
    return c.Variant == 1 ? RxpSignature : c.Variant == 2 ? Stitch2000Signature : DesignerGoldSignature;
}

inline void PutColours(std::string& s, const Chart& c, int first, int last, int recordBytes) {
    for (int i = first; i <= last; ++i) {
        const auto it = c.Colours.find(i);
        const Rgb rgb = it == c.Colours.end() ? Rgb{} : it->second;
        PutByte(s, rgb.Red);
        PutByte(s, rgb.Green);
        PutByte(s, rgb.Blue);
        if (recordBytes == 4) PutByte(s, 0xEE);
    }
}

inline void PutNames(std::string& s, const Chart& c, int first, int last) {
    for (int i = first; i <= last; ++i) {
        const auto it = c.Names.find(i);
        s += Padded(it == c.Names.end() ? "" : it->second, 50);
    }
}

inline std::string ILSoftFile(const Chart& c) {
    const bool rxp = c.Variant <= 2, gold2 = c.Variant == 4;
    std::string s;
    PutLe16(s, c.Major || c.Minor ? c.Major : c.Variant == 3 ? 3 : c.Variant == 4 ? 2 : 5);
    PutLe16(s, c.Minor);
    s += ChartSignature(c);
    if (!gold2) s += std::string(68, '\x11');
    PutLe16(s, c.StatedWidth);
    PutLe16(s, c.StatedHeight);
    s += std::string(gold2 ? 256 : 188, '\x22');
    assert(s.size() == 286);
    s += c.Cells;

    const int lastColour = rxp ? 199 : c.Variant == 3 ? 149 : 63;
    const int lastName = rxp ? 199 : c.Variant == 3 ? 124 : 63;
    PutColours(s, c, 0, lastColour, gold2 ? 3 : 4);
    if (rxp) s += std::string(400, '\x33');
    PutNames(s, c, 0, lastName);
    if (gold2) {
        PutColours(s, c, 64, 71, 3);
        PutNames(s, c, 64, 71);
    }
    if (rxp) s += std::string(2500, '\x44');
    s += c.Objects.Bytes;
    PutLe16(s, gold2 ? 999 : 0);
    if (rxp) {
        s += std::string(12, '\x55');
        for (const NoteRecord& n : c.Notes) {
            for (int v : n.Values) PutLe16(s, v);
            s += Padded(n.Text, 300);
        }
        for (int v : {c.NoteEnd, 1, 1, 1}) PutLe16(s, v);
        s += Padded("not a note", 300);
        for (int i = 0; i < 250; ++i) {
            const auto it = c.Symbols.find(i);
            PutLe16(s, it == c.Symbols.end() ? 0 : it->second);
        }
    }
    s += std::string(rxp ? 1250 : c.Variant == 3 ? 600 : 208, '\x66');
    s += Padded(c.NotesText, gold2 ? 600 : 2000);
    if (rxp) {
        s += std::string(16, '\x77');
        for (int k = 1; k <= 4; ++k) {
            s += std::string(12, '\x88');
            s += Padded(k == 2 ? c.FontName : "Text " + std::to_string(k), 48);
        }
    }
    return s;
}

}  // namespace ilsoftwriter
