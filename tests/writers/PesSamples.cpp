// PES samples: a design in the plain layout, in each layout with a thread list, and with
// the longer block headers of version 110.
#include <string>
#include <vector>

#include "FormatSamples.h"
#include "PesWriter.h"

KQV_FORMAT_SAMPLES("PES", [] {
    using namespace designwriter;
    std::vector<FormatSample> samples;
    for (const char* version : {"0001", "0050", "0056", "0060", "0090", "0100", "0110"}) {
        PesDesign d;
        d.Version = version;
        d.Blocks = {{1, 74, {{100, 100}, {110, 100}, {120, 0x3F80}}},
                    {0, 67, {{130, 110}, {130, 120}}},
                    {0, 62, {{140, 120}}}};
        if (PesHasList(version) || PesHasThreadList(version))
            d.List = {{"001", "White", "Brother", 0xFFFFFF}, {"002", "Red", "Brother", 0x0000FF}};
        FormatSample s = WholeSample(std::string("design ") + version, PesFile(d));
        // With a thread list the colours come from the list: the padding after the stitch
        // section and the PEC section (48 bytes and the colour count) go unread.
        if (PesHasList(version)) s.NeededLength -= 8 + 49;
        samples.push_back(s);
    }
    return samples;
});
