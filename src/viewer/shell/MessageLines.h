#pragma once
// The lines of a message and the whole lines of it that the message dialog shows.
//
// The dialog shows at most MessageBoxHeight twips of text; a taller message scrolls
// by lines. Positions and counts are 32-bit, so texts of any length (release notes
// come from the update server) are split without overflow.
#include <functional>
#include <string>
#include <vector>

#include "model/PatternModel.h"

inline constexpr Long MessageBoxHeight = 6000;

// Height in twips of a block of lineCount lines in the dialog's font.
using LineBlockHeight = std::function<Long(Long lineCount)>;

struct MessageLineTable {
    std::string Text;
    // Index 0 to LastIndex: entries 0 and 1 are 0, then the 1-based position of each
    // line feed in order, last the text length plus 1. Line k lies between
    // LineStarts[k] and LineStarts[k + 1], both excluded.
    std::vector<Long> LineStarts;
    Long LastIndex = 0;
    Long FirstShownLine = 0;  // 0 and 1 both show from the start
    Long EndBoundary = 0;     // the shown lines end before this boundary
    bool ScrollBarShown = false;
    Long ScrollMaximum = 1;  // the first line from which the rest of the text fits
};

// Builds the table for text, works out the scroll range and shows from the start.
void SplitMessageLines(MessageLineTable& table, const std::string& text, const LineBlockHeight& height);

// Shows as many whole lines from FirstShownLine on as fit into MessageBoxHeight (at
// least one) and gives their text.
std::string ShowMessageLines(MessageLineTable& table, const LineBlockHeight& height);

// Shows from line first on, as the scroll bar does.
std::string ScrollMessageLines(MessageLineTable& table, Long first, const LineBlockHeight& height);
