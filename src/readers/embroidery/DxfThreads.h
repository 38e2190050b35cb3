#pragma once
// The threads of a DXF drawing: each layer of the LAYER table an entry of its AutoCAD
// colour, an entity of a colour of its own an entry of that layer and colour, and at
// the end a layer named like "DMC-310" the thread of that brand and number.
#include <bitset>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "model/PatternModel.h"
#include "readers/embroidery/DxfEntities.h"

class DxfThreads {
public:
    // layers: the drawing's layer names, by which layers are named here.
    DxfThreads(PatternModel& m, const DxfNames& layers) : M(m), Layers(layers) {}

    // A layer of the LAYER table; colour: its colour number's text, empty when it has none.
    void AddLayer(Long layer, std::string_view colour, bool hasColour);
    // The layer of the entity drawn next: the first entry of that layer, when there is
    // one; the current entry stays otherwise.
    void SelectLayer(Long layer);
    // The entry of a point of the entity's own colour number (1 to 255; any other: the
    // layer's).
    Integer PointColour(Integer entityColour);
    // Brands and numbers from the layer names, the brand keys' fields and every symbol.
    void Finish();

private:
    Integer NewEntry(Long layer);
    Integer LayerEntry(Long layer);
    Integer BlackLayerEntry(Long layer);

    PatternModel& M;
    const DxfNames& Layers;
    Integer Colour = 0;
    Long LayerName = DxfNames::None;
    // The first entry of each layer (0: none yet), by the layer's number.
    std::vector<Integer> FirstEntries;
    // The layer of each entry.
    Long EntryLayers[256] = {};
    // The AutoCAD colour number each layer's entry shows (a black one shows colour 7).
    Integer LayerColours[256] = {};
    // The entries of entity colours by layer and colour number; their Number is the
    // layer name as it stands, never a brand and a thread number.
    std::map<std::pair<Long, Integer>, Integer> EntityEntries;
    std::bitset<256> EntityColourEntries;
};
