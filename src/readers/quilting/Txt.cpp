// Quilting paths in plain text: coordinate pairs "x y" in inches, a rotation of
// the points that follow ("RO a", degrees), rotated copies of the whole path
// about the origin ("CR n"), notes after a double quote, and commands of the
// quilting machine that do not change the path. Commands are case-blind. A
// text file is a path only when a coordinate pair comes within its first 21
// lines, so ordinary text is given up early.
#include <cmath>
#include <string>

#include "base/Pi.h"
#include "model/PatternModel.h"
#include "readers/quilting/QuiltFrame.h"
#include "readers/quilting/Txt.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternInput.h"
#include "services/TextNumber.h"

namespace {

constexpr double MicrometresPerInch = 25400;
constexpr int LinesToFindAPoint = 20;

class TxtPathReader {
public:
    explicit TxtPathReader(QuiltPath& path) : Path(path) {}

    void Read(PatternInput& in) {
        Input = &in;
        int lines = 0;
        while (!in.AtEnd()) {
            ReadLine(Trim(in.GetTextLine()));
            ++lines;
            in.CheckProgress();
            if (lines > LinesToFindAPoint && Path.Model().QuiltPointCount == 0) break;
        }
        AppendCopies();
    }

private:
    void ReadLine(const std::string& line) {
        const std::string upper = UCase(line);
        if (!line.empty() && line[0] == '"')
            AppendQuiltNote(Path.Model(), line.substr(1), false);
        else if (Like(upper, "AW *") || Like(upper, "AL *") || Like(upper, "RR *"))
            return;
        else if (Like(upper, "CR *"))
            Copies = CInt(TextNumberValue(Mid(line, 4)));
        else if (Like(upper, "RO *"))
            SetRotation(TextNumberValue(Mid(line, 4)));
        else if (Like(upper, "SEGMENT *"))
            return;
        else if (upper == "JUMP POSITION")
            DropLonePoint();
        else if (Like(line, "* *"))
            ReadPoint(line);
    }

    // A positive angle turns the points clockwise as the preview shows them.
    void SetRotation(double degrees) {
        Theta = CSng(degrees * -ShortPi / 180);
        Cos = CSng(std::cos(Theta));
        Sin = CSng(std::sin(Theta));
    }

    // The bounds keep the dropped point.
    void DropLonePoint() {
        if (Path.Model().QuiltPointCount == 1) Path.Model().QuiltPointCount = 0;
    }

    // Split at the first blank; both fields must be decimal texts, else the
    // line is not a point.
    void ReadPoint(const std::string& line) {
        const size_t blank = line.find(' ');
        const std::string first = line.substr(0, blank);
        const std::string second = LTrim(line.substr(blank + 1));
        if (!IsDecimalText(first) || !IsDecimalText(second)) return;
        const double x = TextNumberValue(first);
        const double y = TextNumberValue(second);
        // A point within the first lines makes the file a path.
        Path.MarkRecognised();
        if (Theta != 0)
            Path.Append(QuiltCoordinate(Cos * x - Sin * y, MicrometresPerInch),
                        QuiltCoordinate(Sin * x + Cos * y, -MicrometresPerInch));
        else
            Path.Append(QuiltCoordinate(x, MicrometresPerInch), QuiltCoordinate(y, -MicrometresPerInch));
    }

    // Copies - 1 further turns of points 2 to m, each a further step of a full
    // turn / Copies clockwise about the file's origin, sewn on from the path.
    void AppendCopies() {
        const Long m = Path.Model().QuiltPointCount;
        if (Copies <= 0 || m <= 2) return;
        Path.NeedRoom(static_cast<double>(Copies - 1) * (m - 1));
        const Single step = CSng(2 * ShortPi / Copies);
        Single phi = step;
        for (int j = 1; j < Copies; ++j) {
            const Single c = CSng(std::cos(phi));
            const Single s = CSng(std::sin(phi));
            for (Long k = 2; k <= m; ++k) {
                const QuiltPoint p = Path.Model().QuiltPoints[k];
                Path.Append(CLng(c * static_cast<double>(p.X) - s * static_cast<double>(p.Y) + 0.5),
                            CLng(s * static_cast<double>(p.X) + c * static_cast<double>(p.Y) + 0.5));
            }
            phi = CSng(static_cast<double>(phi) + step);
            Input->CheckProgress();
        }
    }

    QuiltPath& Path;
    PatternInput* Input = nullptr;  // the input read, for the progress checks
    Integer Copies = 0;
    Single Theta = 0, Cos = 1, Sin = 0;
};

}  // namespace

bool ReadTxtQuilt(PatternInput& in, QuiltPath& path) {
    path.Model().FileFormatVersion = 1;
    TxtPathReader(path).Read(in);
    return true;
}
