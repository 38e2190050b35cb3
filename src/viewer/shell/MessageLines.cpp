/*
 * Cuts a message into lines at its line feeds and picks the whole lines that fit the dialog,
 * measuring heights through the caller's function. Splitting comes first, since showing and
 * scrolling index the table it builds. Scrolling sets the first line and puts the end boundary
 * back to the end of the text; showing then draws that boundary in until the block fits.
 */
#include "viewer/shell/MessageLines.h"

#include <algorithm>

namespace {

// "a\nb" gives the starts 0, 0, 2, 4, so LastIndex is 3 and there are 2 lines.
Long LineCount(const MessageLineTable& t) { return t.LastIndex - 1; }

// The number of lines from FirstShownLine up to EndBoundary.
Long ShownLineCount(const MessageLineTable& t) { return t.EndBoundary - std::max<Long>(t.FirstShownLine, 1); }

}  // namespace

void SplitMessageLines(MessageLineTable& t, const std::string& text, const LineBlockHeight& height) {
    t.Text = text;
    t.LineStarts.assign({0, 0});
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        t.LineStarts.push_back(static_cast<Long>(at + 1));
    t.LineStarts.push_back(static_cast<Long>(text.size() + 1));
    t.LastIndex = static_cast<Long>(t.LineStarts.size() - 1);

    const Long lines = LineCount(t);
    t.ScrollBarShown = height(lines) > MessageBoxHeight;
    // The rest of the text from line m on has lines - m + 1 lines.
    Long m = 1;
    while (m < lines && height(lines - m + 1) > MessageBoxHeight) ++m;
    t.ScrollMaximum = m;

    t.FirstShownLine = 0;
    t.EndBoundary = t.LastIndex;
}

std::string ShowMessageLines(MessageLineTable& t, const LineBlockHeight& height) {
    const Long first = std::max<Long>(t.FirstShownLine, 1);
    // At least one line stays in range, even one taller than the box. The bounds are in order only
    // while FirstShownLine is at most the line count.
    t.EndBoundary = std::clamp<Long>(t.EndBoundary, first + 1, t.LastIndex);
    while (t.EndBoundary > first + 1 && height(ShownLineCount(t)) > MessageBoxHeight) --t.EndBoundary;
    const Long from = t.LineStarts[static_cast<size_t>(t.FirstShownLine)];
    const Long length = t.LineStarts[static_cast<size_t>(t.EndBoundary)] - from - 1;
    return t.Text.substr(static_cast<size_t>(from), static_cast<size_t>(std::max<Long>(length, 0)));
}

std::string ScrollMessageLines(MessageLineTable& t, Long first, const LineBlockHeight& height) {
    t.FirstShownLine = std::clamp<Long>(first, 0, LineCount(t));
    // Showing only shortens a boundary that lies past the first line, so without this reset a
    // boundary from an earlier position could cut the block short.
    t.EndBoundary = t.LastIndex;
    return ShowMessageLines(t, height);
}
