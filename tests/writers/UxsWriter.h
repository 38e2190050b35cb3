/*
 * Turns a pattern model into one byte string whose field order and record set depend on the
 * version number given to the constructor. The header and all counts come first, then the texts,
 * the palette, and one of three bodies: stitch points, quilt points, or a run-coded grid followed
 * by the chart's objects. Nothing is padded or aligned, so a field added, dropped or moved shifts
 * everything after it. The sample chart is built separately in the global model, and a caller
 * fills that before passing it to the writer.
 */
#pragma once
// A test tool: writes a pattern model as a UXS file, in the layout of a chosen
// version, so that tests can make chart, design and path fixtures. Counts are
// written as the model gives them and records as far as the lists hold them, so
// a count larger than its list makes a file whose count overstates its records.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ByteWriter.h"
#include "model/PatternModel.h"
#include "viewer/shell/ShellState.h"

namespace uxs_test {

// These wrappers fix the width of each field by their parameter types, so a wider argument is
// narrowed before the shared byte functions see it.
inline void PutByte(std::string& out, uint8_t v) { bytes::PutByte(out, v); }
inline void PutInteger(std::string& out, int16_t v) { bytes::PutLe16(out, v); }
inline void PutLong(std::string& out, int32_t v) { bytes::PutLe32(out, v); }
inline void PutSingle(std::string& out, float v) { bytes::PutSingle(out, v); }
inline void PutLongText(std::string& out, const std::string& s) { bytes::PutLongText(out, s); }
inline void PutWordText(std::string& out, const std::string& s) { bytes::PutWordText(out, s); }

// The file's first 18 bytes: the magic and the version word.
inline std::string UxsHeader(int32_t version, const std::string& magic = "Korvalenta UXS") {
    // The default magic has 14 characters, which with the 4-byte number makes the 18 bytes; a
    // magic of another length moves the version. 10700 is 0x29CC and is stored as CC 29 00 00.
    std::string out = magic;
    PutLong(out, version);
    return out;
}

// One writer serves one version and keeps no output between calls, so the same object can write
// several models.
class UxsWriter {
public:
    explicit UxsWriter(int32_t version = 10700) : Version(version), Text(VersionText(version)) {}

    // Builds the file in reading order. Each list is written up to its count or its upper bound,
    // whichever is lower, while the count itself has already gone out unchanged.
    std::string Bytes(const PatternModel& m) const {
        std::string out = UxsHeader(Version);
        PutInteger(out, m.OriginFamily);
        PutInteger(out, m.OriginVariant);
        PutInteger(out, m.PatternKind);
        PutLongText(out, m.UxsHeaderText);
        // This zero and the empty text after it don't come from the model; they hold their places
        // so that the later fields keep theirs.
        PutInteger(out, 0);
        PutLongText(out, "");
        // These three version fields are copied from the model, not from the writer. The sample
        // chart written as 10000 therefore still says 10700 and 1.07.00 here, while the layout
        // follows the number in the header.
        PutSingle(out, m.FileFormatVersion);
        PutLong(out, m.ProgramVersion);
        PutLongText(out, m.VersionText);
        PutInteger(out, m.PatternWidth);
        PutInteger(out, m.PatternHeight);
        PutInteger(out, m.FabricCountX);
        PutInteger(out, m.FabricCountY);
        PutInteger(out, m.ColourCount);
        // The kind of body: -1 stitch points, -2 quilt points, 0 a chart. Embroidery wins if both
        // flags are set.
        if (From("1.02.00")) PutInteger(out, m.IsEmbroidery ? -1 : m.IsQuilting ? -2 : 0);
        // Before 1.02.00 there is no word to tell the kinds apart, so an embroidery or quilting
        // model is written as a chart too. The later branches must test this same value, or counts
        // and records would belong to different bodies.
        bool chart = !(From("1.02.00") && (m.IsEmbroidery || m.IsQuilting));
        if (!chart && m.IsEmbroidery) {
            PutLong(out, m.StitchPointCount);
            if (From("1.05.00")) PutLong(out, m.StitchJumpCount);
        } else if (!chart) {
            PutLong(out, m.QuiltPointCount);
            PutLong(out, m.QuiltJumpCount);
        } else {
            // Object counts stand here, far ahead of their records, in the order in which
            // PutChartObjects writes those records. The bead count is present in every version,
            // though bead records start at 1.01.00.
            PutLong(out, m.BackstitchCount);
            PutLong(out, m.KnotCount);
            PutLong(out, m.BeadCount);
            PutInteger(out, m.ShapeCount);
            PutInteger(out, m.BoxCount);
        }
        for (const std::string* t : {&m.Author, &m.CopyrightText, &m.Title, &m.FabricColourName, &m.FabricName,
                                     &m.Notes, &m.Keywords, &m.Company, &m.WebAddress, &m.ExtraText})
            PutLongText(out, *t);
        // The tally has no count of its own in the model, so its upper bound is used, and passed
        // on to PutChartObjects to keep the number and the records in step.
        int64_t named = m.StitchNameTally.UBound();
        if (chart) PutLong(out, static_cast<int32_t>(named));
        // The palette starts at entry 0, so a count of 4 gives five records when the list reaches
        // that far.
        for (int i = 0; i <= m.ColourCount && i <= m.Palette.UBound(); ++i) PutColour(out, m.Palette[i]);
        if (!chart && m.IsEmbroidery) {
            // Points are counted from 1, unlike the palette. A stitch point takes 6 bytes, with
            // 16-bit coordinates.
            for (int64_t i = 1; i <= m.StitchPointCount && i <= m.StitchPoints.UBound(); ++i) {
                const StitchPoint& p = m.StitchPoints[i];
                PutInteger(out, p.X);
                PutInteger(out, p.Y);
                PutByte(out, p.Colour);
                PutByte(out, p.Kind);
            }
        } else if (!chart) {
            // A quilt point takes 9 bytes, as its coordinates are 32-bit and a single byte follows
            // them.
            for (int64_t i = 1; i <= m.QuiltPointCount && i <= m.QuiltPoints.UBound(); ++i) {
                const QuiltPoint& p = m.QuiltPoints[i];
                PutLong(out, p.X);
                PutLong(out, p.Y);
                PutByte(out, p.Jump);
            }
        } else {
            PutGrid(out, m);
            PutChartObjects(out, m, named);
        }
        return out;
    }

    void WriteFile(const std::string& path, const PatternModel& m) const {
        // Binary mode keeps a byte of value 10 from being expanded to a line end on Windows; an
        // existing file is replaced.
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        std::string b = Bytes(m);
        f.write(b.data(), static_cast<std::streamsize>(b.size()));
    }

private:
    // Needs a five-digit number: 10700 splits into 1, 07 and 00 and gives "1.07.00".
    static std::string VersionText(int32_t v) {
        std::string t = std::to_string(v);
        return t.substr(0, 1) + "." + t.substr(1, 2) + "." + t.substr(t.size() - 2);
    }
    // A plain text comparison, which orders versions correctly because each part has a fixed width
    // with leading zeros: "1.04.00" sorts before "1.07.00".
    bool From(const char* version) const { return Text >= version; }

    // Paired fields are written first thread, then blend partner, and both are written even when
    // there is no partner. Two places depend on the version: the second chart brand and the blend
    // bytes exist from 1.04.00 on.
    void PutColour(std::string& out, const ColourEntry& e) const {
        PutByte(out, e.SourceFlag);
        PutWordText(out, e.BrandCode[1]);
        PutWordText(out, e.BrandCode[2]);
        PutWordText(out, e.Maker[1]);
        PutWordText(out, e.Maker[2]);
        PutByte(out, e.ChartBrand[1]);
        if (From("1.04.00")) PutByte(out, e.ChartBrand[2]);
        PutByte(out, e.ThreadKind);
        PutByte(out, e.MakerNumber);
        PutWordText(out, e.LineName[1]);
        PutWordText(out, e.LineName[2]);
        PutLong(out, e.Rgb[1]);
        PutLong(out, e.Rgb[2]);
        PutWordText(out, e.Number[1]);
        PutWordText(out, e.Number[2]);
        PutWordText(out, e.Description[1]);
        PutWordText(out, e.Description[2]);
        if (From("1.04.00")) {
            PutByte(out, e.BlendBytes[1]);
            PutByte(out, e.BlendBytes[2]);
        }
        for (int k = 1; k <= 7; ++k) PutByte(out, e.Strands[k]);
        PutInteger(out, e.Symbol);
        PutInteger(out, e.AltSymbol);
        PutWordText(out, e.SymbolFont);
        PutByte(out, e.LineStyle);
        PutByte(out, e.LineStyle2);
        PutByte(out, e.Usage);
        for (int k = 1; k <= 6; ++k) PutLong(out, e.DisplayColours[k]);
    }

    // Makes cells comparable and usable as map keys. It must cover every field that PutCell
    // writes, or cells that differ would be merged into one run.
    static std::tuple<int, int, int, int, int> Key(const GridCell& c) {
        return {c.Quarter[0], c.Quarter[1], c.Quarter[2], c.Quarter[3], c.QuarterFlags};
    }
    static void PutCell(std::string& out, const GridCell& c) {
        for (int q = 0; q <= 3; ++q) PutByte(out, c.Quarter[q]);
        PutByte(out, c.QuarterFlags);
    }

    // Cells (1, 1) to (width, height) in row order, as runs of equal cells; cells
    // outside the model's grid are written empty.
    void PutGrid(std::string& out, const PatternModel& m) const {
        std::vector<GridCell> cells;
        for (int y = 1; y <= m.PatternHeight; ++y)
            for (int x = 1; x <= m.PatternWidth; ++x)
                cells.push_back(x <= m.Grid.UBoundX() && y <= m.Grid.UBoundY() ? m.Grid.Get(x, y) : GridCell{});
        std::vector<std::pair<int, GridCell>> runs;
        for (const GridCell& c : cells) {
            // A run stops at 32767 because its length is stored as a signed 16-bit number; a
            // longer stretch continues in a new run. The end of a row doesn't stop a run: the
            // sample chart ends with 15 empty cells, seven from row 5 and eight from row 6.
            if (!runs.empty() && Key(runs.back().second) == Key(c) && runs.back().first < 32767)
                ++runs.back().first;
            else
                runs.push_back({1, c});
        }
        // Older layouts repeat the whole cell in each run, 7 bytes a run, and have no dictionary.
        if (!From("1.07.00")) {
            for (auto& [n, c] : runs) {
                PutInteger(out, static_cast<int16_t>(n));
                PutCell(out, c);
            }
            return;
        }
        // From 1.07.00 each distinct cell is stored once and a run takes 4 bytes: its length and a
        // cell number.
        std::map<std::tuple<int, int, int, int, int>, int> index;
        std::vector<GridCell> dictionary;
        const auto empty = Key(GridCell{});
        for (auto& [n, c] : runs)
            if (Key(c) != empty && !index.count(Key(c))) {
                // Numbers are given in order of first appearance and start at 1, since the size is
                // taken after the cell is added. The sample chart's full cells of colours 1, 2 and
                // 3 get 1, 2 and 3, and its half stitch gets 4.
                dictionary.push_back(c);
                index[Key(c)] = static_cast<int>(dictionary.size());
            }
        PutInteger(out, static_cast<int16_t>(dictionary.size()));
        for (const GridCell& c : dictionary) PutCell(out, c);
        for (auto& [n, c] : runs) {
            PutInteger(out, static_cast<int16_t>(n));
            // 0 stands for the empty cell, which is deliberately kept out of the dictionary.
            PutInteger(out, static_cast<int16_t>(Key(c) == empty ? 0 : index[Key(c)]));
        }
    }

    // Knots and beads share this 6-byte record; a mark type needs only these four members.
    template <class Mark>
    static void PutMarks(std::string& out, const BoundedList<Mark>& list, int64_t count) {
        for (int64_t i = 1; i <= count && i <= list.UBound(); ++i) {
            PutInteger(out, list[i].X);
            PutInteger(out, list[i].Y);
            PutByte(out, list[i].Colour);
            PutByte(out, list[i].Kind);
        }
    }

    void PutChartObjects(std::string& out, const PatternModel& m, int64_t named) const {
        for (int64_t i = 1; i <= m.BackstitchCount && i <= m.Backstitches.UBound(); ++i) {
            const BackstitchLine& b = m.Backstitches[i];
            // Both x values come before both y values, here and in the shapes and boxes below.
            for (int16_t v : {b.X1, b.X2, b.Y1, b.Y2}) PutInteger(out, v);
            PutByte(out, b.Colour);
            PutByte(out, b.Style);
        }
        PutMarks(out, m.Knots, m.KnotCount);
        if (From("1.01.00")) PutMarks(out, m.Beads, m.BeadCount);
        for (int64_t i = 1; i <= m.ShapeCount && i <= m.Shapes.UBound(); ++i) {
            const ShapeArea& s = m.Shapes[i];
            for (int16_t v : {s.X1, s.X2, s.Y1, s.Y2}) PutInteger(out, v);
            PutByte(out, s.FileByte);
            PutByte(out, s.Shape);
        }
        for (int64_t i = 1; i <= m.BoxCount && i <= m.ColourBoxes.UBound(); ++i) {
            const ColourBox& b = m.ColourBoxes[i];
            PutWordText(out, b.Text);
            PutInteger(out, b.FileValue);
            PutLong(out, b.Rgb);
            for (int16_t v : {b.X1, b.X2, b.Y1, b.Y2}) PutInteger(out, v);
            PutWordText(out, b.Text2);
            PutLong(out, b.DisplayColour);
        }
        // From 1.03.00 entry 0 is written as well, so a bound of 2 gives three records, and two
        // before that. A bound of 0 writes nothing, not even entry 0.
        if (named != 0)
            for (int64_t i = From("1.03.00") ? 0 : 1; i <= named; ++i) {
                PutInteger(out, m.StitchNameTally[i].Count);
                PutWordText(out, m.StitchNameTally[i].Name);
            }
    }

    int32_t Version;
    // Version as dotted text, set once in the constructor and used for all layout decisions.
    std::string Text;
};

// Fills the global pattern model with a small chart (8 by 6 cells, family 99)
// holding every kind of content: full, half and quarter stitches with small
// stitch flags, a blended colour, backstitches of several styles, knots, beads,
// a rectangle and an ellipse, a coloured box and a named-item tally.
inline void FillSampleChart() {
    // Clears what an earlier test left, so that counts and lists start out together.
    ResetPatternModel(Pattern);
    PatternModel& m = Pattern;
    m.OriginFamily = FamilyKorvalenta;
    m.OriginVariant = 1;
    m.PatternKind = 1;
    m.UxsHeaderText = "sample chart";
    m.FileFormatVersion = 1.07f;
    m.ProgramVersion = 10700;
    m.VersionText = "1.07.00";
    m.PatternWidth = 8;
    m.PatternHeight = 6;
    m.FabricCountX = 14;
    m.FabricCountY = 14;
    m.Title = "Sampler";
    m.Author = "Test";
    m.Notes = "Every kind of content.";
    m.ColourCount = 4;
    const struct {
        const char* number;
        const char* description;
        // Red is in the low byte: 0x2A21C7 is red 0xC7, green 0x21 and blue 0x2A.
        int32_t rgb;
    } threads[] = {{"321", "Red", 0x2A21C7},
                   {"700", "Bright Green", 0x3F8A07},
                   {"797", "Royal Blue", 0x9E4713},
                   {"310", "Black", 0x000000}};
    // Palette entries run from 1 and the table from 0, hence the i - 1.
    for (int i = 1; i <= 4; ++i) {
        ColourEntry& e = m.Palette[i];
        e.BrandCode[1] = "DMC";
        e.Maker[1] = "DMC";
        e.LineName[1] = "DMC Stranded Cotton";
        e.ThreadKind = 1;
        e.MakerNumber = 1;
        e.Number[1] = threads[i - 1].number;
        e.Description[1] = threads[i - 1].description;
        e.Rgb[1] = threads[i - 1].rgb;
        // No blend partner; colour 2 replaces this below.
        e.Rgb[2] = -1;
        for (int k = 1; k <= 7; ++k) e.Strands[k] = k <= 5 ? 2 : 1;
        // Symbols 33 to 36, the characters after the blank.
        e.Symbol = static_cast<int16_t>(32 + i);
        e.SymbolFont = "Arial";
        e.Usage = UsageCells | UsageLines;
    }
    // Colour 2 blended with a white partner.
    m.Palette[2].BrandCode[2] = "DMC";
    m.Palette[2].Number[2] = "White";
    m.Palette[2].Rgb[2] = 0xFFFFFF;
    // Usage follows the objects below: the knots are in colour 3 and the beads in colour 4.
    m.Palette[3].Usage |= UsageKnots;
    m.Palette[4].Usage |= UsageBeads;

    // The grid must have its size before cells are set, and PutGrid writes cells beyond these
    // bounds as empty.
    m.Grid.Redim(m.PatternWidth, m.PatternHeight);
    auto full = [&](int x, int y, uint8_t c) {
        for (int q = 0; q <= 3; ++q) m.Grid(x, y).Quarter[q] = c;
    };
    for (int x = 1; x <= 8; ++x) full(x, 1, 1);  // a full row
    for (int y = 2; y <= 5; ++y) full(1, y, 2);  // a column of blended stitches
    full(2, 2, 3);
    m.Grid(3, 3).Quarter[0] = 1;  // half stitch: top-left and bottom-right
    m.Grid(3, 3).Quarter[3] = 1;
    m.Grid(4, 3).Quarter[1] = 3;  // quarter stitch
    m.Grid(5, 4).Quarter[0] = 1;  // three-quarter stitch
    m.Grid(5, 4).Quarter[1] = 1;
    m.Grid(5, 4).Quarter[2] = 1;
    m.Grid(6, 4).Quarter[0] = 2;  // two petite stitches of different colours
    m.Grid(6, 4).Quarter[3] = 3;
    // Bits 0 and 3, matching the two quarters just set.
    m.Grid(6, 4).QuarterFlags = 0x9;

    const BackstitchLine lines[] = {{2, 16, 2, 2, 4, 0},
                                    {2, 2, 4, 12, 4, 1},
                                    {6, 12, 6, 10, 1, 3},
                                    {10, 16, 8, 12, 3, 6}};
    // The count goes with the list, because Bytes writes no record beyond it.
    for (const BackstitchLine& b : lines) m.Backstitches.Append(m.BackstitchCount, b);
    const KnotMark knots[] = {{7, 7, 3, 0}, {9, 9, 3, 2}, {11, 7, 3, 4}};
    for (const KnotMark& k : knots) m.Knots.Append(m.KnotCount, k);
    const BeadMark beads[] = {{13, 9, 4, 0}, {15, 11, 4, 1}};
    for (const BeadMark& b : beads) m.Beads.Append(m.BeadCount, b);
    const ShapeArea shapes[] = {{2, 6, 8, 12, 0, 1}, {8, 14, 2, 6, 0, 2}};
    for (const ShapeArea& s : shapes) m.Shapes.Append(m.ShapeCount, s);
    ColourBox box;
    box.Text = "Box";
    box.Rgb = 0x00C0FF;
    // Object coordinates reach 16 across and 12 down, twice the number of cells each way.
    box.X1 = 10;
    box.X2 = 16;
    box.Y1 = 8;
    box.Y2 = 12;
    box.Text2 = "Note";
    m.ColourBoxes.Append(m.BoxCount, box);
    m.StitchNameTally.Redim(2);
    // These counts match the three knots and two beads added above; entry 0 stays as Redim leaves
    // it.
    m.StitchNameTally[1] = {3, "French knot"};
    m.StitchNameTally[2] = {2, "Bead"};
}

}  // namespace uxs_test
