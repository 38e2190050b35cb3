// XS Pro thread colours: completion as DMC threads and the shading of the
// versions that store colours inverted.
#include <algorithm>
#include <cstdint>
#include <string>

#include "model/PatternModel.h"
#include "readers/xspro/XsPro.h"
#include "services/Conversions.h"
#include "services/ColourChannels.h"
#include "services/TextHelpers.h"

namespace {

// One component times the shade factor, rounded half to even and held within 0 to 255.
Long ShadedComponent(int value, Single factor) {
    const double v = RoundHalfEven(static_cast<double>(value) * static_cast<double>(factor));
    return static_cast<Long>(std::clamp(v, 0.0, 255.0));
}

// The stored colour is inverted and carries a signed shade percentage p in its
// top byte; the brightest component keeps its value, the other two lose the
// spread between brightest and dimmest, and all three are scaled by 1 - p / 100.
Long ShadedColour(Long stored) {
    const int percent = static_cast<int8_t>(static_cast<uint32_t>(stored) >> 24);
    // A percentage above 100 darkens to black, never below it.
    const Single factor = std::max(static_cast<Single>(1 - percent * 0.01), 0.0f);
    const Long inverted = InvertColour(stored);
    int r = inverted & 0xFF;
    int g = (inverted >> 8) & 0xFF;
    int b = (inverted >> 16) & 0xFF;
    const int high = std::max({r, g, b});
    const int spread = high - std::min({r, g, b});
    if (high == r) {
        g -= spread;
        b -= spread;
    } else if (high == g) {
        r -= spread;
        b -= spread;
    } else {
        r -= spread;
        g -= spread;
    }
    return ShadedComponent(r, factor) | (ShadedComponent(g, factor) << 8) | (ShadedComponent(b, factor) << 16);
}

}  // namespace

void CompleteXsProColour(PatternModel& m, Integer slot) {
    ColourEntry& e = m.Palette[slot];
    SetDmcBrandKeys(e);
    e.Maker[1] = "DMC";
    e.LineName[1] = "DMC";
    std::string& number = e.Number[1];
    if (Left(number, 1) == ":") number = Mid(number, 2);
    number = CapitalizeWords(number);
    if (number.empty()) {
        number = "#" + std::to_string(slot);
        e.Description[1] = "Unknown floss number";
    } else if (number == "Ecrut") {
        number = "Ecru";
        e.Description[1] = "Ecru";
    } else if (number == "000") {
        number = "Blanc";
        e.Description[1] = "White";
    }
    e.SymbolFont = "Cross Stitch 2";
    e.Symbol = static_cast<Integer>(slot + 32);
}

void ShadeXsProColours(PatternModel& m, Integer lastEntry) {
    for (int k = 0; k <= lastEntry; ++k) {
        Long& rgb = m.Palette[k].Rgb[1];
        rgb = ShadedColour(rgb);
    }
}
