#pragma once
// What the reading frame (services/reading/RunReader.h) asks of the file it reads
// beyond its fields: where the selected library item lies, the lengths of a library's
// items, and the size check of what a reader found.
#include <cstdint>

#include "base/Types.h"

struct PatternModel;
struct LibraryItem;
class PatternInput;

// The length of the read window of an item in a file of fileLength bytes. An item
// whose bytes do not all lie within the file (Offset 1 to the file's length, Length
// ending by the file's end) raises 63: its read fails, not the others'. A negative
// Length (an index that lists its items out of order) counts to the file's end.
int64_t ItemWindowLength(const LibraryItem& item, int64_t fileLength);

// Sets Length of m.LibraryItems 1 to LibraryItemCount: the next item's Offset (the
// length of the file the input reads for the last) minus the item's own Offset.
void ComputeLibraryItemLengths(PatternModel& m, const PatternInput& in);

// True when the size found is valid: a design (IsEmbroidery or IsQuilting) needs a
// width and height above 0 and keeps its fabric counts; a chart first gets fabric
// counts of 0 or less replaced by 13 and needs 1 to 4000 cells each way.
bool ValidatePatternSize(PatternModel& m);
