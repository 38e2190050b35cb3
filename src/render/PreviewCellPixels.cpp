// The cell pass for charts whose cells are smaller than a pixel. Cell by cell,
// almost every cell of such a chart rounds to a box of no pixels and draws
// nothing, and the few that reach a pixel overwrite one another in ring order.
// When every cell is empty or one full colour, each cell is exactly the pixel box
// between its rounded edges, so the same picture comes from working out, for
// every pixel, the last cell of the ring order whose box holds it, and writing
// the pixels in runs of one colour.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/PatternModel.h"
#include "render/Preview.h"

namespace {

// The pixels a column (or row) of cells covers, from its rounded edges.
struct Span {
    int32_t First = 0, End = 0;  // pixels First to End - 1
};

// A pixel column (or row) and the range of cell columns (rows) whose boxes hold it.
struct PixelCover {
    int32_t Pixel = 0;
    Integer FirstCell = 0, LastCell = 0;
};

// Position of cell (c, r) in the ring order of a w x h chart (0 first).
int64_t RingOrder(int64_t c, int64_t r, int64_t w, int64_t h) {
    const int64_t k = std::min({c - 1, r - 1, w - c, h - r});
    const int64_t left = 1 + k, right = w - k, top = 1 + k, bottom = h - k;
    const int64_t rw = right - left + 1, rh = bottom - top + 1;
    const int64_t before = w * h - rw * rh;
    if (r == top) return before + (c - left);
    if (c == right) return before + rw + (r - top - 1);
    if (r == bottom) return before + rw + (rh - 1) + (right - 1 - c);
    return before + rw + (rh - 1) + (rw - 1) + (bottom - 1 - r);
}

// For each pixel from 0 to limit - 1 that a cell box holds, the range of cells
// holding it. The spans (cells 1 to n) never run backwards, so the cells holding
// one pixel are always neighbours.
std::vector<PixelCover> CoverPixels(const std::vector<Span>& spans, int32_t limit) {
    std::vector<PixelCover> out;
    const Integer n = static_cast<Integer>(spans.size() - 1);
    for (int c = 1; c <= n; ++c) {
        const Span s = spans[static_cast<size_t>(c)];
        for (int32_t p = std::max(s.First, 0); p < std::min(s.End, limit); ++p) {
            if (!out.empty() && out.back().Pixel == p) {
                out.back().LastCell = c;
                continue;
            }
            out.push_back({p, static_cast<Integer>(c), static_cast<Integer>(c)});
        }
    }
    return out;
}

// Pixel spans of the cells along one axis: cell i runs from edge(i) to edge(i) + size.
template <class Edge, class Round>
bool MakeSpans(Integer cells, Single size, Edge edge, Round round, std::vector<Span>& spans) {
    spans.assign(static_cast<size_t>(cells) + 1, Span{});
    Span last{INT32_MIN, INT32_MIN};
    for (int i = 1; i <= cells; ++i) {
        const Single from = edge(i);
        Span s{round(from), round(from + size)};
        if (s.First > s.End) std::swap(s.First, s.End);
        // Spans that ran backwards would let the cells of one pixel lie apart.
        if (s.First < last.First || s.End < last.End) return false;
        spans[static_cast<size_t>(i)] = s;
        last = s;
    }
    return true;
}

// Every cell is empty or full (four quarters of one palette colour, no quarter
// drawn apart) and within the grid and the palette.
bool OnlyEmptyOrFullCells(const Grid2D<GridCell>& grid, Integer w, Integer h, const std::vector<Long>& fills) {
    for (int r = 1; r <= h; ++r) {
        const GridCell* row = &grid.Get(0, r);  // a row's cells lie side by side
        for (int c = 1; c <= w; ++c) {
            const GridCell& cell = row[c];
            const Byte a = cell.Quarter.Items[0];
            if (cell.Quarter.Items[1] != a || cell.Quarter.Items[2] != a || cell.Quarter.Items[3] != a)
                return false;
            if (a == 0) continue;
            if ((cell.QuarterFlags & 15) != 0 || fills[a] < 0) return false;
        }
    }
    return true;
}

// Draws one pixel row: each pixel in the fill of the last cell painted there, in
// runs of one colour; pixels that no full cell holds are left as they are.
class PixelRowWriter {
public:
    PixelRowWriter(DrawSurface& picture, const Grid2D<GridCell>& grid, Integer w, Integer h,
                   const std::vector<Long>& fills)
        : Picture(picture), Grid(grid), W(w), H(h), Fills(fills) {}

    void Write(const PixelCover& row, const std::vector<PixelCover>& columns) {
        const GridCell* cells = &Grid.Get(0, row.FirstCell);
        for (const PixelCover& col : columns) {
            Long colour = -1;
            if (row.FirstCell == row.LastCell && col.FirstCell == col.LastCell)
                colour = FillOf(cells[col.FirstCell]);
            else
                colour = LastPainted(row, col);
            Add(col.Pixel, colour, row.Pixel);
        }
        Flush(row.Pixel);
    }

private:
    Long FillOf(const GridCell& cell) const {
        const Byte a = cell.Quarter.Items[0];
        return a == 0 ? -1 : Fills[a];
    }
    // Where several cells hold the pixel, the one the ring order paints last wins.
    Long LastPainted(const PixelCover& row, const PixelCover& col) const {
        Long colour = -1;
        int64_t latest = -1;
        for (int r = row.FirstCell; r <= row.LastCell; ++r)
            for (int c = col.FirstCell; c <= col.LastCell; ++c) {
                const Long fill = FillOf(Grid.Get(c, r));
                if (fill < 0) continue;
                const int64_t order = RingOrder(c, r, W, H);
                if (order > latest) {
                    latest = order;
                    colour = fill;
                }
            }
        return colour;
    }
    void Add(int32_t x, Long colour, int32_t y) {
        if (colour == RunColour && x == RunEnd) {
            ++RunEnd;
            return;
        }
        Flush(y);
        RunStart = x;
        RunEnd = x + 1;
        RunColour = colour;
    }
    void Flush(int32_t y) {
        if (RunColour >= 0 && RunEnd > RunStart) Picture.FillPixels(RunStart, y, RunEnd, y + 1, RunColour);
        RunColour = -1;
        RunStart = RunEnd = 0;
    }

    DrawSurface& Picture;
    const Grid2D<GridCell>& Grid;
    Integer W, H;
    const std::vector<Long>& Fills;
    int32_t RunStart = 0, RunEnd = 0;
    Long RunColour = -1;
};

}  // namespace

bool DrawSmallFullCells(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f) {
    const Integer w = model.PatternWidth, h = model.PatternHeight;
    if (w < 1 || h < 1) return false;
    if (!(f.CellSize > 0 && f.CellSize < picture.TwipsPerPixelX() && f.CellSize < picture.TwipsPerPixelY()))
        return false;
    const Grid2D<GridCell>& grid = model.Grid;
    if (grid.UBoundX() < w || grid.UBoundY() < h) return false;
    if (grid.IsVirtual()) return true;  // every cell reads as empty: nothing to draw

    // Fill colour of each palette index; -1 for an index outside the palette.
    std::vector<Long> fills(256, -1);
    const int64_t top = std::min<int64_t>(model.Palette.UBound(), 255);
    for (int64_t i = 1; i <= top; ++i)
        fills[static_cast<size_t>(i)] = model.Palette[i].DisplayColours[1] & 0xFFFFFF;
    if (!OnlyEmptyOrFullCells(grid, w, h, fills)) return false;

    std::vector<Span> colSpans, rowSpans;
    if (!MakeSpans(
            w, f.CellSize, [&](Integer c) { return f.CellLeft(c); }, [&](Single x) { return picture.PixelX(x); },
            colSpans) ||
        !MakeSpans(
            h, f.CellSize, [&](Integer r) { return f.CellTop(r); }, [&](Single y) { return picture.PixelY(y); },
            rowSpans))
        return false;
    const std::vector<PixelCover> columns = CoverPixels(colSpans, picture.PixelWidth());
    const std::vector<PixelCover> rows = CoverPixels(rowSpans, picture.PixelHeight());
    PixelRowWriter writer(picture, grid, w, h, fills);
    for (const PixelCover& row : rows) writer.Write(row, columns);
    return true;
}
