/*
 * Shading here works on luma alone: a colour is split into channels, its luma is moved, and the
 * result goes back to RGB with the old chroma. SplitRgb hands its result over in shared variables,
 * so a split and the reading of its channels belong together. The palette loop builds the fill and
 * both bevels from these shades.
 */
#include "render/ColourMaths.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "services/Conversions.h"
#include "services/ColourChannels.h"
#include "services/Settings.h"

namespace {

Long Channel(double v) { return static_cast<Long>(std::clamp(std::floor(v), 0.0, 255.0)); }

// Levels 0 to 2: a new luma from the old one, chroma unchanged.
Long ShadeOnce(Long colour, Integer level) {
    SplitRgb(colour);
    const Integer r = SplitRed, g = SplitGreen, b = SplitBlue;
    const double y = GetColourComponent(0, r, g, b);
    const Integer cb = GetColourComponent(1, r, g, b);
    const Integer cr = GetColourComponent(2, r, g, b);
    double shaded;
    switch (level) {
        // For an old luma of 100 the base shade gives 119, the light one 158.3 (rounded to 158)
        // and the dark one 80.
        case ShadeBase: shaded = 0.71 * y + 48; break;
        case ShadeLight: shaded = 0.623 * y + 96; break;
        default: shaded = 0.8 * y; break;
    }
    return ConvertYCbCrToRgb(static_cast<Integer>(RoundHalfEven(shaded)), cb, cr);
}

}  // namespace

Long ConvertYCbCrToRgb(Integer y, Integer cb, Integer cr) {
    const double c = cb - 128.0, r = cr - 128.0, l = y;
    const Long red = Channel(1.402 * r + l);
    const Long green = Channel((l - 0.344136 * c) - 0.714136 * r);
    const Long blue = Channel(1.772 * c + l);
    return red + 256 * green + 65536 * blue;
}

Long GetContrastColour(Long colour) {
    SplitRgb(colour);
    // The factor copies one byte into all three channels: 255 becomes 0xFFFFFF and 0 stays 0.
    return GetColourComponent(4, SplitRed, SplitGreen, SplitBlue) * 0x010101;
}

Long ShadeColour(Long colour, Integer level) {
    switch (level) {
        case ShadeBase:
        case ShadeLight:
        case ShadeDark: return ShadeOnce(colour, level);
        case ShadeLighter: return ShadeOnce(ShadeOnce(colour, ShadeLight), ShadeLight);
        case ShadeDarker: return ShadeOnce(ShadeOnce(colour, ShadeDark), ShadeDark);
        default: return 0;
    }
}

void ComputePaletteDisplayColours(PatternModel& model) {
    const Integer count = model.ColourCount;
    const Integer level = ThreeDLevel[0];
    for (int i = 0; i <= count; ++i) {
        ColourEntry& e = model.Palette[i];
        auto& slot = e.DisplayColours;
        slot[1] = e.Rgb[1];
        if (level >= 1 && i >= 1) {
            // The order matters: the light bevel comes from the thread colour, the dark one from
            // the fill already shaded. A grey of luma 100 gives about 158, 119 and 95 for slots 5,
            // 1 and 6.
            slot[5] = ShadeColour(slot[1], ShadeLight);
            slot[1] = ShadeColour(slot[1], ShadeBase);
            slot[6] = ShadeColour(slot[1], ShadeDark);
            if (level == 2) std::swap(slot[5], slot[6]);
            if (level == 3) std::swap(slot[1], slot[5]);
        }
    }
    for (int i = 1; i <= model.BoxCount; ++i) model.ColourBoxes[i].DisplayColour = model.ColourBoxes[i].Rgb;
}
