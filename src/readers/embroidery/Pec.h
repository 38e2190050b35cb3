#pragma once
// The PEC section of a Brother PES file: the part an embroidery machine reads, which
// holds the whole design on its own.
#include <cstdint>
#include <vector>

#include "model/PatternModel.h"
#include "readers/PointBox.h"
#include "services/reading/PatternInput.h"

// Reads the design of the PEC section that starts at the 0-based offset into m: one
// colour for each colour change plus one, whose Number(1) is the Brother chart index
// that the section's header lists for it (empty beyond the list), and the stitches in
// 0.1 mm, y growing downward, with the box they reach. A section that the file does not
// hold whole, up to its end code, or that has no stitch, fails the read; so does one
// whose graphic block is too short for a stitch record (a blank design's), whatever
// bytes follow it.
PointBox ReadPecSection(PatternModel& m, PatternInput& in, int64_t offset);

// The chart index of each colour that the colour table of the PEC section at the 0-based
// offset lists, in the order of the colour changes: the byte at offset 48, plus 1, for
// the count, then one byte per colour. Empty when the file does not hold the table whole;
// it never fails the read.
std::vector<Integer> PecColourTable(PatternInput& in, int64_t offset);
