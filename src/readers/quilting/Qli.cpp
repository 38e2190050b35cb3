// QLI quilting paths: after the line "#CAD2DMC", text commands in thousandths
// of an inch, case-blind:
//
//   VP x,y          vertex: the needle goes to (x, y)
//   CR r,a,s        arc about the centre at radius r from the needle, whose
//                   direction to the needle is a degrees, swept by s degrees
//                   (counterclockwise as the preview shows it); drawn as chords
//                   of at most a few degrees, fewer the larger the radius
//   VE              the origin moves to the needle
//   NO NEEDLE OFF   the following points are jumps; NO NEEDLE ON ends that
//   NO INFO text    a note
#include <cmath>
#include <string>

#include "base/Pi.h"
#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/quilting/Qli.h"
#include "readers/quilting/QuiltFrame.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"
#include "services/TextNumber.h"

namespace {

constexpr double MicrometresPerUnit = 25.4;
constexpr double MillimetresPerUnit = 0.0254;

// The chord angle in degrees for a radius of about 10^(k - 3) millimetres.
constexpr double ChordDegrees[] = {20, 20, 20, 10, 5, 2.5, 1.25, 1, 1};

// The text before the first comma of rest (error 5 when there is none); rest
// keeps what follows that comma.
std::string CutAtComma(std::string& rest) {
    const int64_t comma = InStr(rest, ",");
    const std::string piece = Left(rest, comma - 1);
    rest = Mid(rest, comma + 1);
    return piece;
}

double ChordAngle(double radius) {
    const double millimetres = radius * MillimetresPerUnit;
    if (!(millimetres > 0)) RaiseError(ErrInvalidCall);
    const double k = Floor(std::log(millimetres) / std::log(10.0) + 0.5) + 3;
    if (!(k >= 1 && k <= 9)) RaiseError(ErrSubscript);
    return ChordDegrees[static_cast<int>(k) - 1];
}

Single Radians(double degrees) { return CSng(degrees * ShortPi / 180); }

class QliPathReader {
public:
    explicit QliPathReader(QuiltPath& path) : Path(path) {}

    void Read(PatternInput& in) {
        Input = &in;
        while (!in.AtEnd()) {
            ReadLine(Trim(in.GetTextLine()));
            in.CheckProgress();
        }
    }

private:
    void ReadLine(const std::string& line) {
        const std::string upper = UCase(line);
        if (Like(upper, "CR *"))
            ReadArc(Mid(line, 3));
        else if (Like(upper, "VP *"))
            ReadVertex(Mid(line, 3));
        else if (upper == "VE")
            MoveOrigin();
        else if (upper == "NO NEEDLE OFF")
            NeedleOff = true;
        else if (upper == "NO NEEDLE ON")
            NeedleOff = false;
        else if (Like(upper, "NO INFO*"))
            AppendQuiltNote(Path.Model(), LTrim(Mid(line, 8)), false);
    }

    void ReadVertex(std::string fields) {
        const double x = TextNumberValue(CutAtComma(fields));
        const double y = TextNumberValue(fields);
        X = CSng(x);
        Y = CSng(y);
        Emit();
    }

    void MoveOrigin() {
        OriginX = CSng(static_cast<double>(OriginX) + X);
        OriginY = CSng(static_cast<double>(OriginY) + Y);
        X = 0;
        Y = 0;
        Emit();
    }

    void ReadArc(std::string fields) {
        const double r = TextNumberValue(CutAtComma(fields));
        const double a = TextNumberValue(CutAtComma(fields));
        const double s = TextNumberValue(fields);
        const Single alpha = Radians(a);
        const Single sigma = Radians(s);
        const Single kx = CSng(X - r * std::cos(alpha));
        const Single ky = CSng(Y - r * std::sin(alpha));
        const double chords = Floor(std::fabs(s) / ChordAngle(r));
        Path.NeedRoom(chords + 2);
        if (chords >= 1) {
            const Long m = static_cast<Long>(chords) + 1;
            const Single step = CSng(sigma / static_cast<double>(m));
            Single theta = alpha;
            for (Long j = 0; j < m; ++j) {
                MoveOnCircle(kx, ky, r, theta);
                Emit();
                theta = CSng(static_cast<double>(theta) + step);
                Input->CheckProgress();
            }
        }
        MoveOnCircle(kx, ky, r, alpha + sigma);
        Emit();
    }

    void MoveOnCircle(Single kx, Single ky, double r, Single theta) {
        X = CSng(kx + r * std::cos(theta));
        Y = CSng(ky + r * std::sin(theta));
    }

    void Emit() {
        const Byte jump = NeedleOff ? 1 : 0;
        Path.Append(QuiltCoordinate(static_cast<double>(X) + OriginX, MicrometresPerUnit),
                    QuiltCoordinate(static_cast<double>(Y) + OriginY, -MicrometresPerUnit), jump);
        Path.Model().QuiltJumpCount += jump;
    }

    QuiltPath& Path;
    PatternInput* Input = nullptr;  // the input read, for the progress checks
    Single X = 0, Y = 0;            // the needle, from the origin
    Single OriginX = 0, OriginY = 0;
    bool NeedleOff = false;
};

}  // namespace

bool ReadQli(PatternInput& in, QuiltPath& path) {
    if (in.GetTextLine() != "#CAD2DMC") return false;
    path.MarkRecognised();
    path.Model().FileFormatVersion = 1;
    QliPathReader(path).Read(in);
    return true;
}
