#pragma once
// The main window's measures in pixels: the frame the window manager puts
// around it, its place on the screen when it is fitted to a new preview, and the
// narrowest it may become. The centre-keeping arithmetic itself works in twips
// (PlaceWindow); here the frame is added to the old and the new size alike, so
// that showing the same preview again never moves the window.
#include <QMargins>
#include <QRect>
#include <QSize>

class QFont;
class QWidget;

// Whole pixels of a measure in twips, to the nearest.
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);

// The frame around a top-level window: its frame geometry less its geometry.
// Zero until a window manager has framed the shown window (and offscreen).
QMargins MeasuredFrame(const QWidget& window);

// The window's new outer rectangle (frame included) when its client area (menu
// bar included) becomes client: the old outer rectangle's centre is kept, and
// the window is moved back into screen (the screen's area that desktop panels
// leave free, in pixels) where it would stick out. The new outer size is exactly
// client grown by frame.
QRect PlaceWindowFrame(const QRect& oldOuter, const QSize& client, const QMargins& frame, const QRect& screen);

// The narrowest room (pixels) the window gives its preview: as wide as its menu
// bar (menuBarWidth) and wide enough for an information line of
// ReadableInfoLineChars average characters of font.
int MinimumRoomWidth(int menuBarWidth, const QFont& font);
constexpr int ReadableInfoLineChars = 40;
