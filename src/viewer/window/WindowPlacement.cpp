/*
 * Turns twips into whole pixels and works out the main window's outer rectangle and its least
 * width. PlaceWindowFrame goes from pixels to twips for PlaceWindow and back again.
 */
#include "viewer/window/WindowPlacement.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "viewer/shell/PreviewLayout.h"
#include "viewer/shell/ShellState.h"

int TwipsToPixelsX(double twips) { return static_cast<int>(std::nearbyint(twips / TwipsPerPixelX)); }
int TwipsToPixelsY(double twips) { return static_cast<int>(std::nearbyint(twips / TwipsPerPixelY)); }

QMargins MeasuredFrame(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    // QRect's right and bottom edges lie one pixel inside in both rectangles, so that offset
    // cancels in the differences; a negative difference counts as 0.
    return QMargins(std::max(0, inner.left() - outer.left()), std::max(0, inner.top() - outer.top()),
                    std::max(0, outer.right() - inner.right()), std::max(0, outer.bottom() - inner.bottom()));
}

QRect PlaceWindowFrame(const QRect& oldOuter, const QSize& client, const QMargins& frame, const QRect& screen) {
    const QSize outer = client.grownBy(frame);
    auto twipsX = [](int pixels) { return RoundTwips(static_cast<Single>(pixels) * TwipsPerPixelX); };
    auto twipsY = [](int pixels) { return RoundTwips(static_cast<Single>(pixels) * TwipsPerPixelY); };
    // The placing works from the area's top-left corner.
    const QPoint origin = screen.topLeft();
    // Positions are taken relative to the screen's corner, which is added back at the end: on a
    // screen starting at x = 1920 a window at 2000 goes in as 80.
    const TwipRect old{twipsX(oldOuter.x() - origin.x()), twipsY(oldOuter.y() - origin.y()),
                       twipsX(oldOuter.width()), twipsY(oldOuter.height())};
    const TwipRect place = PlaceWindow(old, twipsX(outer.width()), twipsY(outer.height()), twipsX(screen.width()),
                                       twipsY(screen.height()));
    // The size returned is the pixel size itself, not one converted back from twips, so rounding
    // can shift the position but not the size.
    return QRect(origin + QPoint(TwipsToPixelsX(place.Left), TwipsToPixelsY(place.Top)), outer);
}

int MinimumRoomWidth(int menuBarWidth, const QFont& font) {
    const int line = QFontMetrics(font).averageCharWidth() * ReadableInfoLineChars +
                     TwipsToPixelsX(InfoLineNarrower);
    return std::max(menuBarWidth, line);
}
