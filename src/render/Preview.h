#pragma once
// The preview renderer: draws the whole pattern model onto the preview picture
// and keeps the drawing in the run folder (PreviewCacheFiles) as Prv1.bmp (shapes, cells and boxes,
// when lines, knots, beads or path points follow) and Prv2.bmp (everything, before
// grid and frame). The caller sizes the picture, clears it to the fabric colour
// and derives the display colours first (ComputePaletteDisplayColours), and lays
// the grid and the frame over it afterwards (DrawGrid, DrawSunkenFrame).
#include <string>

#include "model/PatternModel.h"
#include "platform/DrawSurface.h"

// True (-1) while the renderer or the grid draws; the keys, clicks on the
// preview and the icon blinking wait for it.
extern Integer RenderBusy;

// Draws the model, which it only reads; cell size in twips, (originX, originY) the
// top-left corner of cell (1, 1) (the preview passes 144, 144). A failure of the
// surface or of saving a bitmap reaches the caller, after the redraw switch, the
// drawing state, the busy pointer and RenderBusy have been put back.
void RenderPatternPreview(DrawSurface& picture, const PatternModel& model, Single cellSize, Single originX,
                          Single originY);

// The relief passes of a drawing under the 3D look: a design's paths drawn wide, and a
// chart's wide lines, knots and beads.
constexpr Integer DesignReliefPasses = 3;
constexpr Integer ChartReliefPasses = 2;

// Values every pass shares, derived once per call.
struct PreviewFrame {
    Single CellSize = 0;
    Single HalfCell = 0;  // half a cell: the unit of line, knot, bead, shape and stitch points
    Single OriginX = 0, OriginY = 0;
    Single QuiltScale = 0;   // twips per micrometre of a quilting path
    Integer DetailBits = 0;  // staircase fineness of the cell triangles
    Integer LineWidth = 1;   // pixels
    Integer PassCount = 1;   // relief passes of lines, knots, beads and paths
    bool IsDesign = false;   // a machine-embroidery or quilting design, not a chart

    Single X(Single halfCells) const { return OriginX + halfCells * HalfCell; }
    Single Y(Single halfCells) const { return OriginY + halfCells * HalfCell; }
    // Left edge of chart column col and top edge of row row (cell (1, 1) at the origin).
    Single CellLeft(Integer col) const { return OriginX + (col - 1) * CellSize; }
    Single CellTop(Integer row) const { return OriginY + (row - 1) * CellSize; }
};

// The frame of a call with this cell size and origin, from the model and the settings.
PreviewFrame MakePreviewFrame(const PatternModel& model, Single cellSize, Single originX, Single originY);

// The passes, in the order the renderer runs them.
void DrawShapesPass(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f);
void DrawCellPass(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f);
void DrawColourBoxPass(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f);
void DrawStitchPathPass(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f);
void DrawQuiltPathPass(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f);
void DrawLinesKnotsBeadsPass(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f);

// The two routes of the cell pass, which draw the same pixels. Cell by cell, ring
// by ring from the outside in, each cell through the cell primitives:
void DrawCellsOneByOne(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f);
// Straight to the pixels, for a chart whose cells are smaller than a pixel and
// each empty or full: every pixel takes the colour of the last cell that the ring
// order paints on it. Returns false, having drawn nothing, for any other chart.
bool DrawSmallFullCells(DrawSurface& picture, const PatternModel& model, const PreviewFrame& f);
