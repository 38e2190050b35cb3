#pragma once
// Small PCStitch charts of every format version that use most of what each layout
// holds: the samples of the truncation sweep and the fuzzing seeds, and the charts
// whose decoding the reader tests check in full.
#include <string>
#include <vector>

#include "PcStitchOldWriter.h"
#include "PcStitchWriter.h"

namespace pcswriter {

// A 4 by 3 chart in two colours (the second a blend) with a line, a knot, a bead,
// a specialty-stitch block, and for versions 9 and 10 a list of sub-blocks.
inline Chart SampleChart(int version, int programVersion) {
    Chart p;
    p.Version = version;
    p.ProgramVersion = programVersion;
    p.Width = 4;
    p.Height = 3;
    p.Notes = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Stitch with\\par two strands}";
    p.Author = "A. Stitcher";
    Colour red;
    red.First = {"DMC", "321", "DMC", "Red", 199, 43, 59};
    red.KnotKind = 4;
    Colour blend;
    blend.First = {"ANC", "403", "Anchor", "Black", 0, 0, 0};
    blend.Second = Thread{"DMC", "White", "DMC", "White", 255, 255, 255};
    blend.LineStyle = 3;
    blend.KnotKind = 2;
    p.Colours = {red, blend};
    p.NoteTexts = {"Note: start in the middle", ""};
    p.Main.Runs = {Cells(4, {{0, 1}}), Cells(2, {{1, 41}, {0, 44}}), Unchanged(3), Cells(3, {{1, 1}})};
    p.Main.Lines = {{0, 0, 1, 3, 2, 9, 1, 0}};
    p.Main.Knots = {{1, 1, 5, 0, -1}};
    p.Main.Beads = {{2, 2, 5, 1}};
    NamedBlock daisy;
    daisy.Subs = {{1, 1, 2, 1, 0, 0, {{Cells(2, {{0, 51}, {0, 52}})}, {}, {}, {}}}};
    if (version == 8) {
        daisy.Subs.push_back({3, 2, 1, 1, 0, 1, Body()});
    } else {
        daisy.X0 = 1;
        daisy.Y0 = 1;
        daisy.W = 2;
        daisy.H = 1;
        daisy.B = daisy.Subs[0].B;
        NamedBlock list;
        list.Type = 4;
        list.Name = "outline";
        list.Subs = {{1, 2, 1, 1, 0, 0, {{Cells(1, {{1, 60}})}, {{0, 0, 1, 1, 1, 3, 0, 6}}, {}, {}}},
                     {2, 2, 1, 1, 13, 0, Body()}};
        p.Blocks.push_back(list);
    }
    p.Blocks.insert(p.Blocks.begin(), daisy);
    p.Extra = std::vector<ExtraBlock>{{3, 0, 1, 1, {{Cells(1, {{0, 31}})}, {}, {{0, 0, 9, 1, 5}}, {}}}};
    return p;
}

// A 3 by 2 version-7 chart with a blend, a partial cell, a knot, a bead and a line.
inline OldChart SampleOldChart(int version) {
    OldChart p;
    p.Version = version;
    p.ProgramVersion = version * 10000 + 5;
    p.Width = 3;
    p.Height = 2;
    p.Author = "B. Stitcher";
    p.Keywords = " rose ";
    OldColour green;
    green.Rgb = 0x00A000;
    green.Number = "700";
    green.Description = "Green";
    green.Style = 2;
    OldColour blend = green;
    blend.Rgb2 = 0xFFFFFF;
    blend.Brand2 = "DMC";
    blend.Number2 = "B5200";
    p.Colours = {green, blend};
    p.Runs = {{2, 0x0101}, {1, 0x0902}, {3, -1}};
    p.Partials = {{3, 1, {0x0C02, 0x0A01, 0, 0}}};
    p.Knots = {{2, 2, 1, 1}, {4, 3, 2, 5}};
    p.Lines = {{1, 1, 1, 3, 2, 9, 2, 1}};
    if (version == 5) {
        p.Closing = true;
        p.ClosingKnots = {{5, 5, 1, 3}};
        p.LineStyles = {{1, 4}};
    }
    return p;
}

inline V4Chart SampleV4Chart() {
    V4Chart p;
    p.Notes = "Version four";
    p.Slots[0] = {0x0000FF, 321, "Red", 65};
    p.Slots[2] = {0xFF0000, 820, "Blue", 5};
    p.ColourRuns = {{4, 2}, {1, 255}, {1, 0}};
    p.TypeRuns = {{4, 0}, {1, 0}, {1, 7}};
    p.Lines = {{0, 0, 3, 2, 0}};
    p.Partials = {{2, 1, 0x0A02}};
    return p;
}

}  // namespace pcswriter
