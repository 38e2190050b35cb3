#pragma once
// The computing half of the preview composition: which picture the preview
// shows, the cell size that fits the preview area, the preview and window sizes
// and the window's place on the screen, and the origin sprite of a family.
// All measures are twips.
#include "model/PatternModel.h"

enum class PreviewKind {
    ErrorPanel,  // not read, unsupported version, no picture file, or nothing to draw
    Picture,     // a stored picture scaled to the preview
    Drawing      // the model drawn by the renderer
};

// The picture to show for the model as it stands. versionSupported is the
// version gate's verdict; pictureExists whether Pattern.PicturePath exists.
PreviewKind ChoosePreviewKind(bool versionSupported, bool pictureExists);

// Nearest whole twips, halves to even.
Long RoundTwips(Single value);

// The side of one cell (or the scale of a picture) for content of width by
// height units in the preview area; the whole-screen size (2) keeps 195 more
// twips free below. Both must be above 0.
Single FitCellSize(Single width, Single height, Integer previewSize);

struct TwipSize {
    Long Width = 0;
    Long Height = 0;
};

struct TwipRect {
    Long Left = 0;
    Long Top = 0;
    Long Width = 0;
    Long Height = 0;
};

// The twips of one device pixel of the preview: the screen's twips per logical
// pixel over its device pixel ratio (7.5 at 96 dpi on a screen of ratio 2). The
// preview keeps its layout in twips and is drawn with that many more pixels, a
// one-pixel line one device pixel wide. A ratio that is not above 0 counts as 1.
Single DeviceTwipsPerPixel(Single twipsPerPixel, double devicePixelRatio);

// Size of the error panel: the preview area less the room of the information line.
TwipSize ErrorPanelSize();

// Size of the preview for content of width by height units drawn at cellSize:
// the drawing plus the 144-twip margins and the frame.
TwipSize ContentPreviewSize(Single width, Single height, Single cellSize);

// The window's new place: it keeps its centre, and is moved back onto the screen
// where it would stick out (the left and top edges win).
TwipRect PlaceWindow(const TwipRect& old, Long width, Long height, Long screenWidth, Long screenHeight);

// The origin sprite (1 to 14) of a family, 0 for none.
int OriginSprite(Integer family, Integer variant);

// The information line is held back this far from the preview's left edge and
// is this much narrower than the room; it is laid out this high.
constexpr Long InfoLineLeft = 45;
constexpr Long InfoLineNarrower = 105;
constexpr Long InfoLineHeight = 195;
// Room kept below the preview for the information line in the error panel and
// when the window keeps the whole preview area.
constexpr Long InfoLineRoom = 240;
// The gap under the information line.
constexpr Long InfoLineGap = 45;
// The renderer's origin and the origin icon's place inside the preview.
constexpr Long PreviewOrigin = 144;
constexpr Long IconOffset = 90;
