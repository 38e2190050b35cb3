// Pen-plot quilting paths (CQP and CMD): text lines of pen-up and pen-down
// commands, absolute points "X<x> Y<y>" in inches with three decimals, and note
// blocks between "PNOTE" and "ENOTE". Every comparison is exact, on the whole
// line as read. Any file is taken as one of these: one without points fails for
// want of a path. A file is known as one when its first line that holds anything is
// one of these commands, a point or the start of a note.
#include <string>

#include "model/PatternModel.h"
#include "readers/quilting/PenPlot.h"
#include "readers/quilting/QuiltFrame.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"
#include "services/TextNumber.h"

namespace {

constexpr double MicrometresPerInch = 25400;

bool IsPenPointLine(const std::string& line) { return Like(line, "X*.### Y*.###"); }

bool IsPenPlotLine(const std::string& line) {
    return line == "PU" || line == "PD" || line == "PNOTE" || IsPenPointLine(line);
}

// x: from the second character to the one before the first blank; y: from the
// second character after that blank to the end.
void ReadPenPoint(QuiltPath& path, const std::string& line, bool penUp) {
    const int64_t blank = InStr(line, " ");
    const double x = TextNumberValue(Mid(line, 2, blank - 2));
    const double y = TextNumberValue(Mid(line, blank + 2));
    const Byte jump = penUp ? 1 : 0;
    path.Append(QuiltCoordinate(x, MicrometresPerInch), QuiltCoordinate(y, -MicrometresPerInch), jump);
    path.Model().QuiltJumpCount += jump;
}

}  // namespace

bool ReadPenPlot(PatternInput& in, QuiltPath& path) {
    path.Model().FileFormatVersion = 1;
    bool penUp = false;
    bool inNote = false;
    bool opened = false;
    while (!in.AtEnd()) {
        const std::string line = in.GetTextLine();
        if (!opened && !Trim(line).empty()) {
            opened = true;
            if (IsPenPlotLine(line)) path.MarkRecognised();
        }
        if (line == "PU")
            penUp = true;
        else if (line == "PD")
            penUp = false;
        else if (IsPenPointLine(line))
            ReadPenPoint(path, line, penUp);
        else if (line == "PNOTE")
            inNote = true;
        else if (line == "ENOTE")
            inNote = false;
        else if (inNote)
            AppendQuiltNote(path.Model(), RTrim(line), true);
        in.CheckProgress();
    }
    return true;
}
