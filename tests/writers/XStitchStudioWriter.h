#pragma once
// Writes X-Stitch Studio charts, borders and motifs from their layouts, for the
// reader tests and the fuzzing seeds.
//
// Charts and borders: a header (4 bytes, the 21-byte identification, the version
// x 100, 512 bytes of notes; version 2: 150 bytes more; version 3: 100 bytes more
// and a 50-byte copyright text), the fabric count, the size, 4 bytes, the lines,
// the objects, 4 bytes, the colour count and the colour slots of 341 bytes (slot 0
// the fabric; version 3: count + 1 slots, else always 100), then the grid: version
// 3 row records, every other version 4 bytes and W columns of 1000 cell records.
//
// Motifs: one value a line, ended by CR LF.
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"

namespace xstitchwriter {

struct ChartLine {
    float X1, X2, Y1, Y2;  // cells: both x first, then both y
    int Colour;
};

struct ChartObject {
    float X, Y;  // cells
    int Colour;
    int Kind;  // 0 French knot, 1 bead, 2 to 8 partial-stitch blocks
};

// A thread code field: a 6-byte brand code padded with blanks and a 14-byte number
// padded with NULs.
inline std::string ThreadCode(const std::string& brand, const std::string& number) {
    return bytes::Padded(brand, 6, ' ') + bytes::Padded(number, 14);
}

struct ChartColour {
    int32_t Rgb = 0;
    int Symbol = 65;
    int32_t Strands = 2;
    std::string Code = ThreadCode("DMC", "310");  // the 20-byte field as it stands
    std::string Description = "Black";
};

// One cell record of the column form: the first and second colour and the kind.
struct ChartCell {
    int First = 0, Second = 0, Kind = 0;
};

// One row record of version 3: the row from 0, the plane and one byte per column.
struct ChartRow {
    int Row = 0, Plane = 1;
    std::string Values;
};

struct ChartFile {
    std::string Identification = "X-Stitch Studio Chart";
    int32_t Version = 300;
    std::string Notes;
    std::string Copyright;
    float FabricCount = 14;
    int Width = 3, Height = 2;
    std::vector<ChartLine> Lines;
    std::optional<int32_t> LineCount;  // written in place of the number of lines
    std::vector<ChartObject> Objects;
    std::optional<int32_t> ObjectCount;
    int32_t FabricRgb = 0xFFFFFF;
    std::vector<ChartColour> Colours;
    std::optional<int> ColourCount;                  // written in place of the number of colours
    std::map<std::pair<int, int>, ChartCell> Cells;  // (x, y) from 1; the others 0, 0, 0
    std::vector<ChartRow> Rows;
    std::string Tail;  // bytes after the grid

    bool RowForm() const { return Version == 300; }
};

// The file up to the stitch grid.
inline std::string ChartHead(const ChartFile& c) {
    using namespace bytes;
    std::string s(4, '\0');
    s += Padded(c.Identification, 21);
    PutLe32(s, c.Version);
    s += Padded(c.Notes, 512, ' ');
    if (c.Version == 200) s += std::string(150, '\0');
    if (c.RowForm()) s += std::string(100, '\0') + Padded(c.Copyright, 50);
    PutSingle(s, c.FabricCount);
    PutLe16(s, c.Width);
    PutLe16(s, c.Height);
    s += std::string(4, '\0');
    PutLe32(s, c.LineCount.value_or(static_cast<int32_t>(c.Lines.size())));
    for (const ChartLine& l : c.Lines) {
        for (float v : {l.X1, l.X2, l.Y1, l.Y2}) PutSingle(s, v);
        PutLe16(s, l.Colour);
    }
    PutLe32(s, c.ObjectCount.value_or(static_cast<int32_t>(c.Objects.size())));
    for (const ChartObject& o : c.Objects) {
        PutSingle(s, o.X);
        PutSingle(s, o.Y);
        PutLe16(s, o.Colour);
        PutLe16(s, o.Kind);
    }
    s += std::string(4, '\0');
    const int count = c.ColourCount.value_or(static_cast<int>(c.Colours.size()));
    PutLe16(s, count);
    const size_t slots = c.RowForm() ? c.Colours.size() + 1 : 100;
    PutLe32(s, c.FabricRgb);
    s += std::string(337, '\0');
    for (size_t k = 1; k < slots; ++k) {
        if (k > c.Colours.size()) {
            s += std::string(341, '\0');
            continue;
        }
        const ChartColour& t = c.Colours[k - 1];
        PutLe32(s, t.Rgb);
        PutLe16(s, t.Symbol);
        s += std::string(4, '\0');
        PutLe32(s, t.Strands);
        s += Padded(t.Code, 20);
        s += Padded(t.Description, 50);
        s += std::string(257, '\0');
    }
    return s;
}

inline std::string ChartGrid(const ChartFile& c) {
    std::string s;
    if (c.RowForm()) {
        for (const ChartRow& r : c.Rows) {
            bytes::PutLe16(s, r.Row);
            bytes::PutLe16(s, r.Plane);
            s += bytes::Padded(r.Values, static_cast<size_t>(c.Width));
            s += '\0';
        }
        return s;
    }
    s = std::string(4, '\0');
    for (int x = 1; x <= c.Width; ++x) {
        for (int y = 1; y <= 1000; ++y) {
            const auto it = c.Cells.find({x, y});
            const ChartCell cell = it == c.Cells.end() ? ChartCell{} : it->second;
            for (int v : {cell.First, cell.Second, cell.Kind}) bytes::PutByte(s, v);
        }
    }
    return s;
}

inline std::string ChartBytes(const ChartFile& c) { return ChartHead(c) + ChartGrid(c) + c.Tail; }

// A chart with every kind of content: two colours, a line, a knot, a bead, a
// partial-stitch block (in the top-left quarter of cell (3, 2)) and whole and split
// cells in the form of its version.
inline ChartFile SampleChart(int32_t version) {
    ChartFile c;
    c.Version = version;
    c.Notes = "A small chart";
    c.Copyright = "(c) the tests";
    c.Lines = {{0, 3, 0, 2, 2}};
    c.Objects = {{1, 1, 2, 0}, {2.5f, 0.5f, 1, 1}, {2, 1, 2, 2}};
    c.Colours = {{0x0000FF, 65, 2, ThreadCode("DMC", "321"), "Red"},
                 {0x00FF00, 66, 1, ThreadCode("ANC", "228"), "Green"}};
    if (c.RowForm()) {
        c.Rows = {{0, 1, std::string("\x01\x02\x01", 3)},
                  {1, 1, std::string("\x02\x01\x00", 3)},
                  {1, 2, std::string("\x00\x02\x00", 3)},
                  {1, 3, std::string("\x00\x02\x00", 3)}};
    } else {
        c.Cells = {{{1, 1}, {1, 0, 0}}, {{2, 1}, {2, 0, 0}}, {{3, 1}, {1, 2, 1}},
                   {{1, 2}, {2, 0, 0}}, {{2, 2}, {0, 1, 2}}, {{3, 2}, {0, 0, 3}}};
    }
    return c;
}

// ---- Motifs ----------------------------------------------------------------

struct MotifCell {
    double Column, Row;  // from 0
    double First, Second, Type;
};

struct MotifKnot {
    double X, Y;  // cells
    double Colour;
    std::string Flag;  // "#TRUE#" for a bead
};

struct MotifLine {
    double X1, Y1, X2, Y2;  // cells
    double Colour;
};

struct MotifColour {
    std::string Description;
    std::string Code;  // brand code, a blank, number
    double Rgb;
    std::string Unused = "0";
};

struct MotifFile {
    int Version = 2;
    std::string Identification;  // in place of the version's own, when set
    double Width = 4, Height = 3;
    std::vector<MotifCell> Cells;
    std::optional<double> CellCount;  // written in place of the number of cell records
    std::vector<MotifKnot> Knots;
    std::vector<MotifLine> Lines;
    std::optional<double> LineCount;
    std::vector<MotifColour> Colours;
    std::optional<double> ColourCount;
};

inline std::string MotifNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

inline std::string MotifBytes(const MotifFile& f) {
    std::string s;
    const auto line = [&s](const std::string& text) { s += text + "\r\n"; };
    const auto number = [&line](double v) { line(MotifNumber(v)); };
    const auto quoted = [&line](const std::string& text) { line("\"" + text + "\""); };
    if (!f.Identification.empty())
        line(f.Identification);
    else
        quoted(f.Version == 1 ? "Studio Motif V1" : "Stitch Motif V2");
    number(f.Width);
    number(f.Height);
    number(f.CellCount.value_or(static_cast<double>(f.Cells.size())));
    for (const MotifCell& c : f.Cells)
        for (double v : {c.Column, c.Row, c.First, c.Second, c.Type}) number(v);
    number(static_cast<double>(f.Knots.size()));
    for (const MotifKnot& k : f.Knots) {
        for (double v : {k.X, k.Y, k.Colour}) number(v);
        line(k.Flag);
    }
    number(f.LineCount.value_or(static_cast<double>(f.Lines.size())));
    for (const MotifLine& l : f.Lines)
        for (double v : {l.X1, l.Y1, l.X2, l.Y2, l.Colour}) number(v);
    number(f.ColourCount.value_or(static_cast<double>(f.Colours.size())));
    for (const MotifColour& c : f.Colours) {
        quoted(c.Description);
        quoted(c.Code);
        number(c.Rgb);
        line(c.Unused);
    }
    return s;
}

// A motif with every kind of record: whole and split cells, a knot, a bead, a line
// and two colours.
inline MotifFile SampleMotif(int version) {
    MotifFile f;
    f.Version = version;
    f.Cells = {{0, 0, 1, 0, 0}, {1, 0, 1, 2, 1}, {2, 1, 0, 2, 2}, {3, 2, 2, 0, 0}};
    f.Knots = {{1.5, 1, 2, "#FALSE#"}, {2, 2.5, 1, "#TRUE#"}};
    f.Lines = {{0, 0, 4, 3, 1}};
    f.Colours = {{"Red", "DMC 321", 0x0000FF}, {"Green", "ANC 228", 0x00FF00}};
    return f;
}

}  // namespace xstitchwriter
