// SSD quilting paths: text in sections opened by the lines ":NAME", ":COMMENT",
// ":POINTSEQUENCE" and ":END", compared exactly as read. Comment lines become
// the notes; every line of the point section is a point "x y" in inches, so a
// line there without a blank (an empty one too) is damage and fails the read.
#include <string>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/quilting/QuiltFrame.h"
#include "readers/quilting/Ssd.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"
#include "services/TextNumber.h"

namespace {

constexpr double MicrometresPerInch = 25400;

enum class SsdSection { None, Name, Comment, Points };

bool IsSectionLine(const std::string& line, SsdSection& section) {
    if (line == ":NAME")
        section = SsdSection::Name;
    else if (line == ":COMMENT")
        section = SsdSection::Comment;
    else if (line == ":POINTSEQUENCE")
        section = SsdSection::Points;
    else if (line == ":END")
        section = SsdSection::None;
    else
        return false;
    return true;
}

// x before the first blank, y all after it.
void ReadSsdPoint(QuiltPath& path, const std::string& line) {
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) RaiseError(ErrInvalidCall);
    const double x = TextNumberValue(std::string_view(line).substr(0, blank));
    const double y = TextNumberValue(std::string_view(line).substr(blank + 1));
    path.Append(QuiltCoordinate(x, MicrometresPerInch), QuiltCoordinate(y, -MicrometresPerInch));
}

}  // namespace

bool ReadSsd(PatternInput& in, QuiltPath& path) {
    if (!Like(in.GetTextLine(), ":*")) return false;
    path.MarkRecognised();
    path.Model().FileFormatVersion = 1;
    in.SeekTo(1);
    SsdSection section = SsdSection::None;
    while (!in.AtEnd()) {
        const std::string line = in.GetTextLine();
        if (IsSectionLine(line, section)) continue;
        if (section == SsdSection::Comment)
            AppendQuiltNote(path.Model(), line, false);
        else if (section == SsdSection::Points)
            ReadSsdPoint(path, line);
    }
    return true;
}
