#pragma once
// PCStitch side files that hold whole patterns behind a header of their own:
// pattern libraries (PLB), stitched fonts (STF) and CXS files (a CustomStitch
// pattern, or a plain pattern as it stands). Their readers record the file's
// version and list the patterns as library items; the pattern reader then reads
// one item at a time.
#include "services/reading/ReadContext.h"
#include <string>

struct PatternModel;

class PatternInput;

// True when the file starts with "PCStitch ? Library File": every pattern of the
// library is listed (none when its count is 0).
bool ReadPcStitchLibrary(ReadContext& context);
// True when the file starts with "PCStitch ? Stitched Font File": its one
// pattern is listed, and the font's two information texts are kept.
bool ReadPcStitchFont(ReadContext& context);
// True when the file starts with "PCStitch ? Pattern File" (the whole file is
// its one item, named after the file) or "PCStitch ? CustomStitch".
bool ReadPcStitchCxs(ReadContext& context);

// Lists the pattern that starts at the read position and runs to the end of the
// file as the file's one library item.
void ListFollowingPattern(PatternModel& m, const PatternInput& in, const std::string& name);
