#pragma once
// Writes PCStitch patterns byte by byte from their layouts, for the reader tests,
// the samples and the fuzzing seeds: versions 8 to 10 (stitch blocks of layered cell
// runs) and border files wrapping a pattern. Versions 4 to 7: PcStitchOldWriter.h.
//
// Fields that the reader passes over are written as filler bytes, and every table the
// reader skips holds one entry, so that a reader that miscounts them goes astray.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"

namespace pcswriter {

using bytes::PutByte;
using bytes::PutLe16;
using bytes::PutLe32;
using bytes::PutLongText;
using bytes::PutWordText;

// n filler bytes.
inline void PutFill(std::string& s, size_t n) { s.append(n, '\x5A'); }
// A text field of a fixed width, padded with blanks.
inline void PutFixed(std::string& s, const std::string& text, size_t n) { s += bytes::Padded(text, n, ' '); }

// ---- Versions 8 to 10 ----------------------------------------------------------------

struct Thread {
    std::string Brand = "DMC", Number = "310", Maker = "DMC", Description = "Black";
    int Red = 0, Green = 0, Blue = 0;
};

struct Colour {
    Thread First;
    std::optional<Thread> Second;  // a blend
    int Source = 0;
    int LineStyle = 1;  // file numbers: 1..6
    int KnotKind = 0;   // 0..5
    std::string SymbolFont = "PCStitch Symbols";
    int Symbol = 65;
    // Strands as stored: kinds 1, 2, 4, 5, 3, 7, 6.
    int Strands[7] = {2, 2, 2, 2, 2, 1, 1};
};

struct Layer {
    int Colour = 0;  // 0-based thread number
    int Kind = 1;
};

struct Run {
    int Length = 1;
    std::vector<Layer> Layers;
    std::optional<int> LayerCount;  // written instead of the number of layers (-1: empty)
};

// A run of n cells with these layers, and one whose layer count is -1 (cells left as they are).
inline Run Cells(int n, std::vector<Layer> layers = {}) {
    Run r;
    r.Length = n;
    r.Layers = std::move(layers);
    return r;
}
inline Run Unchanged(int n) {
    Run r = Cells(n);
    r.LayerCount = -1;
    return r;
}

struct Line {
    int X1 = 0, Y1 = 0, P1 = 1, X2 = 1, Y2 = 1, P2 = 1, Colour = 0, Style = 1;
};

struct Knot {
    int X = 0, Y = 0, P = 5, Colour = 0, Kind = 0;
};

struct Bead {
    int X = 0, Y = 0, P = 5, Colour = 0;
};

struct Body {
    std::vector<Run> Runs;
    std::vector<Line> Lines;
    std::vector<Knot> Knots;
    std::vector<Bead> Beads;
};

struct SubBlock {
    int X0 = 1, Y0 = 1, W = 0, H = 0;
    int Kind = 0;      // versions 9 and 10: 13 has no body
    int HighWord = 0;  // version 8: not 0, no body
    Body B;
};

struct NamedBlock {
    int Type = 1;  // 1 a specialty stitch; 4 (versions 9 and 10) a list of sub-blocks
    std::string Name = "Lazy daisy";
    int X0 = 0, Y0 = 0, W = 0, H = 0;  // versions 9 and 10, types other than 4
    Body B;
    std::vector<SubBlock> Subs;  // type 4 and every block of version 8
};

struct ExtraBlock {
    int X0 = 0, Y0 = 0, W = 0, H = 0;
    Body B;
};

struct Chart {
    int Version = 10;
    int ProgramVersion = 100002;
    int Width = 2, Height = 2, FabricX = 14, FabricY = 14;
    std::string FabricName = "Aida", Notes, Keywords, WebAddress, Copyright, Author, Title = "Rose", Company;
    int64_t FabricColour = 0xFFFFFF00;             // the RGB in the upper three bytes
    int BlockFlag = 0;                             // versions 9 and 10: 0 or -1
    int FabricStrands[7] = {2, 2, 2, 2, 2, 1, 1};  // as stored
    std::vector<Colour> Colours;
    int TailCount = 1;  // versions 9 and 10: the M entries after the colours (F = 1 when above 0)
    std::vector<std::string> NoteTexts;
    int Class4Length = 8;   // version 8 class 4: the length L before the notes (0: none)
    int Class5Length = -1;  // version 8 class 5: L after the notes (-1: the width)
    Body Main;
    std::vector<NamedBlock> Blocks;
    std::optional<std::vector<ExtraBlock>> Extra;  // written with the tag -1
};

inline int ProgramClass(int version) {
    if (version >= 80000 && version <= 80028) return 1;
    if (version >= 80100 && version <= 80103) return 2;
    if (version >= 80200 && version <= 80203) return 3;
    if (version >= 80204 && version <= 80206) return 4;
    if (version >= 80300 && version <= 80308) return 5;
    return 0;
}

inline std::string Signature(char version) { return std::string("PCStitch ") + version + " Pattern File"; }

inline void PutBody(std::string& s, const Body& b) {
    for (const Run& r : b.Runs) {
        PutLe32(s, r.Length);
        PutLe32(s, r.LayerCount.value_or(static_cast<int>(r.Layers.size())));
        for (const Layer& l : r.Layers) {
            PutFill(s, 6);
            PutLe32(s, l.Colour);
            PutLe32(s, l.Kind);
        }
    }
    PutLe32(s, static_cast<int64_t>(b.Lines.size()));
    for (const Line& l : b.Lines) {
        for (int v : {l.X1, l.Y1, l.P1, l.X2, l.Y2, l.P2}) PutLe16(s, v);
        PutLe32(s, l.Colour);
        PutLe32(s, l.Style);
        PutFill(s, 4);
    }
    PutLe32(s, static_cast<int64_t>(b.Knots.size()));
    for (const Knot& k : b.Knots) {
        for (int v : {k.X, k.Y, k.P}) PutLe16(s, v);
        PutFill(s, 4);
        PutLe32(s, k.Colour);
        PutLe32(s, k.Kind);
    }
    PutLe32(s, static_cast<int64_t>(b.Beads.size()));
    for (const Bead& k : b.Beads) {
        for (int v : {k.X, k.Y, k.P}) PutLe16(s, v);
        PutFill(s, 4);
        PutLe32(s, k.Colour);
    }
}

inline void PutSizeAndTexts(std::string& s, const Chart& p) {
    for (int v : {p.Height, p.Width, p.FabricX, p.FabricY}) PutLe32(s, v);
    for (const std::string* t :
         {&p.FabricName, &p.Notes, &p.Keywords, &p.WebAddress, &p.Copyright, &p.Author, &p.Title, &p.Company})
        PutLongText(s, *t);
}

inline void PutRgb(std::string& s, const Thread& t) {
    for (int v : {t.Red, t.Green, t.Blue}) PutLe16(s, v);
}

// A colour record of versions 8 to 10 up to and including its 50 reserved bytes.
inline void PutColourThreads(std::string& s, const Colour& c) {
    PutLongText(s, "x");
    PutLongText(s, "");
    PutFill(s, 4);
    PutLe16(s, c.Second ? -1 : 0);
    PutLongText(s, " " + c.First.Brand + " ");
    PutLongText(s, c.First.Number);
    PutLongText(s, c.First.Maker);
    PutLe32(s, c.Source);
    PutLongText(s, c.First.Description);
    PutRgb(s, c.First);
    PutFill(s, 10);
    if (c.Second) {
        PutFill(s, 4);
        PutLongText(s, c.Second->Brand);
        PutLongText(s, c.Second->Number);
        PutLongText(s, c.Second->Maker);
        PutFill(s, 4);
        PutLongText(s, c.Second->Description);
        PutRgb(s, *c.Second);
        PutFill(s, 10);
    }
    PutFill(s, 8);
    PutLe32(s, c.LineStyle);
    PutFill(s, 4);
    PutLe32(s, c.KnotKind);
    PutFill(s, 6);
    PutLongText(s, c.SymbolFont);
    PutLe32(s, c.Symbol);
    for (int k = 0; k < 8; ++k) {
        PutFill(s, 42);
        PutLongText(s, "sub");
        PutFill(s, 4);
    }
    PutFill(s, 50);
}

inline void PutHeaderEntries(std::string& s) {
    PutLe32(s, 1);
    PutFill(s, 12);
    PutLongText(s, "entry");
}

inline void PutStitchSection(std::string& s, const Chart& p) {
    PutBody(s, p.Main);
    PutLe32(s, static_cast<int64_t>(p.Blocks.size()));
    for (const NamedBlock& b : p.Blocks) {
        if (p.Version == 8) {
            PutLe32(s, b.Type);
            PutLongText(s, "block");
            PutLongText(s, b.Name);
            PutFill(s, 16);
            PutLe32(s, static_cast<int64_t>(b.Subs.size()));
            for (const SubBlock& sub : b.Subs) {
                PutLe32(s, sub.X0);
                PutLe32(s, (static_cast<int64_t>(sub.HighWord) << 16) | (sub.Y0 & 0xFFFF));
                if (sub.HighWord != 0) {
                    PutFill(s, 10);
                    continue;
                }
                PutLe32(s, sub.W);
                PutLe32(s, sub.H);
                PutFill(s, 12);
                PutBody(s, sub.B);
            }
            continue;
        }
        PutFill(s, 4);
        PutLe32(s, b.Type);
        PutLongText(s, "block");
        PutLongText(s, b.Name);
        for (int v : {b.X0, b.Y0, b.W, b.H}) PutLe32(s, v);
        if (b.Type == 4) {
            PutLongText(s, "a");
            PutFill(s, 16);
            PutLongText(s, "b");
            PutFill(s, 20);
            PutLe32(s, static_cast<int64_t>(b.Subs.size()));
            for (const SubBlock& sub : b.Subs) {
                for (int v : {sub.X0, sub.Y0, sub.W, sub.H}) PutLe32(s, v);
                PutFill(s, 12);
                PutLe32(s, sub.Kind);
                if (sub.Kind == 13)
                    PutFill(s, 20);
                else
                    PutBody(s, sub.B);
            }
        } else {
            PutFill(s, 80);
            PutBody(s, b.B);
        }
    }
    if (!p.Extra) {
        PutLe16(s, 0);
        return;
    }
    PutLe16(s, -1);
    PutFill(s, 76);
    PutLe32(s, static_cast<int64_t>(p.Extra->size()));
    for (const ExtraBlock& e : *p.Extra) {
        for (int v : {e.X0, e.Y0, e.W, e.H}) PutLe32(s, v);
        PutFill(s, 16);
        PutBody(s, e.B);
    }
}

inline void PutNotes9And10(std::string& s, const Chart& p) {
    PutLe32(s, static_cast<int64_t>(p.NoteTexts.size()));
    for (const std::string& text : p.NoteTexts) {
        PutLongText(s, text);
        if (text.empty()) continue;
        PutLongText(s, "a");
        PutFill(s, 4 + 2 + 2 + 6);
        PutLongText(s, "b");
        PutLongText(s, "c");
    }
}

inline void PutNotes8(std::string& s, const Chart& p, int programClass) {
    for (const std::string& text : p.NoteTexts) {
        PutLongText(s, text);
        PutLongText(s, "a");
        PutFill(s, programClass == 5 ? 14 : 1096);
        PutLongText(s, "b");
        if (programClass == 5) PutLongText(s, "c");
    }
}

// A pattern of version 8, 9 or 10 (Version picks the layout).
inline std::string PatternFile(const Chart& p) {
    const int cls = ProgramClass(p.ProgramVersion);
    std::string s = Signature(p.Version == 10 ? 'A' : static_cast<char>('0' + p.Version));
    if (p.Version == 10) {
        PutFill(s, 8);
        PutLongText(s, "a");
        PutLongText(s, "b");
        PutFill(s, 4);
        PutLe32(s, 1);
        PutFill(s, 8);
        PutLongText(s, "c");
        PutFill(s, 16);
    } else {
        PutFill(s, 4);
        PutLongText(s, "a");
        PutFill(s, 4 + 2 + 2 + 2);
        PutHeaderEntries(s);
    }
    PutLe32(s, p.ProgramVersion);
    if (p.Version == 8 && cls == 0) return s;
    if (p.Version != 8 || cls >= 3) PutFill(s, 4);
    PutSizeAndTexts(s, p);
    if (p.Version != 9) PutLongText(s, "d");
    if (p.Version != 8) PutLongText(s, "e");
    PutFill(s, 18);
    PutLe32(s, p.FabricColour);
    PutFill(s, 34);
    PutLongText(s, "f");
    PutLongText(s, "g");
    if (p.Version == 8) {
        PutFill(s, 2);
        PutFill(s, cls == 1 ? 45 : 49);
        const int stored = cls == 1 ? 2 : (cls == 2 ? 5 : 6);
        for (int k = 0; k < stored; ++k) {
            if (k == 5) PutFill(s, 4);
            PutLe32(s, p.FabricStrands[k == 5 ? 6 : k]);
        }
        if (cls == 2) PutFill(s, 4);
    } else {
        PutLe16(s, p.BlockFlag);
        PutLongText(s, "h");
        PutFill(s, p.BlockFlag == 0 ? 28 : 1352);
        PutLongText(s, "i");
        PutFill(s, 2);
        PutLongText(s, "j");
        PutFill(s, 70 + 49);
        for (int v : p.FabricStrands) PutLe32(s, v);
    }
    PutLe32(s, static_cast<int64_t>(p.Colours.size()));
    PutFill(s, 4);
    for (size_t i = 0; i < p.Colours.size(); ++i) {
        const Colour& c = p.Colours[i];
        PutColourThreads(s, c);
        if (p.Version == 8) {
            if (cls <= 2) continue;
            for (int k = 0; k < 5; ++k) PutLe32(s, c.Strands[k]);
            PutFill(s, 8);
            PutLe32(s, c.Strands[6]);
            PutFill(s, 2);
            PutLe16(s, static_cast<int>(p.NoteTexts.size()));  // class 5: the last one counts the notes
            continue;
        }
        for (int k = 0; k < 6; ++k) PutLe32(s, c.Strands[k]);
        PutFill(s, 4);
        PutLe32(s, c.Strands[6]);
        if (i + 1 < p.Colours.size()) {
            PutFill(s, 8);
        } else {
            PutFill(s, 4);
            PutLe16(s, p.TailCount > 0 ? 1 : 0);
            PutLe32(s, p.TailCount);
        }
    }
    if (p.Version == 8) {
        PutFill(s, 2);
        if (cls == 5) {
            PutNotes8(s, p, cls);
            PutFill(s, 12);
            PutLe32(s, p.Class5Length < 0 ? p.Width : p.Class5Length);
            PutFill(s, p.Class5Length < 0 ? 16 : 20);
        } else {
            if (cls == 4) {
                PutLe32(s, p.Class4Length);
                if (p.Class4Length != 0) {
                    if (p.Class4Length > 0) PutFill(s, static_cast<size_t>(p.Class4Length));
                    PutLongText(s, "k");
                    PutFill(s, 1);
                }
            }
            // Class 4 without the length field reads it again as the note count.
            if (cls != 4 || p.Class4Length != 0) PutLe32(s, static_cast<int64_t>(p.NoteTexts.size()));
            PutNotes8(s, p, cls);
            PutFill(s, cls == 4 && p.ProgramVersion == 80206 ? 28 : 32);
        }
    } else {
        if (!p.Colours.empty() && p.TailCount > 0) {
            for (int k = 0; k < p.TailCount; ++k) {
                PutLongText(s, "m");
                PutLongText(s, "n");
                PutFill(s, 1);
            }
            PutFill(s, 4);
        }
        PutNotes9And10(s, p);
        PutFill(s, p.Version == 9 ? 36 : 40);
    }
    PutStitchSection(s, p);
    return s;
}

// ---- Border files --------------------------------------------------------------------

// The border header for a program version, then the pattern. The header's length is
// where the pattern starts (0-based).
inline std::string BorderHeader(int programVersion, const std::string& name) {
    std::string s = "PCStitch Border File";
    PutLe32(s, programVersion);
    if (programVersion < 80000) {
        PutFill(s, 128);
        PutWordText(s, "  " + name + " ");
    } else {
        PutLongText(s, " " + name);
        PutFill(s, 24);
        PutLongText(s, "border");
    }
    return s;
}

inline std::string BorderFile(int programVersion, const std::string& name, const std::string& pattern) {
    return BorderHeader(programVersion, name) + pattern;
}

}  // namespace pcswriter
