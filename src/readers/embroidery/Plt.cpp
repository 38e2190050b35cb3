// HPGL pen-plotter files (PLT) as designs: commands ended by ";", pen moves in
// plotter units of 0.025 mm. A pen-down move sews, a pen-up move jumps, every plotter
// pen is a thread of its own, and arcs are drawn as ten chords.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Pi.h"
#include "base/RunError.h"
#include "readers/embroidery/ColourRegroup.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/Plt.h"
#include "readers/embroidery/SideFileColours.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternInput.h"
#include "services/TextNumber.h"

namespace {

constexpr int64_t ChunkBytes = 2048;
constexpr Byte LabelTerminator = 3;

bool IsLineEndOrBlank(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

// The commands of the file, each the text before its ";". The file is read in chunks
// as the commands need them; text after the last ";" is no command.
class HpglCommands {
public:
    explicit HpglCommands(PatternInput& in) : In(in), BufferAt(in.Position()) {}

    // The next command, and where in the file (1-based) its text starts past the line
    // ends and blanks before it.
    bool Next(std::string& command, int64_t& at) {
        for (;;) {
            const size_t end = Buffer.find(';', Scan);
            if (end != std::string::npos) {
                command = Buffer.substr(Start, end - Start);
                size_t lead = 0;
                while (lead < command.size() && IsLineEndOrBlank(command[lead])) ++lead;
                at = BufferAt + static_cast<int64_t>(Start + lead);
                Start = Scan = end + 1;
                if (Start >= 4 * ChunkBytes) {
                    Buffer.erase(0, Start);
                    BufferAt += static_cast<int64_t>(Start);
                    Start = Scan = 0;
                }
                return true;
            }
            Scan = Buffer.size();
            if (In.AtEnd()) return false;
            const size_t from = Buffer.size();
            In.AppendText(Buffer, std::min(ChunkBytes, In.BytesLeft()));
            for (size_t i = from; i < Buffer.size(); ++i)
                if (static_cast<Byte>(Buffer[i]) == LabelTerminator) Buffer[i] = ';';
        }
    }

private:
    PatternInput& In;
    std::string Buffer;
    int64_t BufferAt;            // where in the file (1-based) the buffer's first byte lies
    size_t Start = 0, Scan = 0;  // the next command starts at Start; no ";" before Scan
};

// An HPGL command's name: two capital letters.
bool IsHpglName(const std::string& name) {
    return name.size() == 2 && name[0] >= 'A' && name[0] <= 'Z' && name[1] >= 'A' && name[1] <= 'Z';
}

// One command cleaned of its line ends and blanks: its two-letter name and the
// parameters, blanks in the list working as commas.
struct HpglCommand {
    std::string Name, Parameters;
};

HpglCommand CleanCommand(const std::string& text) {
    // Line ends are no part of a command, whether CR LF, CR or LF alone.
    std::string c = ReplaceAll("\r\n", "", text);
    c = ReplaceAll("\r", "", c);
    c = ReplaceAll("\n", "", c);
    c = Trim(c);
    if (Like(c, "PA *")) c = ReplaceAll("PA ", "PA", c);
    if (Like(c, "*, *")) c = ReplaceAll(", ", ",", c);
    HpglCommand command;
    command.Name = Left(c, 2);
    // Blanks between the name and its list separate nothing.
    std::string parameters = ReplaceAll(" ", ",", LTrim(Mid(c, 3)));
    if (Left(parameters, 2) == "PA") parameters = Mid(parameters, 3);
    command.Parameters = parameters;
    return command;
}

std::vector<double> ParameterValues(const std::string& parameters) {
    std::vector<double> values;
    size_t from = 0;
    for (;;) {
        const size_t comma = parameters.find(',', from);
        values.push_back(TextNumberValue(std::string_view(parameters).substr(from, comma - from)));
        if (comma == std::string::npos) return values;
        from = comma + 1;
    }
}

// A plotter coordinate in design units: a quarter, rounded half to even.
Long DesignUnits(double v) { return CLng(v * 0.25); }

class PltPlotter {
public:
    explicit PltPlotter(PatternModel& m) : M(m) {}

    // The commands of the read's input; the file is known as a plot when its first
    // command is one of HPGL. A failure on a command names where the command starts.
    void Run(ReadContext& context) {
        PatternInput& in = context.Input;
        HpglCommands commands(in);
        std::string text;
        int64_t at = 0;
        bool first = true;
        while (commands.Next(text, at)) {
            in.DecodingAt(at);
            const HpglCommand command = CleanCommand(text);
            if (first && !command.Name.empty()) {
                first = false;
                if (IsHpglName(command.Name)) context.MarkRecognised();
            }
            Act(command);
            in.CheckProgress();
        }
        in.DecodingDone();
    }

    PointBox Bounds = PointBox::Empty();

private:
    PatternModel& M;

    void Act(const HpglCommand& c) {
        if (c.Name == "SP")
            SelectPen(c.Parameters);
        else if (c.Name == "PU" || c.Name == "PD" || c.Name == "PA")
            MovePen(c);
        else if (c.Name == "AA" || c.Name == "AR")
            DrawArc(c);
    }

    void SelectPen(const std::string& parameters) {
        if (parameters.empty()) return;
        const Integer pen = CInt(std::max(TextNumberValue(parameters), 1.0));
        for (size_t i = 0; i < Pens.size(); ++i) {
            if (Pens[i] == pen) {
                Colour = static_cast<Integer>(i + 1);
                return;
            }
        }
        PatternModel& m = M;
        if (m.ColourCount >= 255) RaiseError(ErrSubscript);
        Pens.push_back(pen);
        Colour = ++m.ColourCount;
    }

    // Without a list: the pen update alone. With one: a point for every x, y pair; a
    // last x without its y fails.
    void MovePen(const HpglCommand& c) {
        if (c.Parameters.empty()) {
            UpdatePen(c.Name);
            return;
        }
        const std::vector<double> values = ParameterValues(c.Parameters);
        if (values.size() % 2 != 0) RaiseError(ErrInvalidCall);
        for (size_t i = 0; i < values.size(); i += 2)
            AppendPoint(DesignUnits(values[i]), DesignUnits(values[i + 1]), c.Name);
    }

    void UpdatePen(const std::string& name) {
        WasUp = IsUp;
        if (name == "PU") IsUp = true;
        if (name == "PD") IsUp = false;
    }

    // A point on the last one adds nothing unless the pen state changed with the last
    // pen update. A stitch sews from the pen's place, the start at 0, 0 included.
    void AppendPoint(Long x, Long y, const std::string& name) {
        PatternModel& m = M;
        const StitchPoint& last = m.StitchPoints[m.StitchPointCount];
        if (last.X == x && last.Y == y && IsUp == WasUp) return;
        Bounds.Widen(x, y);
        UpdatePen(name);
        if (!IsUp) StartColourSegment(m, Bounds, Colour);
        AppendDesignPoint(m, x, y, Colour, IsUp ? 1 : 0);
        m.Palette[Colour].Usage = UsagePath;
    }

    // AA: about the absolute centre (x, y); AR: about the centre at (x, y) from the
    // current point. The sweep in degrees follows the second comma. Eleven points from
    // the current point's angle, the first a jump when it lies away from the current point.
    void DrawArc(const HpglCommand& c) {
        if (c.Parameters.empty()) return;
        const int64_t first = InStr(c.Parameters, ",");
        const int64_t second = first > 0 ? InStr(c.Parameters, ",", first + 1) : 0;
        if (second == 0) RaiseError(ErrInvalidCall);
        Long cx = DesignUnits(TextNumberValue(Left(c.Parameters, first - 1)));
        Long cy = DesignUnits(TextNumberValue(Mid(c.Parameters, first + 1, second - first - 1)));
        const Single sweep = CSng(TextNumberValue(Mid(c.Parameters, second + 1)) * ShortPi / 180);

        const StitchPoint last = M.StitchPoints[M.StitchPointCount];
        Single dx, dy;
        if (c.Name == "AA") {
            dx = CSng(static_cast<double>(last.X) - cx);
            dy = CSng(static_cast<double>(last.Y) - cy);
        } else {
            dx = CSng(-static_cast<double>(cx));
            dy = CSng(-static_cast<double>(cy));
            cx += last.X;
            cy += last.Y;
        }
        const Single start = StartAngle(dx, dy);
        const Single radius = CSng(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
        for (int k = 0; k <= 10; ++k) {
            const double theta = k / 10.0 * sweep + start;
            const Long x = FloorToLong(radius * std::cos(theta) + cx + 0.5);
            const Long y = FloorToLong(radius * std::sin(theta) + cy + 0.5);
            const StitchPoint& now = M.StitchPoints[M.StitchPointCount];
            IsUp = k == 0 && (now.X != x || now.Y != y);
            AppendPoint(x, y, c.Name);
        }
    }

    static Single StartAngle(Single dx, Single dy) {
        const Single pi = static_cast<Single>(ShortPi);
        if (dx == 0) return dy == 0 ? 0 : CSng(pi / 2 * (dy > 0 ? 1 : -1));
        if (dy == 0) return dx > 0 ? 0 : pi;
        const Single a = CSng(std::atan(std::fabs(static_cast<double>(dy)) / std::fabs(static_cast<double>(dx))));
        if (dx > 0) return dy > 0 ? a : -a;
        return dy > 0 ? CSng(pi - a) : CSng(pi + a);
    }

    std::vector<Integer> Pens{1};
    Integer Colour = 1;
    bool IsUp = true, WasUp = true;
};

}  // namespace

// At least two points make a design, and one of them must be drawn: a file of pen-up
// moves alone, or of none, draws nothing and holds no stitches.
bool ReadPlt(ReadContext& context) {
    PatternModel& m = context.Model;
    const std::string& path = context.Source.Path;
    m.FileFormatVersion = 1;
    m.ColourCount = 1;
    PltPlotter plotter(m);
    plotter.Run(context);
    if (!HasStitchPoint(m)) RefuseRead(FailureKind::NoStitches);
    GroupPointsByColour(m);
    ReadColourSideFile(m, path);
    FinishStandardEntries(m);
    FinishMachineDesign(m, plotter.Bounds, YRule::TurnDown);
    return m.StitchPointCount >= 2;
}
