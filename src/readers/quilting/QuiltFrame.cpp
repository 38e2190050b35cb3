#include "readers/quilting/QuiltFrame.h"

#include <cstdint>
#include <exception>

#include "platform/NumberedFiles.h"
#include "services/BinaryRead.h"
#include "services/Conversions.h"
#include "services/ReadingFrame.h"
#include "base/RunError.h"
#include "services/TextNumber.h"

QuiltBox QuiltBounds;

namespace {

constexpr Long BoundsStart = 1000000000;
constexpr double MicrometresPerInch = 25400;

Long CheckedLong(int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) RaiseError(ErrOverflow);
    return static_cast<Long>(v);
}

// The extent of one axis in 0.1 mm cells, rounded half up.
Integer CellExtent(Long min, Long max) {
    Long span = CheckedLong(static_cast<int64_t>(max) - min);
    return FloorToInteger(span * 0.01 + 0.5);
}

void SetBlackThread(ColourEntry& e) {
    e.BrandCode[1] = "DMC";
    e.Maker[1] = "DMC";
    e.LineName[1] = "DMC Stranded Cotton";
    e.Number[1] = "310";
    e.Description[1] = "Black";
    e.Rgb[1] = 0;
    e.ChartBrand[1] = 0;
    e.ThreadKind = 1;
    e.MakerNumber = 1;
    e.Symbol = 33;
    e.SymbolFont = "Arial";
    e.Usage = UsagePath;
}

}  // namespace

void ResetQuiltBounds() {
    QuiltBounds.MinX = BoundsStart;
    QuiltBounds.MaxX = -BoundsStart;
    QuiltBounds.MinY = BoundsStart;
    QuiltBounds.MaxY = -BoundsStart;
}

Long QuiltCoordinate(double v, double f) { return CLng(v * f + 0.5); }

void AppendQuiltPoint(Long x, Long y, Byte jump) {
    QuiltPoint p;
    p.X = x;
    p.Y = y;
    p.Jump = jump;
    Pattern.QuiltPoints.Append(Pattern.QuiltPointCount, p);
    if (x < QuiltBounds.MinX) QuiltBounds.MinX = x;
    if (x > QuiltBounds.MaxX) QuiltBounds.MaxX = x;
    if (y < QuiltBounds.MinY) QuiltBounds.MinY = y;
    if (y > QuiltBounds.MaxY) QuiltBounds.MaxY = y;
}

void AppendQuiltNote(const std::string& piece, bool blankUnlessSentenceEnd) {
    std::string& notes = Pattern.Notes;
    bool sentenceEnd = !notes.empty() && notes.back() == '.';
    notes += (blankUnlessSentenceEnd && !sentenceEnd) ? " " : "\r\n";
    notes += piece;
}

void NormalizeQuiltPath() {
    PatternModel& m = Pattern;
    const QuiltBox b = QuiltBounds;
    for (Long i = 1; i <= m.QuiltPointCount; ++i) {
        QuiltPoint& p = m.QuiltPoints[i];
        p.X = CheckedLong(static_cast<int64_t>(p.X) - b.MinX);
        p.Y = CheckedLong(static_cast<int64_t>(p.Y) - b.MinY);
    }
    m.PatternWidth = CellExtent(b.MinX, b.MaxX);
    m.PatternHeight = CellExtent(b.MinY, b.MaxY);
    m.FabricCountX = 254;
    m.FabricCountY = 254;
    // The quilting preview never looks at the cells: hold the grid's size only.
    m.Grid.RedimVirtual(m.PatternWidth, m.PatternHeight);
    m.ColourCount = 1;
    SetBlackThread(m.Palette[1]);
}

Integer RunQuiltReader(Integer variant, const std::function<bool()>& body,
                       bool normalizeOnlyWithPoints) {
    Integer result = False;
    try {
        Pattern.OriginVariant = variant;
        Pattern.IsQuilting = True;
        OpenPatternFile();
        ResetQuiltBounds();
        if (body()) {
            if (!normalizeOnlyWithPoints || Pattern.QuiltPointCount > 0) NormalizeQuiltPath();
            result = ValidatePatternSize();
        }
    } catch (const std::exception&) {
        // Run-time errors and failed allocations alike end the read.
        result = False;
    }
    ClosePatternFile();
    return result;
}

// ---- HQF ---------------------------------------------------------------------

namespace {

bool IsHqfSegmentLine(const std::string& line) {
    return Like(line, "*.### *.### *.### *.###");
}

// The text before the first blank of rest; rest keeps what follows that blank
// (nothing when there is no blank).
std::string CutAtBlank(std::string& rest) {
    size_t blank = rest.find(' ');
    std::string piece = rest.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
    return piece;
}

void ReadHqfSegment(const std::string& line) {
    std::string rest = line;
    double x1 = TextNumberValue(CutAtBlank(rest));
    double y1 = TextNumberValue(CutAtBlank(rest));
    double x2 = TextNumberValue(CutAtBlank(rest));
    double y2 = TextNumberValue(rest);
    Long sx = QuiltCoordinate(x1, MicrometresPerInch);
    Long sy = QuiltCoordinate(y1, -MicrometresPerInch);
    Long ex = QuiltCoordinate(x2, MicrometresPerInch);
    Long ey = QuiltCoordinate(y2, -MicrometresPerInch);
    const PatternModel& m = Pattern;
    bool joinsLast = m.QuiltPointCount > 0 && m.QuiltPoints[m.QuiltPointCount].X == sx &&
                     m.QuiltPoints[m.QuiltPointCount].Y == sy;
    if (!joinsLast) AppendQuiltPoint(sx, sy);
    AppendQuiltPoint(ex, ey);
}

void ReadHqfNote(const std::string& line) {
    AppendQuiltNote(RTrim(line.substr(1)), true);
    Pattern.Notes = LTrim(Pattern.Notes);
}

bool ReadHqfBody() {
    std::string first = ReadTextLineBinary(1);
    if (!Like(first, "[*]*") && !IsHqfSegmentLine(first)) return false;
    Pattern.FileFormatVersion = 1;
    Seek(1, 1);
    ResetQuiltBounds();
    while (!AtEndOfFile(1)) {
        std::string line = ReadTextLineBinary(1);
        if (IsHqfSegmentLine(line))
            ReadHqfSegment(line);
        else if (!line.empty() && line[0] == '*')
            ReadHqfNote(line);
        CheckReadProgress();
    }
    return true;
}

}  // namespace

Integer ReadHqfQuiltFile() { return RunQuiltReader(1, ReadHqfBody); }
