#pragma once
// The thread colours of a PES design read from its stitch blocks: the file's own colour
// list (versions 50, 56, 60) or thread list (versions 90, 100), the colour table of its
// PEC section, or the Brother chart by the blocks' colour indexes.
#include <cstdint>
#include <vector>

#include "model/PatternModel.h"
#include "readers/embroidery/ThreadCharts.h"
#include "services/reading/PatternInput.h"

// Where the header's texts start (0-based); the first is the design name.
constexpr int64_t PesDesignTextsAt = 16;

bool PesHasColourList(Single version);

// Sets the thread of each colour 1 to ColourCount, whose block named it by the colour
// index colourIndexes[c] (as mapped; element 0 unused). The file's own list decides
// where it is read. Otherwise, where the blocks' indexes are no chart indexes (from
// version 50 on they are positions in the file's list; index 0 names no thread in any
// version), the PEC section's colour table decides, when it lists one thread per colour.
// Every other colour is the Brother chart's thread of its index. Never fails but for a
// brand without a key (see CompletePesColours).
void TakePesColours(PatternModel& m, PatternInput& in, int64_t pecOffset,
                    const std::vector<Integer>& colourIndexes);

// Brother chart colours by the number in Number(1), list colours for other brands, custom
// threads else; a brand whose key PalKeys.tbl lacks fails the read.
void CompletePesColours(PatternModel& m, const ThreadChart& chart);
