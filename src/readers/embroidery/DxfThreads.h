#pragma once
// The threads of a DXF drawing: each layer of the LAYER table an entry of its AutoCAD
// colour, an entity of a colour of its own an entry of that layer and colour, and at
// the end a layer named like "DMC-310" the thread of that brand and number.
#include <bitset>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "model/PatternModel.h"

class DxfThreads {
public:
    explicit DxfThreads(PatternModel& m) : M(m) {}

    // A layer of the LAYER table; colour: its colour number's text, empty when it has none.
    void AddLayer(const std::string& name, std::string_view colour, bool hasColour);
    // The layer of the entity drawn next: the first entry of that name, when there is
    // one; the current entry stays otherwise.
    void SelectLayer(const std::string& name);
    // The entry of a point of the entity's own colour number (1 to 255; any other: the
    // layer's).
    Integer PointColour(Integer entityColour);
    // Brands and numbers from the layer names, the brand keys' fields and every symbol.
    void Finish();

private:
    Integer NewEntry(const std::string& name);
    Integer BlackLayerEntry(const std::string& name);

    PatternModel& M;
    Integer Colour = 0;
    std::string LayerName;
    // The last layer found and its entry: a found layer's first entry stays its first.
    std::string FoundName;
    Integer Found = 0;
    // The AutoCAD colour number each layer's entry shows (a black one shows colour 7).
    Integer LayerColours[256] = {};
    // The entries of entity colours by layer name and colour number; their Number is
    // the layer name as it stands, never a brand and a thread number.
    std::map<std::pair<std::string, Integer>, Integer> EntityEntries;
    std::bitset<256> EntityColourEntries;
};
