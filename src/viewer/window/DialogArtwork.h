#pragma once
// The pictures of the About screen, drawn in code: the program logo, the strip of
// the stitching animation (frames side by side) and the background of its box.
#include <QPixmap>
#include <QSize>

inline constexpr int StripFrameCount = 17;

// The logo: a cross-stitched letter K on even-weave fabric, with needle and thread.
QPixmap DrawProgramLogo(QSize size);

// StripFrameCount square frames of frameSide pixels, side by side. Frame 1 shows a
// stitched heart, frames 2 and 3 the heart glinting, frame 4 bare fabric, and
// frames 5 to 17 the heart stitched again one cell per frame.
QPixmap DrawStitchingStrip(int frameSide);

// The box behind the strip: fabric with three spools of thread near its foot.
QPixmap DrawStripBackground(QSize size);
