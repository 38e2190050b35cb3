// Kreuz samples: a diamond on a framed ground in versions 2.0 and 2.1 (with notes),
// the same in version 2.2 with lines and knots, a version 2.2 chart whose colour
// chunk is not a zlib stream (it reads without colours), and the diamond in version
// 2.2 on 156 x 132 cells, whose data needs more than the least inflation buffer.
// Every byte up to the end of the cell stream, or of the "data" chunk, is needed;
// notes and the chunks after "data" may be cut off.
#include <optional>
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "KreuzWriter.h"

namespace {

using namespace kreuzwriter;

constexpr int SampleWidth = 26, SampleHeight = 22;

using bytes::RgbColour;
const std::vector<int64_t> SampleColours = {RgbColour(196, 28, 48), RgbColour(40, 120, 60),
                                            RgbColour(250, 200, 40), RgbColour(30, 30, 90)};

// 0 nothing, 1 the diamond, 2 its rim, 3 the frame, 4 the frame's corners.
int SampleShape(int x, int y) {
    if (x < 0 || y < 0 || x >= SampleWidth || y >= SampleHeight) return 0;
    const bool edgeX = x == 0 || x == SampleWidth - 1, edgeY = y == 0 || y == SampleHeight - 1;
    if (edgeX && edgeY) return 4;
    if (edgeX || edgeY) return 3;
    const int d = (x > 12 ? x - 12 : 12 - x) + (y > 10 ? y - 10 : 10 - y);
    if (d <= 6) return 1;
    if (d == 7) return 2;
    return 0;
}

std::optional<CellRecord> ClassicCell(int x, int y) {
    switch (SampleShape(x, y)) {
        case 1: return Full(0);
        case 2: {  // half stitches with the rim drawn as a diagonal line
            CellRecord r = Quarters(2, true, false, false, true);
            r.Flags |= 0x100;
            r.Down = 3;
            return r;
        }
        case 3: return Full(1);
        case 4: {  // pair code 62: all four quarters in one colour, and the top edge
            CellRecord r = Full(3);
            r.Flags = 0x3E | 0x40;
            r.Top = 2;
            return r;
        }
        default: return std::nullopt;
    }
}

ClassicChart SampleClassic(int minor) {
    ClassicChart c;
    c.Minor = minor;
    c.Width = SampleWidth;
    c.Height = SampleHeight;
    c.StrandsA = 1;
    c.Colours = SampleColours;
    c.Stream = ClassicStream(SampleWidth, SampleHeight, ClassicCell);
    c.Notes = "Diamond on a framed ground.";
    return c;
}

FormatSample ClassicSample(const std::string& name, int minor) {
    ClassicChart c = SampleClassic(minor);
    FormatSample s = WholeSample(name, KrzClassicFile(c));
    c.Notes.reset();
    s.NeededLength = KrzClassicFile(c).size();
    return s;
}

Cell22 ChunkCell(int shape) {
    switch (shape) {
        case 1: return {{1, 1, 1, 1}};
        case 2: return {{3, 0, 0, 3}, 0, 0, 4, 0};
        case 3: return {{2, 2, 2, 2}};
        case 4: return {{4, 4, 4, 4}, 3, 0, 0, 0};
        default: return {};
    }
}

// The diamond, each of its cells scale x scale cells of the chart.
ChunkChart SampleChunks(int scale = 1) {
    ChunkChart c;
    c.Colours = SampleColours;
    c.Width = SampleWidth * scale;
    c.Height = SampleHeight * scale;
    c.StrandsA = 1;
    for (int64_t y = 0; y <= c.Height; ++y)
        for (int64_t x = 0; x <= c.Width; ++x)
            c.Cells.push_back(ChunkCell(SampleShape(static_cast<int>(x / scale), static_cast<int>(y / scale))));
    c.Lines = std::vector<Line22>{{20, 20, 84, 20, 4}, {20, 20, 20, 68, 4}};
    c.Points = std::vector<Point22>{{50, 42, 3}, {54, 42, 3}};
    c.Notes = "Diamond, chunked.";
    return c;
}

FormatSample ChunkSample(const std::string& name, ChunkChart c, const std::string& colS) {
    const std::string data = Compressed(InflatedData(c));
    FormatSample s = WholeSample(name, KrzChunkFile(colS, data, c));
    c.WithDesignInfo = false;
    c.Notes.reset();
    s.NeededLength = KrzChunkFile(colS, data, c).size();
    return s;
}

}  // namespace

KQV_FORMAT_SAMPLES("KRZ", [] {
    const ChunkChart chunks = SampleChunks();
    std::string notZlib = Compressed(InflatedColours(SampleColours));
    notZlib[0] = 0x1F;  // no zlib header: the colour chunk does not inflate
    return std::vector<FormatSample>{ClassicSample("diamond20.krz", 0), ClassicSample("diamond21.krz", 1),
                                     ChunkSample("diamond22.krz", chunks,
                                                 Compressed(InflatedColours(SampleColours))),
                                     ChunkSample("no-colours.krz", chunks, notZlib),
                                     ChunkSample("diamond22-large.krz", SampleChunks(6),
                                                 Compressed(InflatedColours(SampleColours)))};
});
