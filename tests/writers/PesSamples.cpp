// PES samples: a design in the plain layout, in each layout with a thread list, with
// the longer block headers of version 110, and one of the PEC section alone.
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
    // Without a stitch block among the objects: the design of the PEC section.
    PesDesign pec;
    pec.Version = "0070";
    pec.Objects = false;
    pec.Pec = PecDesign{{5, 29},
                        PecMove(10, 5) + PecMove(200, -100) + PecMove(-300, 20, 0x10) + PecColourChange() +
                            PecMove(-5, -60) + PecEnd()};
    samples.push_back(WholeSample("design of the PEC section", PesFile(pec)));
    return samples;
});
