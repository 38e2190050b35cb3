/*
 * Paints the pictures with QPainter from nothing but a target size. Lengths are mostly multiples
 * of one fabric cell, with lower limits that keep strokes and holes visible in small pictures. The
 * helpers draw in the caller's painter and leave their pen and brush set, so each sets what it
 * needs before drawing. Later strokes cover earlier ones: fabric first, then stitches, then needle
 * or glints.
 */
#include "viewer/window/DialogArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace {

const QColor FabricColour(250, 246, 232);
const QColor HoleColour(214, 205, 180);
const QColor StitchRed(196, 30, 58);
const QColor StitchShade(128, 16, 36);
const QColor NeedleColour(120, 124, 132);

// Cells of the heart in the order they are stitched (column, row).
constexpr std::array<std::array<int, 2>, 13> HeartCells = {{
    {0, 0},
    {1, 0},
    {3, 0},
    {4, 0},
    {0, 1},
    {1, 1},
    {2, 1},
    {3, 1},
    {4, 1},
    {1, 2},
    {2, 2},
    {3, 2},
    {2, 3},
}};

// Plain weave: the fabric colour with a hole at every cell corner.
void DrawFabric(QPainter& p, const QRectF& area, double cell) {
    p.fillRect(area, FabricColour);
    p.setPen(Qt::NoPen);
    p.setBrush(HoleColour);
    // The hole's diameter is a seventh of the cell but at least one pixel: a cell of 28 gives 4, a
    // cell of 4 gives 1.
    const double hole = std::max(1.0, cell / 7);
    // Both loops step by cell, which must be above zero or they never end. The far edge is
    // included, so holes on the border are cut in half.
    for (double y = area.top(); y <= area.bottom(); y += cell)
        for (double x = area.left(); x <= area.right(); x += cell)
            p.drawEllipse(QPointF(x, y), hole / 2, hole / 2);
}

// One cross stitch filling the cell at (x, y).
void DrawCross(QPainter& p, double x, double y, double cell, const QColor& colour) {
    // With a cell of 10 the arms run from 1.2 to 8.8, and their round caps of radius 1.1 still
    // stay inside the cell.
    const double inset = cell * 0.12;
    QPen under(colour.darker(125), std::max(1.5, cell * 0.22), Qt::SolidLine, Qt::RoundCap);
    QPen over(colour, std::max(1.5, cell * 0.22), Qt::SolidLine, Qt::RoundCap);
    // The darker arm goes first, so that the brighter one crosses over it.
    p.setPen(under);
    p.drawLine(QPointF(x + inset, y + cell - inset), QPointF(x + cell - inset, y + inset));
    p.setPen(over);
    p.drawLine(QPointF(x + inset, y + inset), QPointF(x + cell - inset, y + cell - inset));
}

// A needle lying from its eye at the top right to its point at `point`, with the
// thread running from the eye in a loose curve.
void DrawNeedle(QPainter& p, QPointF point, double length, const QColor& thread) {
    // y grows downwards, so the negative part lifts the eye: a length of 100 puts it 55 right of
    // the point and 85 above.
    const QPointF eye = point + QPointF(length * 0.55, -length * 0.85);
    QPainterPath loop(eye);
    loop.cubicTo(eye + QPointF(length * 0.4, -length * 0.1), eye + QPointF(length * 0.2, length * 0.6),
                 point + QPointF(length * 0.1, length * 0.05));
    // drawPath also fills with the current brush, which DrawFabric leaves at the hole colour;
    // without this the loop would be a filled shape.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(thread, std::max(1.0, length / 22), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(loop);
    p.setPen(QPen(NeedleColour, std::max(1.5, length / 12), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(point, eye);
    p.setPen(QPen(Qt::white, 1));
    p.drawPoint(eye - QPointF(length * 0.04, -length * 0.06));
}

// stitched must lie between 0 and the size of HeartCells, as it indexes the array unchecked.
void DrawHeart(QPainter& p, QPointF origin, double cell, int stitched) {
    for (int i = 0; i < stitched; ++i)
        DrawCross(p, origin.x() + HeartCells[i][0] * cell, origin.y() + HeartCells[i][1] * cell, cell, StitchRed);
}

// Small four-pointed glints around the heart.
void DrawGlints(QPainter& p, QPointF origin, double cell, int phase) {
    // Positions are in cells from the heart's origin, so negative ones lie left of or above it.
    // phase must be 0 or 1, choosing one set of three.
    const QPointF spots[2][3] = {
        {{-0.4, -0.3}, {5.3, 1.2}, {3.4, 3.8}},
        {{5.2, -0.4}, {-0.3, 2.0}, {1.2, 3.9}},
    };
    p.setPen(QPen(QColor(255, 205, 60), std::max(1.0, cell / 8), Qt::SolidLine, Qt::RoundCap));
    for (const QPointF& s : spots[phase]) {
        const QPointF c = origin + s * cell;
        const double r = cell * 0.45;
        p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
        p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
    }
}

}  // namespace

QPixmap DrawProgramLogo(QSize size) {
    QPixmap logo(size);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, size.width(), size.height());
    // Eight cells across leave 1.5 on each side of the five-cell letter, and ten down leave room
    // for the text. A size of 160 by 200 gives a cell of 20.
    const double cell = std::max(4.0, std::min(size.width() / 8.0, size.height() / 10.0));
    DrawFabric(p, all, cell);

    // The letter K, seven cells tall, in cross stitches.
    static const char* const Letter[7] = {"X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"};
    // At 160 by 200 the letter starts at (30, 20) and ends at y = 160; the text box below starts
    // at 166.
    const QPointF origin((size.width() - 5 * cell) / 2, cell);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            if (Letter[row][col] == 'X')
                DrawCross(p, origin.x() + col * cell, origin.y() + row * cell, cell,
                          row < 4 ? StitchRed : StitchShade);
    DrawNeedle(p, origin + QPointF(4.6 * cell, 7.6 * cell), 2.4 * cell, StitchRed);

    // The program's initials under the letter.
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(std::max(6, static_cast<int>(cell * 1.1)));
    p.setFont(font);
    p.setPen(StitchShade);
    p.drawText(QRectF(0, size.height() - 1.7 * cell, size.width(), 1.5 * cell), Qt::AlignCenter, "KQV");
    return logo;
}

QPixmap DrawStitchingStrip(int frameSide) {
    // A frameSide below 8 is raised to 8, so the strip can be wider than the caller's own figure
    // times StripFrameCount.
    const int side = std::max(8, frameSide);
    QPixmap strip(side * StripFrameCount, side);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    const double cell = side / 7.0;
    for (int frame = 1; frame <= StripFrameCount; ++frame) {
        const QRectF box((frame - 1) * side, 0, side, side);
        // Without the clip, edge holes and the needle's thread would spill into the neighbouring
        // frame.
        p.setClipRect(box);
        DrawFabric(p, box, cell);
        const QPointF origin(box.left() + cell, box.top() + 1.5 * cell);
        // Stays 0 for frame 4. Frame 5 gives 1 and frame 17 gives 13, the whole heart.
        int stitched = 0;
        if (frame <= 3)
            stitched = static_cast<int>(HeartCells.size());
        else if (frame >= 5)
            stitched = frame - 4;
        DrawHeart(p, origin, cell, stitched);
        if (frame == 2 || frame == 3) DrawGlints(p, origin, cell, frame - 2);
        if (frame >= 5) {
            const auto& last = HeartCells[static_cast<size_t>(stitched - 1)];
            // Near the lower right corner of the newest cell, where the upper arm of its cross
            // ends, so the needle seems to have just made that stitch.
            const QPointF point = origin + QPointF((last[0] + 0.9) * cell, (last[1] + 0.9) * cell);
            DrawNeedle(p, point, 2.2 * cell, StitchRed);
        }
    }
    return strip;
}

QPixmap DrawStripBackground(QSize size) {
    QPixmap back(size);
    QPainter p(&back);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    DrawFabric(p, QRectF(0, 0, w, h), std::max(4.0, w / 7.0));

    // Three spools side by side at the foot of the box.
    const QColor threads[3] = {QColor(40, 96, 170), StitchRed, QColor(60, 140, 70)};
    // The height is the smaller limit: a box of 210 by 300 gives spools 50 wide and 66 high, as
    // 1.5 widths would be 75.
    const double spoolWidth = w / 4.2, spoolHeight = std::min(h * 0.22, spoolWidth * 1.5);
    const double top = h - spoolHeight - std::max(2.0, h * 0.03);
    for (int i = 0; i < 3; ++i) {
        // The spools start at 8, 39 and 70 % of the width; the last ends near 94 %.
        const double left = w * (0.08 + 0.31 * i);
        const QRectF body(left + spoolWidth * 0.12, top + spoolHeight * 0.12, spoolWidth * 0.76,
                          spoolHeight * 0.76);
        // Dark at both sides and lightest just left of the middle, which makes the flat rectangle
        // look round.
        QLinearGradient shine(body.topLeft(), body.topRight());
        shine.setColorAt(0, threads[i].darker(130));
        shine.setColorAt(0.45, threads[i].lighter(130));
        shine.setColorAt(1, threads[i].darker(140));
        p.setPen(Qt::NoPen);
        p.setBrush(shine);
        p.drawRect(body);
        // The wooden ends come after the thread and overlap its top and bottom edges slightly.
        p.setBrush(QColor(176, 132, 84));
        p.drawRoundedRect(QRectF(left, top, spoolWidth, spoolHeight * 0.13), 1, 1);
        p.drawRoundedRect(QRectF(left, top + spoolHeight * 0.87, spoolWidth, spoolHeight * 0.13), 1, 1);
    }
    return back;
}
