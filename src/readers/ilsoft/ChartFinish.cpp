#include "readers/ilsoft/ChartFinish.h"

#include <array>
#include <cstdint>
#include <utility>

#include "model/PatternModel.h"
#include "readers/ChartGrid.h"
#include "services/Conversions.h"

namespace {

// Old palette index to new; 0 for the fabric and for every colour not kept.
using ColourMap = std::array<Byte, 256>;

ColourMap RenumberColours(PatternModel& m, Integer slotLimit) {
    ColourMap map{};
    Integer j = 0;
    for (int i = 1; i <= slotLimit; ++i) {
        if (m.Palette[i].Usage == 0) continue;
        ++j;
        map[static_cast<size_t>(i)] = static_cast<Byte>(j);
        if (j != i) m.Palette[j] = m.Palette[i];
    }
    m.ColourCount = j;
    return map;
}

// The used box in whole cells: its left and top columns and its size.
struct CellFrame {
    int64_t Left = 0, Top = 0, Width = 0, Height = 0;
};

CellFrame FrameOf(const UsedBox& box) {
    CellFrame f;
    f.Left = static_cast<int64_t>(Floor(box.MinX));
    f.Top = static_cast<int64_t>(Floor(box.MinY));
    f.Width = static_cast<int64_t>(Floor(box.MaxX + 0.5)) - f.Left + 1;
    f.Height = static_cast<int64_t>(Floor(box.MaxY + 0.5)) - f.Top + 1;
    return f;
}

// The cells of the frame, renumbered, in a grid of the frame's size. Cells of the
// frame that lie off the canvas (where only objects reach) stay empty.
void CropGrid(PatternModel& m, const CellFrame& f, Integer canvasSide, const ColourMap& map) {
    Grid2D<GridCell> cropped;
    cropped.Redim(f.Width, f.Height);
    for (int64_t y = 1; y <= f.Height; ++y) {
        const int64_t sy = y + f.Top;
        if (sy < 1 || sy > canvasSide) continue;
        for (int64_t x = 1; x <= f.Width; ++x) {
            const int64_t sx = x + f.Left;
            if (sx < 1 || sx > canvasSide) continue;
            const GridCell& from = m.Grid(sx, sy);
            GridCell& to = cropped(x, y);
            for (int q = 0; q <= 3; ++q) to.Quarter[q] = map[from.Quarter[q]];
            to.QuarterFlags = from.QuarterFlags;
        }
    }
    m.Grid = std::move(cropped);
}

// Moves a half-cell coordinate into the cropped frame.
Integer Shifted(Integer v, int64_t cells) { return CInt(static_cast<double>(v - 2 * cells)); }

// A line's ends or a rectangle's corners.
template <class Item>
void ShiftEnds(Item& item, const CellFrame& f) {
    item.X1 = Shifted(item.X1, f.Left);
    item.X2 = Shifted(item.X2, f.Left);
    item.Y1 = Shifted(item.Y1, f.Top);
    item.Y2 = Shifted(item.Y2, f.Top);
}

// Knots or beads.
template <class Mark>
void ShiftMarks(BoundedList<Mark>& marks, Long count, const CellFrame& f, const ColourMap& map) {
    for (Long i = 1; i <= count; ++i) {
        Mark& k = marks[i];
        k.X = Shifted(k.X, f.Left);
        k.Y = Shifted(k.Y, f.Top);
        k.Colour = map[k.Colour];
    }
}

void ShiftObjects(PatternModel& m, const CellFrame& f, const ColourMap& map) {
    for (Long i = 1; i <= m.BackstitchCount; ++i) {
        BackstitchLine& b = m.Backstitches[i];
        ShiftEnds(b, f);
        b.Colour = map[b.Colour];
    }
    ShiftMarks(m.Knots, m.KnotCount, f, map);
    ShiftMarks(m.Beads, m.BeadCount, f, map);
    for (int i = 1; i <= m.ShapeCount; ++i) ShiftEnds(m.Shapes[i], f);
}

}  // namespace

void FinishILSoftChart(PatternModel& m, const ILSoftLayout& layout, const UsedBox& box,
                       const std::string& symbolFont) {
    const ColourMap map = RenumberColours(m, layout.SlotLimit);
    for (int i = 0; i <= m.ColourCount; ++i) m.Palette[i].SymbolFont = symbolFont;

    const CellFrame f = FrameOf(box);
    m.PatternWidth = CInt(static_cast<double>(f.Width));
    m.PatternHeight = CInt(static_cast<double>(f.Height));
    // A chart the size check refuses (no cells and no objects, or objects far off
    // the canvas) is neither cropped nor shifted.
    if (f.Width < 1 || f.Height < 1 || f.Width > MostChartCells || f.Height > MostChartCells) return;
    CropGrid(m, f, layout.CanvasSide, map);
    ShiftObjects(m, f, map);
}
