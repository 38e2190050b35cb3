// DigiStitch charts: the header with the size, the texts and the fabric, then the
// colour slots, 108 of 67 bytes in version 3 and 236 of 79 bytes in version 4.
#include "readers/digistitch/DigiStitch.h"

#include <string>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/digistitch/DigiStitchParts.h"
#include "readers/embroidery/BrandKeys.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr char DigiStitchSignature[] = "Copyright (C) Creative Craftware (TM), All Rights Reserved";
constexpr int64_t SignatureBytes = 58;

// A fixed-width text field: blanks trimmed, cut at its first NUL.
std::string ReadField(PatternInput& in, int64_t width) { return TrimAtNul(in.GetText(width), true); }

std::string BrandCodeOf(const std::string& brand) {
    if (brand == "Anchor") return "ANC";
    if (brand == "DMC") return "DMC";
    if (brand == "J&P Coats") return "JPC";
    return "CUS";
}

// A strands value of the file, or the fabric entry's first strands value when it is below 1.
Byte StrandsOr(Long value, Byte fallback) { return value < 1 ? fallback : CByte(value); }

// Slot i fills palette entry i; a slot in use makes the colour count i.
void ReadColourSlot(PatternModel& m, PatternInput& in, Integer i, bool withStrands, const std::string& font) {
    ColourEntry& e = m.Palette[i];
    const Long uses = in.GetLong();
    e.Rgb[1] = in.GetLong();
    e.Symbol = in.GetInteger();
    in.Skip(4);
    e.Description[1] = ReadField(in, 31);
    e.Number[1] = ReadField(in, 6);
    e.BrandCode[1] = BrandCodeOf(ReadField(in, 16));
    if (uses > 0)
        m.ColourCount = i;
    else
        e.Number[1] = "Unused";
    const Byte fallback = m.Palette[0].Strands[1];
    if (withStrands) {
        const Byte first = StrandsOr(in.GetLong(), fallback);
        const Byte second = StrandsOr(in.GetLong(), fallback);
        in.Skip(4);
        for (int k = 1; k <= 5; ++k) e.Strands[k] = first;
        e.Strands[6] = e.Strands[7] = second;
    } else {
        for (int k = 1; k <= 7; ++k) e.Strands[k] = fallback;
    }
    e.SymbolFont = font;
    CompleteDigiStitchColour(m, i);
}

void ReadHeader(PatternModel& m, PatternInput& in) {
    in.Skip(42);
    m.PatternHeight = CInt(in.GetLong());
    m.PatternWidth = CInt(in.GetLong());
    m.ColourCount = CInt(in.GetLong());
    in.Skip(2500);
    m.Palette[0].SymbolFont = ReadField(in, 50);
    m.Author = ReadField(in, 50);
    m.Notes = ReadField(in, 256);
    in.Skip(4);
    const std::string fabricA = ReadField(in, 31);
    const std::string fabricB = ReadField(in, 31);
    m.FabricColourName = fabricB + " " + fabricA;
    m.FabricCountX = m.FabricCountY = CInt(in.GetLong());
    in.Skip(496);
}

}  // namespace

bool ReadDigiStitch(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const Integer version = in.GetInteger();
    m.FileFormatVersion = version;
    if (in.GetText(SignatureBytes) != DigiStitchSignature) return false;
    context.MarkRecognised();
    m.OriginVariant = 1;
    ReadHeader(m, in);
    // Any other version has no slots: the grid follows the header.
    const Integer slots = version == 3 ? 100 + 8 : version == 4 ? 200 + 36 : 0;
    const std::string font = m.Palette[0].SymbolFont;
    for (int i = 1; i <= slots; ++i) ReadColourSlot(m, in, i, version == 4, font);
    // Without a slot in use the header's count stands; it must name palette entries.
    if (m.ColourCount < 0 || m.ColourCount > 255) RaiseError(ErrSubscript);
    ReadDigiStitchContent(m, in);
    return true;
}

void CompleteDigiStitchColour(PatternModel& m, Integer i) {
    ColourEntry& e = m.Palette[i];
    ApplyBrandKeyOrUnknownThread(e);
    e.Number[1] = CapitalizeWords(e.Number[1]);
    if (e.BrandCode[1] != "DMC") return;
    if (e.Number[1] == "1") {
        e.Number[1] = "Blanc";
        e.Description[1] = "White";
    } else if (e.Number[1] == "2") {
        e.Number[1] = "Ecru";
        e.Description[1] = "Ecru";
    }
}
