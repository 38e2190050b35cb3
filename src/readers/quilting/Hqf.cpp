// HQ Pro-Stitcher HQF paths: text lines of straight segments "x1 y1 x2 y2" in
// inches with exactly three decimals, and note lines starting with "*".
#include <string>

#include "model/PatternModel.h"
#include "readers/quilting/Hqf.h"
#include "readers/quilting/QuiltFrame.h"
#include "services/Conversions.h"
#include "services/TextNumber.h"

namespace {

constexpr double MicrometresPerInch = 25400;

bool IsHqfSegmentLine(const std::string& line) { return Like(line, "*.### *.### *.### *.###"); }

// The text before the first blank of rest; rest keeps what follows that blank
// (nothing when there is no blank).
std::string CutAtBlank(std::string& rest) {
    size_t blank = rest.find(' ');
    std::string piece = rest.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
    return piece;
}

void ReadHqfSegment(QuiltPath& path, const std::string& line) {
    std::string rest = line;
    double x1 = TextNumberValue(CutAtBlank(rest));
    double y1 = TextNumberValue(CutAtBlank(rest));
    double x2 = TextNumberValue(CutAtBlank(rest));
    double y2 = TextNumberValue(rest);
    Long sx = QuiltCoordinate(x1, MicrometresPerInch);
    Long sy = QuiltCoordinate(y1, -MicrometresPerInch);
    Long ex = QuiltCoordinate(x2, MicrometresPerInch);
    Long ey = QuiltCoordinate(y2, -MicrometresPerInch);
    const PatternModel& m = path.Model();
    bool joinsLast = m.QuiltPointCount > 0 && m.QuiltPoints[m.QuiltPointCount].X == sx &&
                     m.QuiltPoints[m.QuiltPointCount].Y == sy;
    if (!joinsLast) path.Append(sx, sy);
    path.Append(ex, ey);
}

void ReadHqfNote(QuiltPath& path, const std::string& line) {
    AppendQuiltNote(path.Model(), RTrim(line.substr(1)), true);
    path.Model().Notes = LTrim(path.Model().Notes);
}

}  // namespace

bool ReadHqf(PatternInput& in, QuiltPath& path) {
    std::string first = in.GetTextLine();
    if (!Like(first, "[*]*") && !IsHqfSegmentLine(first)) return false;
    path.MarkRecognised();
    path.Model().FileFormatVersion = 1;
    in.SeekTo(1);
    while (!in.AtEnd()) {
        std::string line = in.GetTextLine();
        if (IsHqfSegmentLine(line))
            ReadHqfSegment(path, line);
        else if (!line.empty() && line[0] == '*')
            ReadHqfNote(path, line);
        in.CheckProgress();
    }
    return true;
}
