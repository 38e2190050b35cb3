/*
 * Works out in twips what the preview shows and how large it and its window become.
 * ChoosePreviewKind comes first, since it turns away models without a size; FitCellSize then gives
 * the scale from which ContentPreviewSize computes the preview, and PlaceWindow positions the
 * window around the old centre.
 */
#include "viewer/shell/PreviewLayout.h"

#include <cmath>

#include "readers/FamilyTable.h"
#include "viewer/shell/ShellState.h"

PreviewKind ChoosePreviewKind(bool versionSupported, bool pictureExists) {
    if (!versionSupported) return PreviewKind::ErrorPanel;
    if (Pattern.PictureMode != 0) return pictureExists ? PreviewKind::Picture : PreviewKind::ErrorPanel;
    // A model that passed the gate without a size has nothing to draw and must
    // not reach the cell-size division.
    if (Pattern.PatternWidth <= 0 || Pattern.PatternHeight <= 0) return PreviewKind::ErrorPanel;
    return PreviewKind::Drawing;
}

Long RoundTwips(Single value) {
    double r = std::nearbyint(static_cast<double>(value));
    // Written as a negated test so that NaN fails it too; NaN and values outside the range give 0.
    if (!(r > -2147483648.0 && r < 2147483647.0)) return 0;
    return static_cast<Long>(r);
}

Single FitCellSize(Single width, Single height, Integer previewSize) {
    Single spare = previewSize == 2 ? 195.0f : 0.0f;
    Single byWidth = (PreviewAreaWidth - 288 - 15) / width;
    Single byHeight = (PreviewAreaHeight - 288 - 255 - spare) / height;
    // The smaller scale fits both ways. In an area of 9600 by 7200, 100 by 100 cells allow 92.97
    // across and 66.57 down, so 66.57 is taken; the preview is then 6960 high and leaves 240 for
    // the information line.
    return byWidth < byHeight ? byWidth : byHeight;
}

Single DeviceTwipsPerPixel(Single twipsPerPixel, double devicePixelRatio) {
    if (!(devicePixelRatio > 0) || !std::isfinite(devicePixelRatio)) return twipsPerPixel;
    return static_cast<Single>(twipsPerPixel / devicePixelRatio);
}

TwipSize ErrorPanelSize() { return {RoundTwips(PreviewAreaWidth), RoundTwips(PreviewAreaHeight - InfoLineRoom)}; }

TwipSize ContentPreviewSize(Single width, Single height, Single cellSize) {
    Single w = width * cellSize + 303;
    Single h = height * cellSize + 303;
    return {RoundTwips(w), RoundTwips(h)};
}

TwipRect PlaceWindow(const TwipRect& old, Long width, Long height, Long screenWidth, Long screenHeight) {
    TwipRect r;
    r.Width = width;
    r.Height = height;
    // Half the change in width moves the left edge: from left 2000 and width 4000 to width 6000
    // gives 1000, with the centre still at 4000.
    r.Left = RoundTwips(static_cast<Single>(old.Width - width) / 2 + old.Left);
    r.Top = RoundTwips(static_cast<Single>(old.Height - height) / 2 + old.Top);
    if (r.Left < 0) {
        r.Left = 0;
    } else if (r.Left + width > screenWidth) {
        r.Left = screenWidth - width;
    }
    if (r.Top < 0) {
        r.Top = 0;
    } else if (r.Top + height > screenHeight) {
        r.Top = screenHeight - height;
    }
    return r;
}

int OriginSprite(Integer family, Integer variant) {
    if (family == FamilyNone) return IconNothingReadable;
    return IconOfOrigin(family, variant);
}
