/*
 * Turns in-memory charts into the bytes of old PCStitch patterns, appending field after field to
 * one string. OldPatternFile does this for versions 5 to 7, whose layouts share a frame but differ
 * in their colour tables and some record tails; V4PatternFile does it for version 4. Nothing is
 * checked on the way: a test fills a chart struct, and values that disagree go into the file as
 * they are. Cell and list positions default to 1 in the version 5 to 7 structs and to 0 in the
 * version 4 ones.
 */
#pragma once
// Writes PCStitch patterns of versions 5 to 7 (cell code runs) and 4 (two byte
// planes) byte by byte from their layouts.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PcStitchWriter.h"

namespace pcswriter {

// ---- Versions 5 to 7 -----------------------------------------------------------------

struct OldColour {
    // Red is in the low byte, so the default 0x0000FF matches the description Red.
    int64_t Rgb = 0x0000FF;
    std::string Brand = "DMC", Maker = "DMC", Number = "321", Description = "Red";
    int64_t Rgb2 = -1;  // version 7: -1 no second thread
    std::string Brand2, Maker2, Number2, Description2;
    std::string SymbolFont = "PCStitch Symbols";
    int Symbol = 66;
    int StrandsS = 2, StrandsT = 1;
    int Style = 0;   // versions 6 and 7: a style byte
    int Source = 1;  // version 7
};

// One code repeated over Length cells. A code of -1 is stored as the 16-bit value 0xFFFF.
struct CodeRun {
    int Length = 1;
    int Code = 0x0101;
};

struct PartialCell {
    int X = 1, Y = 1;
    int Codes[4] = {0, 0, 0, 0};
};

struct OldKnot {
    int X = 1, Y = 1, Colour = 1, Kind = 0;  // Kind: version 7 and the version-5 closing section
};

struct OldLine {
    int X1 = 1, Y1 = 1, P1 = 1, X2 = 2, Y2 = 2, P2 = 1, Colour = 1, Style = 0;
};

struct OldChart {
    int Version = 7;
    int ProgramVersion = 70005;
    int Width = 2, Height = 2, FabricX = 14, FabricY = 14;
    int64_t FabricRgb = 0xF0FFFF;  // version 7
    std::string Author, Copyright, Title = "Tulip", FabricName = "Linen", Notes;
    std::string Keywords, WebAddress;                           // version 7
    int FabricStrands = 3, FabricStrands6 = 1;                  // version 7
    std::string SymbolFont = "Arial";                           // versions 5 and 6
    int LayoutFlag = 1;                                         // version 6
    std::string FabricMaker = "Zweigart", FabricBrand = "ANC";  // version 6
    std::vector<OldColour> Colours;
    // Changes the count field alone: the records still come from Colours, so a different number
    // here shifts where a reader expects everything after the table.
    std::optional<int> ColourCount;  // written instead of the number of colours
    std::vector<CodeRun> Runs;
    std::vector<PartialCell> Partials;
    std::vector<OldKnot> Knots;
    std::vector<OldLine> Lines;
    // Version 5: the closing section (absent when ClosingMark holds bits of 0xF0000).
    bool Closing = false;
    // Kept in 64 bits so that -1 can mean "not set" beside any 32-bit mark. A mark of 0 differs
    // from empty ClosingKnots: it ends the file at once, while the empty list is still followed by
    // the line styles.
    int64_t ClosingMark = -1;  // written in place of the knot count when 0 or more
    std::vector<OldKnot> ClosingKnots;
    std::vector<std::pair<int, int>> LineStyles;  // line number, style byte
};

inline std::string OldPatternFile(const OldChart& p) {
    // The version must be one digit, and one of 5, 6 or 7: any other value would take the version
    // 7 colour table below without the other version 7 fields.
    std::string s = Signature(static_cast<char>('0' + p.Version));
    PutFill(s, 32 + 2);
    PutLe32(s, p.ProgramVersion);
    PutFill(s, 195 + 4 + 4);
    for (int v : {p.Width, p.Height, p.FabricX, p.FabricY}) PutLe16(s, v);
    if (p.Version == 7) PutLe32(s, p.FabricRgb);
    for (const std::string* t : {&p.Author, &p.Copyright, &p.Title, &p.FabricName, &p.Notes}) PutWordText(s, *t);
    const int64_t colours = p.ColourCount.value_or(static_cast<int>(p.Colours.size()));
    if (p.Version == 5) {
        PutFill(s, 25);
        PutLe16(s, static_cast<int>(colours));
        PutFill(s, 30);
        PutWordText(s, p.SymbolFont);
        PutFill(s, 4);
        for (const OldColour& c : p.Colours) {
            // With texts that fit their fields, a version 5 record takes 4 + 10 + 20 + 50 + 1 + 2
            // + 2 = 89 bytes.
            PutLe32(s, c.Rgb);
            PutFixed(s, c.Number, 10);
            PutFill(s, 20);
            PutFixed(s, c.Description, 50);
            PutByte(s, c.Symbol);
            PutLe16(s, c.StrandsS);
            PutLe16(s, c.StrandsT);
        }
    } else if (p.Version == 6) {
        PutFill(s, 25);
        PutLe16(s, p.LayoutFlag);
        PutFixed(s, p.FabricMaker, 30);
        PutFixed(s, p.FabricBrand, 10);
        // This extra block moves the colour count, so the flag has to be known before the count
        // can be found.
        if (p.LayoutFlag == 2) PutFill(s, 40);
        PutLe16(s, static_cast<int>(colours));
        PutWordText(s, p.SymbolFont);
        PutFill(s, 4);
        for (const OldColour& c : p.Colours) {
            PutFixed(s, c.Description, 30);
            PutLe32(s, c.Rgb);
            PutFixed(s, c.Number, 10);
            PutFill(s, 58);
            PutByte(s, c.Symbol);
            PutLe16(s, c.StrandsS);
            PutLe16(s, c.StrandsT);
            PutFill(s, 32);
            PutByte(s, c.Style);
            PutFill(s, 29);
        }
    } else {
        PutWordText(s, p.Keywords);
        PutWordText(s, p.WebAddress);
        PutLe16(s, p.FabricStrands);
        PutLe16(s, p.FabricStrands6);
        PutFill(s, 29);
        PutLe16(s, static_cast<int>(colours));
        for (const OldColour& c : p.Colours) {
            // Both threads are written even without a second one; its texts are then blank and its
            // colour -1. Each takes 3 + 30 + 10 + 30 + 4 + 4 = 81 bytes when the texts fit.
            for (int k = 0; k < 2; ++k) {
                PutFixed(s, k == 0 ? c.Brand : c.Brand2, 3);
                PutFixed(s, k == 0 ? c.Maker : c.Maker2, 30);
                PutFixed(s, k == 0 ? c.Number : c.Number2, 10);
                PutFixed(s, k == 0 ? c.Description : c.Description2, 30);
                PutFill(s, 4);
                PutLe32(s, k == 0 ? c.Rgb : c.Rgb2);
            }
            PutFixed(s, c.SymbolFont, 30);
            PutFill(s, 2);
            PutByte(s, c.Symbol);
            PutFill(s, 48);
            PutLe16(s, c.StrandsS);
            PutLe16(s, c.StrandsT);
            PutByte(s, c.Style);
            PutLe16(s, c.Source);
        }
    }
    // No run count is stored, so the lengths must add up to Width * Height for the next list to be
    // found. The 3 by 2 sample chart has runs of 2 + 1 + 3 = 6 cells.
    for (const CodeRun& r : p.Runs) {
        PutLe16(s, r.Length);
        PutLe16(s, r.Code);
    }
    PutLe32(s, static_cast<int64_t>(p.Partials.size()));
    for (const PartialCell& c : p.Partials) {
        PutLe16(s, c.X);
        PutLe16(s, c.Y);
        for (int code : c.Codes) PutLe16(s, code);
    }
    PutLe32(s, static_cast<int64_t>(p.Knots.size()));
    for (const OldKnot& k : p.Knots) {
        PutLe16(s, k.X);
        PutLe16(s, k.Y);
        PutByte(s, k.Colour);
        // A knot therefore takes 6 bytes in version 7 and 5 in versions 5 and 6.
        if (p.Version == 7) PutByte(s, k.Kind);
    }
    PutLe32(s, static_cast<int64_t>(p.Lines.size()));
    for (const OldLine& l : p.Lines) {
        for (int v : {l.X1, l.Y1, l.P1, l.X2, l.Y2, l.P2}) PutLe16(s, v);
        PutByte(s, l.Colour);
        if (p.Version != 5) PutByte(s, l.Style);
    }
    if (p.Version == 5 && p.Closing) {
        PutLe32(s, p.ClosingMark >= 0 ? p.ClosingMark : static_cast<int64_t>(p.ClosingKnots.size()));
        // The mark stands in for the whole section, so no knots or line styles follow it.
        if (p.ClosingMark >= 0) return s;
        for (const OldKnot& k : p.ClosingKnots) {
            PutLe16(s, k.X);
            PutLe16(s, k.Y);
            // Kind comes before colour here, the reverse of the main knot list.
            PutByte(s, k.Kind);
            PutByte(s, k.Colour);
        }
        PutLe32(s, static_cast<int64_t>(p.LineStyles.size()));
        for (const auto& [line, style] : p.LineStyles) {
            PutLe16(s, line);
            PutByte(s, style);
        }
    }
    return s;
}

// ---- Version 4 -----------------------------------------------------------------------

struct V4Slot {
    int64_t Colour = -1;  // -1: no colour in this slot
    int Number = 0;
    std::string Description;
    int Symbol = 0;
};

struct V4Line {
    int X1 = 0, Y1 = 0, X2 = 1, Y2 = 1, Colour = 0;
};

struct V4Partial {
    int X = 0, Y = 0, Code = 0;  // 0-based cell, a 0-based colour in the low byte
};

struct V4Chart {
    int Width = 3, Height = 2;
    std::string Notes;
    // The index is the colour number used by the runs. All 100 slots are written, used or not, so
    // the table has a constant size.
    V4Slot Slots[100];
    std::vector<std::pair<int, int>> ColourRuns;  // run, colour byte (255 empty)
    std::vector<std::pair<int, int>> TypeRuns;    // run, type byte
    std::vector<V4Line> Lines;
    std::vector<V4Partial> Partials;
};

inline std::string V4PatternFile(const V4Chart& p) {
    std::string s(1, '\x04');
    // Height comes first, unlike in versions 5 to 7.
    PutLe16(s, p.Height);
    PutLe16(s, p.Width);
    PutFill(s, 2);
    // The line count sits here in the header, far ahead of the lines, while the count of partial
    // cells directly precedes its list.
    PutLe16(s, static_cast<int>(p.Lines.size()));
    s += bytes::Padded(p.Notes, 255, ' ');
    for (const V4Slot& slot : p.Slots) {
        PutLe32(s, slot.Colour);
        PutLe16(s, slot.Number);
        PutFill(s, 4);
        s += bytes::Padded(slot.Description, 25);
        PutLe16(s, slot.Symbol);
    }
    // The whole colour plane precedes the type plane with no count or separator, so each must
    // cover Width * Height cells by itself. A run length has one byte: more than 255 equal cells
    // need several runs.
    for (const auto* plane : {&p.ColourRuns, &p.TypeRuns})
        for (const auto& [run, value] : *plane) {
            PutByte(s, run);
            PutByte(s, value);
        }
    for (const V4Line& l : p.Lines)
        for (int v : {l.X1, l.Y1, l.X2, l.Y2, l.Colour}) PutLe16(s, v);
    PutLe16(s, static_cast<int>(p.Partials.size()));
    // In the sample, code 0x0A02 has the low byte 2 and so refers to Slots[2].
    for (const V4Partial& c : p.Partials)
        for (int v : {c.X, c.Y, c.Code}) PutLe16(s, v);
    return s;
}

}  // namespace pcswriter
