/*
 * Renders small hand-built patterns onto a surface that records each drawing call, then checks the
 * order, coordinates, colours and pen widths in that record. The input is the shared Pattern
 * together with element 0 of the settings for wide lines, grid spacing and 3D look, so a test sets
 * these before it renders. Rendering stores up to two bitmaps on the way, and the place of a save
 * among the calls shows which figures belong to which bitmap. The record keeps growing from one
 * render to the next, so a test that renders again usually clears it first. The last two tests use
 * surfaces of their own, to compare pixel densities and to compare a copied model with the shown
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "render/LineStyles.h"
#include "platform/Host.h"
#include "render/ColourMaths.h"
#include "render/Preview.h"
#include "base/RunError.h"
#include "render/GridFrame.h"
#include "viewer/shell/PreviewLayout.h"
#include "viewer/shell/ShellState.h"

namespace fs = std::filesystem;

// The fixture holds the recording surface and short ways to fill the shared Pattern. The Add
// helpers take chart coordinates in half cells, whereas SetCell counts whole cells from 1.
class Preview : public RenderTest {
protected:
    RecordingSurface S;
    // The drawing starts at 144, 144, so a knot or stitch at half-cell position n is expected at
    // 144 + n * cell / 2. With a cell of 100, position 2 lies at 244.
    void Render(Single cell = 150) { RenderPatternPreview(S, Pattern, cell, 144, 144); }
    bool Saved(int n) const { return fs::exists(RunFolder / (n == 1 ? "Prv1.bmp" : "Prv2.bmp")); }
    // Index in S.Calls of the save of drawing n, or -1.
    long SaveIndex(int n) const {
        // The result is compared with the index of a figure to tell whether that figure was drawn
        // before or after the save. Using it to index S.Calls, as in looking at the call just
        // before a save, needs a render that really saved drawing n.
        for (size_t i = 0; i < S.Calls.size(); ++i)
            if (S.Calls[i].Op == DrawOp::Save && S.Calls[i].Path == PreviewCacheFiles[n]) return long(i);
        return -1;
    }
    long FirstIndex(DrawOp op) const {
        // Only the first call of its kind counts, so after a second render the record has to be
        // cleared or the index still points into the earlier one.
        for (size_t i = 0; i < S.Calls.size(); ++i)
            if (S.Calls[i].Op == op) return long(i);
        return -1;
    }
    // Append gets the list's own count as well, which keeps the count and the list in step. Passes
    // rely on that: a count set beyond its list makes rendering fail.
    static void AddKnot(Integer x, Integer y, Byte colour, Byte kind) {
        KnotMark k;
        k.X = x;
        k.Y = y;
        k.Colour = colour;
        k.Kind = kind;
        Pattern.Knots.Append(Pattern.KnotCount, k);
    }
    // Kind 0 sews a line from the previous point, kind 1 only moves the pen, and kind 2 is passed
    // over without moving it. The colour is that of the line ending at this point.
    static void AddStitch(Integer x, Integer y, Byte colour, Byte kind) {
        StitchPoint p;
        p.X = x;
        p.Y = y;
        p.Colour = colour;
        p.Kind = kind;
        Pattern.StitchPoints.Append(Pattern.StitchPointCount, p);
    }
    // Both ends are in half cells, so a line across a whole chart of 20 by 10 cells runs from 0, 0
    // to 40, 20.
    static void AddLine(Integer x1, Integer y1, Integer x2, Integer y2, Byte colour, Byte style = 0) {
        BackstitchLine l;
        l.X1 = x1;
        l.Y1 = y1;
        l.X2 = x2;
        l.Y2 = y2;
        l.Colour = colour;
        l.Style = style;
        Pattern.Backstitches.Append(Pattern.BackstitchCount, l);
    }
};

TEST_F(Preview, DerivedValuesOfTheFrame) {
    struct Case {
        Single cell;
        Integer bits;
    };
    // The expected masks are all a power of two less one. The step from 29 to 30 twips turns on
    // the first bit, and 29 is also the size at which the triangle test below expects no fill.
    for (const Case& c : {Case{29, 0}, Case{30, 1}, Case{60, 3}, Case{120, 7}, Case{1000, 63}, Case{2, 0}})
        EXPECT_EQ(MakePreviewFrame(Pattern, c.cell, 144, 144).DetailBits, c.bits) << c.cell;
    // Half of an odd cell keeps its fraction; rounding it here would shift each figure placed by
    // half cells.
    EXPECT_FLOAT_EQ(MakePreviewFrame(Pattern, 29, 144, 144).HalfCell, 14.5f);
    EXPECT_FLOAT_EQ(MakePreviewFrame(Pattern, 100, 144, 144).QuiltScale, 1.0f);

    struct Mode {
        Integer wide, grid, level, embroidery, quilting;
        Integer width, passes;
    };
    // Wide lines decide first: 3 pixels on a chart, 5 on an embroidery or quilting design. Without
    // them a grid gives 2, otherwise the line is 1 wide. More than one pass needs both wide lines
    // and a 3D level: 2 passes on a chart and 3 on a design, so the last row, with a level but no
    // wide lines, stays at 1.
    const Mode modes[] = {
        {0, 0, 0, 0, 0, 1, 1},   {0, 5, 0, 0, 0, 2, 1},  {-1, 0, 0, 0, 0, 3, 1},
        {-1, 5, 1, 0, 0, 3, 2},  {0, 0, 1, 0, 0, 1, 1},  {-1, 0, 0, -1, 0, 5, 1},
        {-1, 1, 1, -1, 0, 5, 3}, {-1, 0, 2, 0, 1, 5, 3}, {0, 1, 1, 0, 1, 2, 1},
    };
    for (const Mode& m : modes) {
        WideBackstitches[0] = m.wide;
        GridSpacing[0] = m.grid;
        ThreeDLevel[0] = m.level;
        Pattern.IsEmbroidery = m.embroidery;
        Pattern.IsQuilting = m.quilting;
        const PreviewFrame f = MakePreviewFrame(Pattern, 100, 144, 144);
        EXPECT_EQ(f.LineWidth, m.width) << m.wide << m.grid << m.level << m.embroidery << m.quilting;
        EXPECT_EQ(f.PassCount, m.passes) << m.wide << m.grid << m.level << m.embroidery << m.quilting;
    }
}

TEST_F(Preview, WhichDrawingsAreStored) {
    // An empty model: only the whole drawing.
    Render();
    EXPECT_FALSE(Saved(1));
    EXPECT_TRUE(Saved(2));
    EXPECT_EQ(S.CallsOf(DrawOp::FilledBox).size() + S.CallsOf(DrawOp::Line).size(), 0u);

    // Cells alone: still only Prv2.
    fs::remove(RunFolder / "Prv2.bmp");
    MakeChart(2, 1);
    SetColour(1, 0x0000FF);
    SetCell(1, 1, 1, 1, 1, 1);
    S.Calls.clear();
    Render();
    EXPECT_FALSE(Saved(1));
    EXPECT_TRUE(Saved(2));

    // One knot: Prv1 holds the cells and not the knot.
    AddKnot(1, 1, 1, 0);
    // Prv1 was checked to be absent just before, so its presence after this render comes from the
    // knot alone. The record is cleared because the earlier box and save would otherwise be found
    // first.
    S.Calls.clear();
    Render();
    EXPECT_TRUE(Saved(1));
    EXPECT_LT(FirstIndex(DrawOp::FilledBox), SaveIndex(1));
    EXPECT_GT(FirstIndex(DrawOp::Ellipse), SaveIndex(1));
    EXPECT_GT(SaveIndex(2), FirstIndex(DrawOp::Ellipse));
}

TEST_F(Preview, DesignsGetShapesAndTheirPathButNoCells) {
    Pattern.IsEmbroidery = True;
    MakeChart(2, 2);
    SetColour(1, 0x00FF00);
    SetCell(1, 1, 1, 1, 1, 1);  // never visited for a design
    // A shape belongs to the background stored in Prv1 and the stitch path is drawn over it
    // afterwards, so the two end up on opposite sides of the first save.
    ShapeArea sh;
    sh.X1 = 0;
    sh.Y1 = 0;
    sh.X2 = 2;
    sh.Y2 = 2;
    sh.Shape = 1;
    Pattern.Shapes.Append(Pattern.ShapeCount, sh);
    // The first point only sets where the path begins, even though its kind is 0; two points
    // therefore make a single line.
    AddStitch(0, 0, 1, 0);
    AddStitch(4, 0, 1, 0);
    Render();
    EXPECT_TRUE(S.CallsOf(DrawOp::FilledBox).empty());
    ASSERT_EQ(S.CallsOf(DrawOp::BoxOutline).size(), 1u);
    ASSERT_EQ(S.CallsOf(DrawOp::Line).size(), 1u);
    EXPECT_LT(FirstIndex(DrawOp::BoxOutline), SaveIndex(1));
    EXPECT_GT(FirstIndex(DrawOp::Line), SaveIndex(1));
    EXPECT_TRUE(Saved(2));
}

TEST_F(Preview, StateBusyFlagAndRedrawArePutBack) {
    bool busyDuring = false;
    // Each value differs from what the knot is drawn with, a solid fill and a pen of 3, so finding
    // these values afterwards proves that they were put back and not merely left untouched.
    S.SetDrawWidth(2);
    S.SetDrawStyle(PenDash);
    S.SetFillMode(FillTransparent);
    S.SetFillColour(0x010203);
    AddKnot(2, 2, 1, 0);
    SetColour(1, 0x00FF00);
    GridSpacing[0] = 1;
    WideBackstitches[0] = True;
    // The flag is sampled when the cursor turns busy. The call that ends the busy state keeps the
    // sampled result, since RenderBusy may already be False by then.
    Host().SetBusyCursor = [&](bool busy) { busyDuring = busy ? (RenderBusy == True) : busyDuring; };
    Render();
    // The callback holds a reference to a local variable, so it has to be removed before the test
    // can leave, which a failing ASSERT below may do early.
    ResetHostServices();
    EXPECT_TRUE(busyDuring);
    EXPECT_EQ(RenderBusy, False);
    EXPECT_EQ(S.DrawWidth(), 2);
    EXPECT_EQ(S.DrawStyle(), PenDash);
    EXPECT_EQ(S.FillMode(), FillTransparent);
    EXPECT_EQ(S.FillColour(), 0x010203);
    EXPECT_TRUE(S.IsRedrawOn());
    // The knot was drawn filled at the wide pen in between.
    ASSERT_EQ(S.CallsOf(DrawOp::Ellipse).size(), 1u);
    EXPECT_EQ(S.CallsOf(DrawOp::Ellipse)[0].Fill, FillSolid);
    EXPECT_EQ(S.CallsOf(DrawOp::Ellipse)[0].PenWidth, 3);
    // Redrawing off during the passes, on before Prv2 is saved.
    const auto redraws = S.CallsOf(DrawOp::Redraw);
    ASSERT_EQ(redraws.size(), 2u);
    // A Redraw call records its switch in the colour field, where 0 means off.
    EXPECT_EQ(redraws[0].Colour, 0);
    EXPECT_EQ(S.Calls[SaveIndex(2) - 1].Op, DrawOp::Redraw);
}

TEST_F(Preview, AFailedSaveStillPutsEverythingBack) {
    S.SetDrawWidth(1);
    S.SetFillMode(FillTransparent);
    // The knot makes the render store Prv1 as well, so the failure comes at that first save, while
    // redrawing is still off and the remaining passes have not run.
    AddKnot(2, 2, 1, 0);
    for (bool missingFolder : {true, false}) {
        S.Calls.clear();
        if (missingFolder)
            UseRunFolder(RunFolder / "gone");
        else
            S.FailSaves = true;
        // Zero stands for a render that threw nothing, which then fails the comparison. A missing
        // folder and a surface that refuses to save must both end in the same error number.
        int number = 0;
        try {
            Render();
        } catch (const RunError& e) {
            number = e.Number;
        }
        EXPECT_EQ(number, ErrPathNotFound);
        EXPECT_EQ(RenderBusy, False);
        EXPECT_TRUE(S.IsRedrawOn());
        EXPECT_EQ(S.FillMode(), FillTransparent);
        EXPECT_EQ(S.DrawWidth(), 1);
        UseRunFolder(RunFolder);
    }
    // A broken model (a count beyond its list) fails the same way.
    Pattern.BackstitchCount = 5;
    // Saving works again, so the error expected next can only come from reading five backstitches
    // out of a list that holds none.
    S.FailSaves = false;
    EXPECT_THROW(Render(), RunError);
    EXPECT_EQ(RenderBusy, False);
    EXPECT_TRUE(S.IsRedrawOn());
}

TEST_F(Preview, ShapesWithSwappedCornersDrawTheSameFigure) {
    // Each use starts from an empty model and an empty record, which puts the figure right after
    // the first call. The call is returned by value, because the next use clears the record it
    // came from.
    auto shapes = [&](Integer x1, Integer y1, Integer x2, Integer y2, Byte kind) {
        ResetPatternModel(Pattern);
        S.Calls.clear();
        ShapeArea sh;
        sh.X1 = x1;
        sh.Y1 = y1;
        sh.X2 = x2;
        sh.Y2 = y2;
        sh.Shape = kind;
        Pattern.Shapes.Append(Pattern.ShapeCount, sh);
        Render(100);        // half cell 50
        return S.Calls[1];  // after the redraw switch
    };
    DrawCall a = shapes(1, 1, 4, 3, 1), b = shapes(4, 3, 1, 1, 1);
    EXPECT_EQ(a.Op, DrawOp::BoxOutline);
    // The corners may be recorded in either order, so the edges are compared as minimum and
    // maximum and not field by field.
    EXPECT_EQ(std::min(a.X1, a.X2), std::min(b.X1, b.X2));
    EXPECT_EQ(std::max(a.Y1, a.Y2), std::max(b.Y1, b.Y2));
    EXPECT_EQ(a.Colour, 0);
    EXPECT_EQ(a.Fill, FillSolid);
    EXPECT_EQ(a.FillColour, 0xC0C0C0);

    // Shape kinds 2 and 0 both give an ellipse, recorded as centre and radii. With half cells of
    // 50, the corners 1, 0 and 4, 3 have their middle at 2.5 * 50 = 125 and 1.5 * 50 = 75, and the
    // radius is half of 3 * 50 = 75 both ways.
    DrawCall e = shapes(1, 0, 4, 3, 2), f = shapes(4, 3, 1, 0, 0);
    for (const DrawCall& c : {e, f}) {
        EXPECT_EQ(c.Op, DrawOp::Ellipse);
        EXPECT_FLOAT_EQ(c.X1, 144 + 125);  // 269
        EXPECT_FLOAT_EQ(c.Y1, 144 + 75);
        EXPECT_FLOAT_EQ(c.X2, 75);
        EXPECT_FLOAT_EQ(c.Y2, 75);
    }
    // A centre on half a twip goes to the even twip: 144.5 to 144, 145.5 to 146.
    ResetPatternModel(Pattern);
    S.Calls.clear();
    ShapeArea half;
    half.X2 = 1;
    half.Y2 = 3;
    half.Shape = 2;
    Pattern.Shapes.Append(Pattern.ShapeCount, half);
    // A cell of 2 twips makes a half cell 1 twip, so the middle of a span of 1 or 3 half cells
    // falls exactly on half a twip.
    Render(2);
    const DrawCall h = S.CallsOf(DrawOp::Ellipse)[0];
    EXPECT_FLOAT_EQ(h.X1, 144);
    EXPECT_FLOAT_EQ(h.Y1, 146);
}

TEST_F(Preview, ColourBoxesAreGreyFramedInTheirColourOverTheCells) {
    MakeChart(2, 2);
    SetColour(1, 0x0000FF);
    SetCell(1, 1, 1, 1, 1, 1);
    ColourBox b;
    b.X1 = 0;
    b.Y1 = 0;
    b.X2 = 4;
    b.Y2 = 4;
    // The frame takes its colour from this field, which has to be filled in before rendering. The
    // last test lets ComputePaletteDisplayColours derive it from Rgb instead.
    b.DisplayColour = 0x00FF00;
    Pattern.ColourBoxes.Append(Pattern.BoxCount, b);
    Render(100);
    const long box = FirstIndex(DrawOp::BoxOutline);
    // FirstIndex gives -1 at the least, so passing this check also means that box is a valid index
    // for the lines below.
    ASSERT_GT(box, FirstIndex(DrawOp::FilledBox));
    EXPECT_EQ(S.Calls[box].Colour, 0x00FF00);
    EXPECT_EQ(S.Calls[box].Fill, FillSolid);
    EXPECT_EQ(S.Calls[box].FillColour, 0xC0C0C0);
    // For an outline X2 is the far corner and not a radius: 144 + 4 * 50 = 344.
    EXPECT_FLOAT_EQ(S.Calls[box].X2, 344);
}

TEST_F(Preview, CellsAreVisitedRingByRing) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> order;
    };
    // The walk goes clockwise from the top-left cell and then inward. A single row or column is
    // the edge case: going back along it would visit its cells twice, so 3 by 1 must give exactly
    // three boxes.
    const Case cases[] = {
        {3, 3, {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}, {2, 2}}},
        {1, 1, {{1, 1}}},
        {3, 1, {{1, 1}, {2, 1}, {3, 1}}},
        {1, 3, {{1, 1}, {1, 2}, {1, 3}}},
        {4, 2, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {3, 2}, {2, 2}, {1, 2}}},
    };
    for (const Case& c : cases) {
        ResetPatternModel(Pattern);
        S.Calls.clear();
        MakeChart(c.w, c.h);
        SetColour(1, 0x111111);
        // A full cell of one colour gives exactly one box, which makes the position of a box in
        // the record the position of its cell in the walk.
        for (int y = 1; y <= c.h; ++y)
            for (int x = 1; x <= c.w; ++x) SetCell(x, y, 1, 1, 1, 1);
        Render(100);
        auto boxes = S.CallsOf(DrawOp::FilledBox);
        ASSERT_EQ(boxes.size(), c.order.size()) << c.w << "x" << c.h;
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_FLOAT_EQ(boxes[i].X1, 144 + 100.0f * (c.order[i].first - 1)) << i;
            EXPECT_FLOAT_EQ(boxes[i].Y1, 144 + 100.0f * (c.order[i].second - 1)) << i;
        }
    }
}

TEST_F(Preview, CellShapesBecomeSquaresTrianglesAndCrosses) {
    MakeChart(1, 1);
    SetColour(1, 0x000011);
    SetColour(2, 0x000022);
    const Single L = 144, T = 144, H = 60;  // cell 120: detail bits 7, 9 boxes a triangle
    struct Case {
        Byte tl, tr, bl, br, flags;
        size_t boxes, lines;
        Long firstColour;
    };
    // The quarters are given as top left, top right, bottom left, bottom right, and 0 leaves one
    // empty. A triangle counts 9 boxes and a square 1, so the box count alone tells how a cell was
    // split: 18 is two triangles, 3 or 4 are separate squares. A flags value of 2 marks the
    // top-right quarter, which then gets two lines in place of its square.
    const Case cases[] = {
        {1, 0, 2, 1, 0, 3, 0, 0x000011},   // half stitch plus a quarter: three squares
        {1, 0, 0, 2, 0, 18, 0, 0x000011},  // two triangles on the other diagonal
        {1, 1, 1, 0, 0, 9, 0, 0x000011},   // three-quarter: the TL triangle only
        {1, 1, 1, 2, 0, 18, 0, 0x000011},  // and the BR triangle
        {1, 2, 1, 2, 0, 4, 0, 0x000011},   // four quarters (no rule but the mask)
        {1, 2, 1, 1, 2, 3, 2, 0x000011},   // TR flagged: its diagonals, no square
    };
    for (const Case& c : cases) {
        S.Calls.clear();
        // The same cell is overwritten in each round, so the chart holds only the combination
        // under test.
        SetCell(1, 1, c.tl, c.tr, c.bl, c.br, c.flags);
        Render(120);
        auto boxes = S.CallsOf(DrawOp::FilledBox);
        EXPECT_EQ(boxes.size(), c.boxes) << int(c.tl) << int(c.tr) << int(c.bl) << int(c.br);
        EXPECT_EQ(S.CallsOf(DrawOp::Line).size(), c.lines) << int(c.tl) << int(c.tr) << int(c.bl) << int(c.br);
        // The guard keeps a wrong box count a plain failure and not a read beyond an empty list.
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].Colour, c.firstColour);
        }
    }
    // The BL square of the half stitch with a further quarter is in the other colour.
    S.Calls.clear();
    SetCell(1, 1, 1, 0, 2, 1);
    Render(120);
    auto boxes = S.CallsOf(DrawOp::FilledBox);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_FLOAT_EQ(boxes[2].X1, L);
    EXPECT_FLOAT_EQ(boxes[2].Y1, T + H);
    // The extra bottom-left quarter comes last, after the two squares of the half stitch.
    EXPECT_EQ(boxes[2].Colour, 0x000022);
    // The TL triangle of a two-colour diagonal meets the BR one: its staircase runs from
    // the top-left corner, the BR one from the bottom-right corner.
    S.Calls.clear();
    SetCell(1, 1, 1, 0, 0, 2);
    Render(120);
    boxes = S.CallsOf(DrawOp::FilledBox);
    EXPECT_FLOAT_EQ(boxes[0].X1, L);
    ASSERT_EQ(boxes.size(), 18u);
    // Boxes 0 to 8 are the first triangle and 9 to 17 the second. Box 9 starts at the bottom-right
    // corner, 264, and runs leftward to the middle of the cell, 204, so its X2 is smaller than its
    // X1.
    EXPECT_FLOAT_EQ(boxes[9].X1, L + 120);
    EXPECT_FLOAT_EQ(boxes[9].Y1, T + 120);
    EXPECT_FLOAT_EQ(boxes[9].X2, L + 60);
    EXPECT_EQ(boxes[9].Colour, 0x000022);
    // The crossed TR quarter runs from the cell's top-right corner toward its centre.
    S.Calls.clear();
    SetCell(1, 1, 1, 2, 1, 1, 2);
    Render(120);
    auto lines = S.CallsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].X1, L + 120);
    EXPECT_FLOAT_EQ(lines[0].X2, L + 60);
    EXPECT_EQ(lines[0].Colour, 0x000022);
    EXPECT_EQ(lines[0].PenWidth, 2);
    // Below 30 twips a triangle has no fill, while full cells still do.
    S.Calls.clear();
    SetCell(1, 1, 1, 1, 1, 0);
    Render(29);
    EXPECT_TRUE(S.CallsOf(DrawOp::FilledBox).empty());
    // The record is not cleared between these two renders; the first one left no boxes in it, so
    // the count of 1 belongs to the full cell.
    SetCell(1, 1, 1, 1, 1, 1);
    Render(29);
    EXPECT_EQ(S.CallsOf(DrawOp::FilledBox).size(), 1u);
}

TEST_F(Preview, KnotSizesAndKinds) {
    SetColour(1, 0x000011, 0x0000AA);
    struct Case {
        Single cell;
        Integer wide, grid;
        Byte kind;
        Single rx, ry;
        Integer fill;
    };
    // At a cell of 20 a quarter cell would be just 5 twips, yet a radius of 15 is expected. At 200
    // a quarter cell is 50, times 1.25 for the thick pen 62.5, and an oval is twice as long one
    // way: 125 upright for kind 2, lying for kind 3. Kind 1 stays at 15 even with the thick pen.
    const Case cases[] = {
        {20, 0, 0, 0, 15, 15, FillSolid},          // KnotRadius 15
        {20, 0, 1, 0, 18.75f, 18.75f, FillSolid},  // pen 2: times 1.25
        {200, -1, 0, 2, 62.5f, 125, FillTransparent},
        {200, -1, 0, 3, 125, 62.5f, FillTransparent},
        {200, -1, 0, 1, 15, 15, FillSolid},  // a dot at any size
    };
    for (const Case& c : cases) {
        // Knots are appended, so without the reset the second case would draw two. The reset
        // empties the palette too, which is why the colour is set again.
        ResetPatternModel(Pattern);
        SetColour(1, 0x000011, 0x0000AA);
        WideBackstitches[0] = c.wide;
        GridSpacing[0] = c.grid;
        AddKnot(2, 2, 1, c.kind);
        S.Calls.clear();
        Render(c.cell);
        auto e = S.CallsOf(DrawOp::Ellipse);
        ASSERT_EQ(e.size(), 1u) << int(c.kind);
        EXPECT_FLOAT_EQ(e[0].X1, 144 + 2 * c.cell * 0.5f);
        EXPECT_FLOAT_EQ(e[0].X2, c.rx) << c.cell << " " << int(c.kind);
        EXPECT_FLOAT_EQ(e[0].Y2, c.ry) << c.cell << " " << int(c.kind);
        EXPECT_EQ(e[0].Fill, c.fill);
        if (c.fill == FillSolid) {
            EXPECT_EQ(e[0].FillColour, 0x000011);
        }
    }
    // Tilted ovals: kind 6 and above as kind 4, kind 5 mirrored; outlines only.
    WideBackstitches[0] = 0;
    GridSpacing[0] = 0;
    for (Byte kind : {Byte{4}, Byte{5}, Byte{6}, Byte{255}}) {
        ResetPatternModel(Pattern);
        SetColour(1, 0x000011);
        // At 0, 0 the centre lies exactly on the origin 144, so the first line's start less 144 is
        // the offset of the first outline point.
        AddKnot(0, 0, 1, kind);
        S.Calls.clear();
        Render(100);
        auto lines = S.CallsOf(DrawOp::Line);
        // The outline has 181 points, and joining each to the next takes 180 lines.
        ASSERT_EQ(lines.size(), 180u) << int(kind);
        EXPECT_EQ(lines[0].Fill, FillTransparent);
        // This fills the shared outline with the radius the render should have used, 37.5, so the
        // expected start comes from the same table. Kind 5 takes the offset with the opposite
        // sign.
        BuildBeadOutline(25 * 1.5f);  // knot radius: half of the 50-twip half cell
        const Single expectX = 144 + (kind == 5 ? -1 : 1) * BeadOutlinePoints[0].X[1];
        EXPECT_NEAR(lines[0].X1, expectX, 1e-3) << int(kind);
    }
    EXPECT_EQ(BeadOutlinePoints.size(), 181u);  // (rebuilt by the test above)
}

TEST_F(Preview, ReliefNeedsBoth3DAndWideLines) {
    SetColour(1, 0x000011, 0x0000AA);
    struct Case {
        Integer level, wide;
        size_t lines, ellipses;
    };
    // The 3D look or wide lines alone leave everything flat: one line, and one ellipse each for
    // the knot and the bead. With both on each figure is drawn twice, the second time in the
    // palette entry's second colour.
    const Case cases[] = {{1, 0, 1, 2}, {0, -1, 1, 2}, {1, -1, 2, 4}};
    for (const Case& c : cases) {
        ResetPatternModel(Pattern);
        SetColour(1, 0x000011, 0x0000AA);
        ThreeDLevel[0] = c.level;
        WideBackstitches[0] = c.wide;
        AddLine(0, 0, 4, 0, 1);
        AddKnot(2, 2, 1, 0);
        BeadMark b;
        b.X = 4;
        b.Y = 4;
        b.Colour = 1;
        Pattern.Beads.Append(Pattern.BeadCount, b);
        S.Calls.clear();
        Render(100);
        auto lines = S.CallsOf(DrawOp::Line);
        auto ellipses = S.CallsOf(DrawOp::Ellipse);
        ASSERT_EQ(lines.size(), c.lines);
        ASSERT_EQ(ellipses.size(), c.ellipses);
        EXPECT_EQ(lines[0].Colour, 0x000011);
        EXPECT_EQ(lines[0].PenWidth, c.wide ? 3 : 1);
        if (c.lines == 2) {
            EXPECT_EQ(lines[1].Colour, 0x0000AA);
            EXPECT_EQ(lines[1].PenWidth, 1);
            // The inner ring at 0.7 keeps the first colour inside.
            EXPECT_FLOAT_EQ(ellipses[1].X2, ellipses[0].X2 * 0.7f);
            EXPECT_EQ(ellipses[1].Colour, 0x0000AA);
            EXPECT_EQ(ellipses[1].FillColour, 0x000011);
            EXPECT_EQ(ellipses[1].PenWidth, 3);
        }
        // The bead: an upright oval, 1.5 times the knot.
        const DrawCall& bead = ellipses[c.ellipses / 2];
        EXPECT_FLOAT_EQ(bead.Y2, bead.X2 * 1.5f);
        EXPECT_EQ(bead.Fill, FillSolid);
    }
}

TEST_F(Preview, StitchPathsFlatAndInRelief) {
    Pattern.IsEmbroidery = True;
    SetColour(1, 0x000011, 0x0000AA, 0x0000BB);
    SetColour(2, 0x000022, 0x0000CC, 0x0000DD);
    AddStitch(0, 0, 1, 1);  // start
    AddStitch(2, 0, 1, 1);  // a jump: the pen moves
    AddStitch(4, 0, 2, 0);  // first stitch after the change: already colour 2
    AddStitch(9, 9, 2, 2);  // kind 2 is passed over
    AddStitch(4, 4, 1, 0);  // drawn from (4, 0)
    Render(100);
    auto lines = S.CallsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    // The jump to 2, 0 leaves the pen at 244, and the first line runs from there to 4, 0 at 344.
    // The next one starts at 344 again, which shows that the passed-over point at 9, 9 did not
    // move the pen.
    EXPECT_FLOAT_EQ(lines[0].X1, 244);
    EXPECT_FLOAT_EQ(lines[0].X2, 344);
    EXPECT_EQ(lines[0].Colour, 0x000022);
    EXPECT_EQ(lines[0].PenWidth, 1);
    EXPECT_FLOAT_EQ(lines[1].X1, 344);
    EXPECT_FLOAT_EQ(lines[1].Y1, 144);
    EXPECT_FLOAT_EQ(lines[1].Y2, 344);
    EXPECT_EQ(lines[1].Colour, 0x000011);

    // Flat and one pixel wide unless both the 3D look and wide lines are on.
    for (Integer level : {0, 1}) {
        for (Integer wide : {0, -1}) {
            ThreeDLevel[0] = level;
            WideBackstitches[0] = wide;
            S.Calls.clear();
            Render(100);
            lines = S.CallsOf(DrawOp::Line);
            if (level && wide) {
                // In relief each of the two stitches takes four lines: the whole length at pen 5
                // in the third colour, a part starting a sixth of the way in (260.66) in the
                // first, a part ending a third early (310.67) in the second, and a line at pen 1
                // in the third again.
                ASSERT_EQ(lines.size(), 8u);
                EXPECT_EQ(lines[0].PenWidth, 5);
                EXPECT_EQ(lines[0].Colour, 0x0000DD);
                EXPECT_FLOAT_EQ(lines[1].X1, 244 + 100 * 0.1666f);
                EXPECT_EQ(lines[1].Colour, 0x000022);
                EXPECT_FLOAT_EQ(lines[2].X2, 344 - 100 * 0.3333f);
                EXPECT_EQ(lines[2].Colour, 0x0000CC);
                EXPECT_EQ(lines[3].PenWidth, 1);
                EXPECT_EQ(lines[3].Colour, 0x0000DD);
                EXPECT_FLOAT_EQ(lines[4].X1, 344);  // the next stitch starts at the end
            } else {
                ASSERT_EQ(lines.size(), 2u);
                EXPECT_EQ(lines[0].PenWidth, 1);
            }
        }
    }
}

// A stitch of no length draws its point, one pen wide; a jump of no length draws nothing.
TEST_F(Preview, AStitchOfNoLengthDrawsItsPoint) {
    for (Integer quilting : {0, -1}) {
        for (Integer relief : {0, -1}) {
            SCOPED_TRACE(quilting ? "quilting" : "embroidery");
            ResetPatternModel(Pattern);
            SetColour(1, 0x000011, 0x0000AA, 0x0000BB);
            ThreeDLevel[0] = relief ? 1 : 0;
            WideBackstitches[0] = relief;
            if (quilting) {
                Pattern.IsQuilting = True;
                // The points copy the embroidery path below: a start, a jump, a stitch without
                // length and a jump without length. Quilt points are in micrometres, 1 twip each
                // at this cell size, so 100 lies at 244 just like half-cell position 2, and both
                // kinds of design share the same expectations.
                for (QuiltPoint p :
                     {QuiltPoint{0, 0, 1}, QuiltPoint{100, 0, 1}, QuiltPoint{100, 0, 0}, QuiltPoint{100, 0, 1}})
                    Pattern.QuiltPoints.Append(Pattern.QuiltPointCount, p);
            } else {
                Pattern.IsEmbroidery = True;
                AddStitch(0, 0, 1, 1);
                AddStitch(2, 0, 1, 1);
                AddStitch(2, 0, 1, 0);  // the dot
                AddStitch(2, 0, 1, 1);
            }
            S.Calls.clear();
            Render(100);
            EXPECT_TRUE(S.CallsOf(DrawOp::Line).empty());
            const auto dots = S.CallsOf(DrawOp::Point);
            // One dot in all shows that the final jump added none, and that relief does not repeat
            // the dot the way it repeats a line.
            ASSERT_EQ(dots.size(), 1u);
            EXPECT_FLOAT_EQ(dots[0].X1, 244);
            EXPECT_FLOAT_EQ(dots[0].Y1, 144);
            EXPECT_EQ(dots[0].Colour, 0x000011);
            EXPECT_EQ(dots[0].PenWidth, relief ? 5 : 1);
        }
    }
}

TEST_F(Preview, ShortPathsDrawNothingAndDoNotFail) {
    for (Integer quilting : {0, -1}) {
        // A path of one point has a start but nothing to draw to, and an empty one has not even a
        // start to read. Both must end normally with the busy flag cleared.
        for (int points : {0, 1}) {
            ResetPatternModel(Pattern);
            if (quilting)
                Pattern.IsQuilting = True;
            else
                Pattern.IsEmbroidery = True;
            if (points == 1) {
                // Both lists get their point whichever kind of design is set; the flag above
                // chooses which path is drawn.
                AddStitch(3, 3, 1, 0);
                Pattern.QuiltPoints.Append(Pattern.QuiltPointCount, QuiltPoint{5, 5, 0});
            }
            S.Calls.clear();
            EXPECT_NO_THROW(Render(100));
            EXPECT_TRUE(S.CallsOf(DrawOp::Line).empty());
            EXPECT_EQ(RenderBusy, False);
        }
    }
}

TEST_F(Preview, QuiltPathsAreInMicrometresInPaletteColourOne) {
    Pattern.IsQuilting = True;
    SetColour(1, 0x000011);
    SetColour(2, 0x000022);
    Pattern.QuiltPoints.Append(Pattern.QuiltPointCount, QuiltPoint{0, 0, 0});
    Pattern.QuiltPoints.Append(Pattern.QuiltPointCount, QuiltPoint{1, 0, 0});
    Pattern.QuiltPoints.Append(Pattern.QuiltPointCount, QuiltPoint{2, 0, 0});
    // Kind 1 moves without sewing, so five points give three lines: two in the first run and one
    // from 700 to 800 after the move. The first two are a single twip long and must survive as
    // lines.
    Pattern.QuiltPoints.Append(Pattern.QuiltPointCount, QuiltPoint{500, 700, 1});
    Pattern.QuiltPoints.Append(Pattern.QuiltPointCount, QuiltPoint{500, 800, 0});
    Render(100);  // 1 twip a micrometre
    auto lines = S.CallsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FLOAT_EQ(lines[0].X2, 145);
    EXPECT_FLOAT_EQ(lines[1].X2, 146);
    EXPECT_FLOAT_EQ(lines[2].Y1, 844);
    EXPECT_FLOAT_EQ(lines[2].Y2, 944);
    for (const DrawCall& l : lines) EXPECT_EQ(l.Colour, 0x000011);
}

TEST_F(Preview, BackstitchesOfZeroLengthAndOtherStyles) {
    SetColour(1, 0x000011);
    // A line of this style is made of dots, so even without length it leaves a Point call. That
    // keeps it apart from the second line, which leaves a Line call.
    AddLine(2, 2, 2, 2, 1, 2);  // a dotted line of no length: one dot
    AddLine(0, 0, 2, 0, 1, 9);  // an unknown style: one solid line
    Render(100);
    EXPECT_EQ(S.CallsOf(DrawOp::Point).size(), 1u);
    ASSERT_EQ(S.CallsOf(DrawOp::Line).size(), 1u);
    EXPECT_FLOAT_EQ(S.CallsOf(DrawOp::Line)[0].X2, 244);
}

// On a screen of device pixel ratio 2 the preview is drawn at device pixels: the
// chart keeps the layout it has at ratio 1, in twice the pixels each way, and a
// one-pixel line stays one (device) pixel wide.
TEST_F(Preview, AtDevicePixelRatioTwoTheChartKeepsItsLayoutInTwiceThePixels) {
    MakeChart(20, 10);
    SetColour(1, 0x0000FF);
    // The row 1 + x % 10 stays within 1 to 10, which spreads seven full cells over the chart.
    for (int x = 1; x <= 20; x += 3) SetCell(x, 1 + x % 10, 1, 1, 1, 1);
    AddLine(0, 0, 40, 20, 1);
    GridSpacing[0] = 1;
    PreviewAreaWidth = 9600 - 90;
    PreviewAreaHeight = 7200 - 690;
    // The width decides again: (9510 - 303) / 20 = 460.35, against 596.7 for the height.
    const Single cell = FitCellSize(20, 10, 0);
    const TwipSize size = ContentPreviewSize(20, 10, cell);
    EXPECT_EQ(DeviceTwipsPerPixel(15, 2), 7.5f);
    // A ratio of 0 is treated as 1, so the twips per pixel are neither divided by zero nor
    // changed.
    EXPECT_EQ(DeviceTwipsPerPixel(15, 0), 15.0f);

    RecordingSurface logical(1, 1, DeviceTwipsPerPixel(15, 1), DeviceTwipsPerPixel(15, 1));
    RecordingSurface device(1, 1, DeviceTwipsPerPixel(15, 2), DeviceTwipsPerPixel(15, 2));
    for (RecordingSurface* s : {&logical, &device}) {
        // Both surfaces get the same size in twips. At 15 and 7.5 twips a pixel, a width of 9510
        // is 634 and 1268 pixels.
        s->Resize(static_cast<float>(size.Width), static_cast<float>(size.Height));
        RenderPatternPreview(*s, Pattern, cell, 144, 144);
        DrawGrid(*s, Pattern, cell, 144, 144);
        DrawSunkenFrame(*s);
    }
    // Each surface rounds to whole pixels by itself, so doubling the smaller one may be off by
    // one.
    EXPECT_NEAR(device.PixelWidth(), 2 * logical.PixelWidth(), 1);
    EXPECT_NEAR(device.PixelHeight(), 2 * logical.PixelHeight(), 1);

    // The same figures in the same twips at the same pen widths: the grid lines and
    // the backstitch are as many device pixels wide as they were pixels.
    const auto lines = logical.CallsOf(DrawOp::Line), deviceLines = device.CallsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), deviceLines.size());
    // The backstitch alone would be one line; more than twenty makes sure that the grid is in the
    // comparison.
    ASSERT_GT(lines.size(), 20u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(deviceLines[i].X1, lines[i].X1) << i;
        EXPECT_EQ(deviceLines[i].Y2, lines[i].Y2) << i;
        EXPECT_EQ(deviceLines[i].PenWidth, lines[i].PenWidth) << i;
        EXPECT_NEAR(device.PixelX(lines[i].X1), 2 * logical.PixelX(lines[i].X1), 1) << i;
        EXPECT_NEAR(device.PixelY(lines[i].Y2), 2 * logical.PixelY(lines[i].Y2), 1) << i;
    }
    EXPECT_EQ(device.CallsOf(DrawOp::FilledBox).size(), logical.CallsOf(DrawOp::FilledBox).size());

    // The sunken frame runs along the device pixels' edge.
    int right = 0, bottom = 0;
    // These calls hold pixels and not twips. The largest coordinate found must be the last pixel,
    // one less than the width or height.
    for (const DrawCall& c : device.CallsOf(DrawOp::PixelLine)) {
        right = std::max({right, static_cast<int>(c.X1), static_cast<int>(c.X2)});
        bottom = std::max({bottom, static_cast<int>(c.Y1), static_cast<int>(c.Y2)});
    }
    EXPECT_EQ(right, device.PixelWidth() - 1);
    EXPECT_EQ(bottom, device.PixelHeight() - 1);
}

TEST_F(Preview, DrawsTheModelItIsGivenWhateverTheShownModelHolds) {
    // Every pass and the grid draw from the model passed in: a copy drawn while the
    // shown model is empty gives the same calls as the shown model did.
    auto drawn = [](const PatternModel& model) {
        RecordingSurface s;
        RenderPatternPreview(s, model, 150, 144, 144);
        DrawGrid(s, model, 150, 144, 144);
        std::vector<std::string> calls;
        for (const DrawCall& c : s.Calls)
            calls.push_back(std::to_string(int(c.Op)) + " " + std::to_string(c.X1) + "," + std::to_string(c.Y1) +
                            " " + std::to_string(c.X2) + "," + std::to_string(c.Y2) + " " +
                            std::to_string(c.Colour) + " " + std::to_string(c.PenWidth) + " " +
                            std::to_string(c.FillColour));
        return calls;
    };
    // Grid, 3D look and wide lines are all on, so the comparison covers the relief passes as well
    // as the flat ones.
    GridSpacing[0] = 1;
    ThreeDLevel[0] = 1;
    WideBackstitches[0] = -1;
    for (const bool design : {false, true}) {
        ResetPatternModel(Pattern);
        MakeChart(4, 3);
        Pattern.ColourCount = 2;
        Pattern.Palette[1].Rgb[1] = 0x2040C0;
        Pattern.Palette[2].Rgb[1] = 0x10A010;
        SetCell(1, 1, 1, 1, 1, 1);
        SetCell(2, 2, 1, 0, 2, 2);
        SetCell(3, 1, 1, 1, 1, 0);
        SetCell(4, 3, 2, 1, 0, 0, 2);
        ShapeArea sh;
        sh.X1 = 0;
        sh.Y1 = 0;
        sh.X2 = 3;
        sh.Y2 = 2;
        sh.Shape = 2;
        Pattern.Shapes.Append(Pattern.ShapeCount, sh);
        ColourBox b;
        b.X1 = 2;
        b.Y1 = 2;
        b.X2 = 6;
        b.Y2 = 4;
        b.Rgb = 0x0000FF;
        Pattern.ColourBoxes.Append(Pattern.BoxCount, b);
        AddLine(0, 0, 6, 4, 2, 3);
        AddKnot(3, 3, 1, 0);
        AddKnot(5, 1, 2, 4);
        if (design) {
            Pattern.IsEmbroidery = True;
            AddStitch(0, 0, 1, 0);
            AddStitch(6, 2, 1, 0);
            AddStitch(2, 5, 2, 1);
            AddStitch(7, 5, 2, 0);
        }
        // The copy is taken before the display colours are computed, so it has to get its own
        // further down. If a pass read the shown model instead, its colours or counts would be
        // empty by then and the records would differ.
        PatternModel given = Pattern;
        ComputePaletteDisplayColours(Pattern);
        const std::vector<std::string> fromShown = drawn(Pattern);

        // The shown model is emptied before anything is computed for the copy; a display colour
        // found in it afterwards could only have been written to the wrong model.
        ResetPatternModel(Pattern);
        ComputePaletteDisplayColours(given);
        EXPECT_EQ(Pattern.Palette[1].DisplayColours[1], 0) << "the shown model is left alone";
        EXPECT_EQ(Pattern.BoxCount, 0);
        EXPECT_EQ(given.ColourBoxes[1].DisplayColour, 0x0000FF);
        const std::vector<std::string> fromGiven = drawn(given);
        // The lower limits rule out that two nearly empty records agree by chance. A design draws
        // no cells, so its limit is smaller.
        EXPECT_GT(fromGiven.size(), design ? 12u : 40u);
        EXPECT_EQ(fromGiven, fromShown) << (design ? "design" : "chart");
    }
}
