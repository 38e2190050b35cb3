// Melvanor samples: a chart with runs, lines, a knot and notes, a raw chart and an
// old chart; a motif of 12-bit codes; an alphabet of 8-bit codes; a library of
// three motifs. Every byte of a chart before its notes, of a motif or of an alphabet
// is needed; a library needs its item list.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "MelvanorWriter.h"

namespace {

using namespace melvanorwriter;

// Row-order cells as 16-bit codes, equal neighbours packed into runs.
CellStream RunsInRows(const std::vector<int>& cells) {
    std::vector<int> codes;
    for (size_t i = 0; i < cells.size();) {
        size_t n = 1;
        while (i + n < cells.size() && cells[i + n] == cells[i]) ++n;
        if (n > 1) codes.push_back(0x8000 | static_cast<int>(n));
        codes.push_back(cells[i]);
        i += n;
    }
    return Codes16(1, codes);
}

// A framed heart on w by h cells: colour 1 frame, colour 2 heart, half stitches of
// colour 3 in the corners.
std::vector<int> HeartCells(int w, int h) {
    std::vector<int> cells;
    for (int y = 1; y <= h; ++y) {
        for (int x = 1; x <= w; ++x) {
            const double u = (x - 0.5) / w * 2.6 - 1.3, v = 1.35 - (y - 0.5) / h * 2.6;
            const double t = u * u + v * v - 1;
            int code = 0;
            if (x == 1 || y == 1 || x == w || y == h)
                code = 0x0001;
            else if (t * t * t - u * u * v * v * v <= 0)
                code = 0x0002;
            else if ((x == 2 || x == w - 1) && (y == 2 || y == h - 1))
                code = (x == y || x + y == w + 1 ? 0x0503 : 0x0603);
            cells.push_back(code);
        }
    }
    return cells;
}

Chart SampleChart() {
    Chart c;
    c.WidthCm = 10;
    c.HeightCm = 8;
    c.PerCm = 2;  // 20 x 16 cells
    c.Fabric = 11;
    c.Colours = {{798, 0x2100, 1}, {666, 0x2200, 2}, {307, 0x1100, 3}};
    c.Author = "marie dupont";
    c.Cells = RunsInRows(HeartCells(20, 16));
    c.Lines.Full(3, 3, 4, 0, 1).OnSame(0, 4).On(-4, 0, 3).OnSame(0, -4).Full(10, 15, 0, 0, 2);
    c.Notes = "Titre: Coeur\r\nToile: Lin\r\nA stitched heart.";
    return c;
}

Motif SampleMotif(int colour, int w, int h) {
    Motif m;
    m.Width = w;
    m.Height = h;
    m.Colours = {colour, 2};
    m.Text = "(c) Melvanor";
    std::vector<int> codes;
    for (int y = 1; y <= h; ++y) {
        codes.push_back(0x800 | w);  // a run of one row
        codes.push_back(y % 2 ? 0x001 : 0x002);
    }
    m.Cells = Codes12(0, codes);
    m.Lines.Full(1, 1, w, h, 1);
    return m;
}

}  // namespace

KQV_FORMAT_SAMPLES("CRX", [] {
    Chart raw;
    raw.Colours = {{310}, {2}};
    raw.Cells = RawCells({0x0001, 0x0102, 0x0000, 0x0501, 0x0001, 0x0A02});
    Chart old;
    old.Version = "1.08";
    FormatSample oldSample = WholeSample("old.crx", CrxFile(old));
    oldSample.NeededLength = 36;  // version and magic: nothing more is read
    // A chart that ends where its notes would begin still reads.
    FormatSample heart = WholeSample("heart.crx", CrxFile(SampleChart()));
    heart.NeededLength -= SampleChart().Notes.size();
    return std::vector<FormatSample>{heart, WholeSample("raw.crx", CrxFile(raw)), oldSample};
});

KQV_FORMAT_SAMPLES("MCX", [] {
    return std::vector<FormatSample>{WholeSample("stripes.mcx", McxFile(SampleMotif(699, 12, 8)))};
});

KQV_FORMAT_SAMPLES("ACX", [] {
    Alphabet a;
    a.W = 1;
    a.LetterHeight = 1;  // 16 x 12 cells
    a.Fabric = 1;
    a.Colours = {310};
    std::vector<int> codes;
    for (int row = 0; row < 12; ++row) {
        codes.push_back(0x80 | 2);
        codes.push_back(0x01);  // type 0, colour 1
        codes.push_back(0x80 | 12);
        codes.push_back(0x00);
        codes.push_back(0x80 | 2);
        codes.push_back(0x01);
    }
    a.Cells = Codes8(1, codes);
    a.Lines.Full(1, 1, 16, 12, 1);
    return std::vector<FormatSample>{WholeSample("letters.acx", AcxFile(a))};
});

KQV_FORMAT_SAMPLES("MLX", [] {
    const std::string lib = MlxFile("Borders", {{"Leaf", McxFile(SampleMotif(699, 10, 6))},
                                                {"Rose", McxFile(SampleMotif(666, 8, 8))},
                                                {"Sea", McxFile(SampleMotif(798, 14, 5))}});
    FormatSample s = WholeSample("borders.mlx", lib);
    s.NeededLength = 128 + 3 * 32;
    return std::vector<FormatSample>{s};
});
