#pragma once
// Colour arithmetic of the preview: the YCbCr inverse, the contrasting colour,
// the shading levels of the 3D look, and the display colours of the palette and
// the coloured boxes. Channel splitting, inversion and the components are the
// general colour helpers of services/ColourChannels.h. Colours hold red in bits 0-7,
// green in 8-15 and blue in 16-23; the top byte is ignored on input and 0 on output.
#include "model/PatternModel.h"

// Red, green and blue from the luma Y and the chroma Cb, Cr (128 = no colour),
// each rounded down and held within 0..255.
Long ConvertYCbCrToRgb(Integer y, Integer cb, Integer cr);

// White (&HFFFFFF) for a dark colour, black (0) for a light one.
Long GetContrastColour(Long colour);

// Shading levels of ShadeColour.
enum : Integer {
    ShadeBase = 0,
    ShadeLight = 1,
    ShadeDark = 2,
    ShadeLighter = 3,  // the light shade of the light shade
    ShadeDarker = 4    // the dark shade of the dark shade
};

// The colour with its luma changed by the level and its chroma kept; any other
// level gives black.
Long ShadeColour(Long colour, Integer level);

// Derives DisplayColours 1 (fill), 5 (light bevel) and 6 (dark bevel) of the model's
// palette entries 0 to ColourCount from their thread colours and the 3D level, and
// the DisplayColour of every coloured box. Run before every full render.
void ComputePaletteDisplayColours(PatternModel& model);
