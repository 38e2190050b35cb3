#include "readers/embroidery/DxfThreads.h"

#include <algorithm>
#include <cstdint>

#include "base/RunError.h"
#include "readers/embroidery/BrandKeys.h"
#include "readers/embroidery/DxfTags.h"
#include "services/Conversions.h"
#include "services/LangIds.h"
#include "services/Language.h"
#include "services/ThreadTables.h"

namespace {

constexpr Integer BlackColour = 7;

// An AutoCAD colour number as the colour shown: 7 (white on a dark ground) is drawn
// black on a light ground, as CAD programs show it.
Long AcadRgb(Integer c) { return c == BlackColour ? 0 : AcadColours[c]; }

// A layer name such as "DMC-310": a brand code of three characters, a dash, a number.
bool IsBrandLayerName(const std::string& name) { return Like(name, "\?\?\?-*"); }

// A DMC thread takes its colour from the floss table when the table has its number.
void TakeFlossColour(ColourEntry& e) {
    if (e.BrandCode[1] != "DMC") return;
    const Integer k = FindInSortedTable(SearchFloss, e.Number[1], 1, FlossCount);
    if (k > 0) e.Rgb[1] = Flosses[k].Column[2];
}

}  // namespace

Integer DxfThreads::NewEntry(Long layer) {
    if (M.ColourCount >= 255) RaiseError(ErrSubscript);
    ++M.ColourCount;
    M.Palette[M.ColourCount].Number[1] = Layers.Name(layer);
    EntryLayers[M.ColourCount] = layer;
    return M.ColourCount;
}

// A new entry of a layer, its first unless the layer has one already.
Integer DxfThreads::LayerEntry(Long layer) {
    const Integer i = NewEntry(layer);
    if (static_cast<size_t>(layer) >= FirstEntries.size()) FirstEntries.resize(static_cast<size_t>(layer) + 1, 0);
    if (FirstEntries[static_cast<size_t>(layer)] == 0) FirstEntries[static_cast<size_t>(layer)] = i;
    return i;
}

void DxfThreads::AddLayer(Long layer, std::string_view colour, bool hasColour) {
    const Integer i = LayerEntry(layer);
    if (!hasColour) return;
    ColourEntry& e = M.Palette[i];
    e.BrandCode[1] = "ACA";
    Integer c = DxfInteger(colour);
    // A layer that is turned off keeps its colour as a negative number.
    if (c >= -255 && c <= -1) c = static_cast<Integer>(-c);
    if (c < 1 || c > 255) c = 1;
    const bool black = Layers.Name(layer) == "0";
    e.Rgb[1] = black ? 0 : AcadRgb(c);
    LayerColours[i] = black ? BlackColour : c;
}

void DxfThreads::SelectLayer(Long layer) {
    LayerName = layer;
    if (layer >= 0 && static_cast<size_t>(layer) < FirstEntries.size() &&
        FirstEntries[static_cast<size_t>(layer)] != 0)
        Colour = FirstEntries[static_cast<size_t>(layer)];
    // A layer the table lacks (such as the layer "0" that every drawing has) gets its
    // entry with its first point drawn in the layer's colour.
}

Integer DxfThreads::BlackLayerEntry(Long layer) {
    const Integer i = LayerEntry(layer);
    M.Palette[i].BrandCode[1] = "ACA";
    M.Palette[i].Rgb[1] = 0;
    LayerColours[i] = BlackColour;
    return i;
}

// Points drawn in the colour of a layer the table lacks, before any layer is known, get
// a black entry of their own, named after the layer selected ("0" when none is), rather
// than the fabric's entry 0. An entity of another colour than its layer's takes the
// entry of that layer and colour.
Integer DxfThreads::PointColour(Integer entityColour) {
    const Integer own = entityColour >= 1 && entityColour <= 255 ? entityColour : 0;
    const Long selected = LayerName == DxfNames::None ? DxfLayerZero : LayerName;
    if (own == 0 || (Colour != 0 && own == LayerColours[Colour])) {
        if (Colour == 0) Colour = BlackLayerEntry(selected);
        return Colour;
    }
    const Long layer = Colour != 0 ? EntryLayers[Colour] : selected;
    const auto key = std::make_pair(layer, own);
    const auto found = EntityEntries.find(key);
    if (found != EntityEntries.end()) return found->second;
    const Integer i = NewEntry(layer);
    M.Palette[i].BrandCode[1] = "ACA";
    M.Palette[i].Rgb[1] = AcadRgb(own);
    EntityColourEntries.set(static_cast<size_t>(i));
    EntityEntries.emplace(key, i);
    return i;
}

void DxfThreads::Finish() {
    for (int i = 1; i <= M.ColourCount; ++i) {
        ColourEntry& e = M.Palette[i];
        if (!EntityColourEntries.test(static_cast<size_t>(i)) && IsBrandLayerName(e.Number[1])) {
            const int64_t dash = InStr(e.Number[1], "-");
            e.BrandCode[1] = Left(e.Number[1], dash - 1);
            e.Number[1] = Mid(e.Number[1], dash + 1);
            TakeFlossColour(e);
        }
        const Integer k = FindBrandKey(e.BrandCode[1]);
        if (k > 0) {
            CopyBrandKeyFields(e, k);
        } else {
            e.BrandCode[1] = "CUS";
            e.ChartBrand[1] = 253;
            e.ThreadKind = 254;
            e.MakerNumber = 254;
            e.LineName[1] = GetLangText(TextUnknownBrand);
            e.Maker[1] = e.LineName[1];
        }
        e.Symbol = static_cast<Integer>(std::min(i + 32, 255));
        e.SymbolFont = "Arial";
    }
}
