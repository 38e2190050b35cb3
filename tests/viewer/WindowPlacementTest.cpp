// The window's place in pixels with the frame a window manager adds, and the
// narrowest room it gives a preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "viewer/shell/PreviewLayout.h"
#include "viewer/shell/ShellState.h"
#include "viewer/window/WindowPlacement.h"

namespace {

class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        TwipsPerPixelX = 15;
        TwipsPerPixelY = 15;
    }
    // An openbox-like frame: one pixel at the sides and below, a 20-pixel title bar.
    const QMargins Frame{1, 20, 1, 1};
    const QRect Screen{0, 0, 1280, 1024};
};

TEST_F(WindowPlacementTest, ShowingTheSameSizeAgainNeverMovesTheWindow) {
    const QSize client(424, 460);
    QRect outer = PlaceWindowFrame(QRect(QPoint(300, 200), QSize(640, 480)), client, Frame, Screen);
    EXPECT_EQ(outer.size(), QSize(426, 481));
    const QRect first = outer;
    // A slide show: every step places the framed window from where it stands.
    for (int step = 0; step < 20; ++step) outer = PlaceWindowFrame(outer, client, Frame, Screen);
    EXPECT_EQ(outer, first);
}

TEST_F(WindowPlacementTest, ChangingSizeKeepsTheCentreOfTheFramedWindow) {
    QRect outer(QPoint(427, 271), QSize(426, 481));
    const QPoint centre = outer.center();
    for (const QSize client : {QSize(247, 474), QSize(424, 460), QSize(100, 900), QSize(424, 460)}) {
        outer = PlaceWindowFrame(outer, client, Frame, Screen);
        EXPECT_EQ(outer.size(), client.grownBy(Frame));
        EXPECT_NEAR(outer.center().x(), centre.x(), 1) << client.width();
        EXPECT_NEAR(outer.center().y(), centre.y(), 1) << client.height();
    }
}

TEST_F(WindowPlacementTest, FramedWindowIsMovedBackOntoTheScreen) {
    const QSize client(600, 400);
    // Past the right and bottom edges: the frame's edges go onto the screen's.
    QRect outer = PlaceWindowFrame(QRect(QPoint(1000, 900), QSize(200, 100)), client, Frame, Screen);
    EXPECT_EQ(outer.right() + 1, Screen.width());
    EXPECT_EQ(outer.bottom() + 1, Screen.height());
    // Left of and above the screen: it starts at 0.
    outer = PlaceWindowFrame(QRect(QPoint(-50, -30), QSize(200, 100)), client, Frame, Screen);
    EXPECT_EQ(outer.topLeft(), QPoint(0, 0));

    // A desktop panel 30 pixels high along the top: the window stays below it.
    const QRect belowPanel(0, 30, 1280, 994);
    outer = PlaceWindowFrame(QRect(QPoint(-50, -30), QSize(200, 100)), client, Frame, belowPanel);
    EXPECT_EQ(outer.topLeft(), QPoint(0, 30));
    outer = PlaceWindowFrame(QRect(QPoint(1000, 900), QSize(200, 100)), client, Frame, belowPanel);
    EXPECT_EQ(outer.bottom() + 1, 1024);
}

TEST_F(WindowPlacementTest, NarrowestRoomHoldsTheMenuAndAReadableLine) {
    const QFont font = QApplication::font();
    const int line = QFontMetrics(font).averageCharWidth() * ReadableInfoLineChars;
    const int narrower = TwipsToPixelsX(InfoLineNarrower);
    EXPECT_EQ(MinimumRoomWidth(10, font), line + narrower);
    EXPECT_EQ(MinimumRoomWidth(line + 500, font), line + 500);
}

}  // namespace
