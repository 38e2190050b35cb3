#include "readers/quilting/QuiltFrame.h"

#include <cmath>
#include <cstdint>

#include "services/reading/RunReader.h"
#include "services/Conversions.h"
#include "base/RunError.h"

namespace {

Long CheckedLong(int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) RaiseError(ErrOverflow);
    return static_cast<Long>(v);
}

// The extent of one axis in 0.1 mm cells, rounded half up; a path of more cells than a
// design holds is larger than the viewer can show, an overflow.
Integer CellExtent(Long min, Long max) {
    Long span = CheckedLong(static_cast<int64_t>(max) - min);
    const double cells = std::floor(span * 0.01 + 0.5);
    if (cells > 32767) RefuseRead(FailureKind::BeyondView, ErrOverflow);
    return FloorToInteger(cells);
}

void SetBlackThread(ColourEntry& e) {
    SetDmcBrandKeys(e);
    e.Maker[1] = "DMC";
    e.LineName[1] = "DMC Stranded Cotton";
    e.Number[1] = "310";
    e.Description[1] = "Black";
    e.Rgb[1] = 0;
    e.Symbol = 33;
    e.SymbolFont = "Arial";
    e.Usage = UsagePath;
}

}  // namespace

Long QuiltCoordinate(double v, double f) { return CLng(v * f + 0.5); }

void QuiltPath::MarkRecognised() const {
    if (Read != nullptr) Read->MarkRecognised();
}

void QuiltPath::NeedRoom(double more) const {
    if (!(more <= static_cast<double>(MostQuiltPoints) - Model().QuiltPointCount)) RaiseError(ErrOutOfMemory);
}

void QuiltPath::Append(Long x, Long y, Byte jump) {
    if (Model().QuiltPointCount >= MostQuiltPoints) RaiseError(ErrOutOfMemory);
    QuiltPoint p;
    p.X = x;
    p.Y = y;
    p.Jump = jump;
    Model().QuiltPoints.Append(Model().QuiltPointCount, p);
    Bounds.Widen(x, y);
}

void AppendQuiltNote(PatternModel& m, const std::string& piece, bool blankUnlessSentenceEnd) {
    std::string& notes = m.Notes;
    bool sentenceEnd = !notes.empty() && notes.back() == '.';
    notes += (blankUnlessSentenceEnd && !sentenceEnd) ? " " : "\r\n";
    notes += piece;
}

void NormalizeQuiltPath(PatternModel& m, const PointBox& b) {
    // A path without a point has no box: it holds no stitches (an overflow, as its box's
    // start values would give).
    if (m.QuiltPointCount == 0) RefuseRead(FailureKind::NoStitches, ErrOverflow);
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

ReaderFunction QuiltReader(Integer variant, QuiltBody body, QuiltNormalizing normalizing) {
    const ReadBody framed = Answering([body = std::move(body), normalizing](ReadContext& r) {
        QuiltPath quilt(r.Model, &r);
        if (!body(r.Input, quilt)) return false;
        if (normalizing == QuiltNormalizing::Always || r.Model.QuiltPointCount > 0)
            NormalizeQuiltPath(r.Model, quilt.Bounds);
        return true;
    });
    return [variant, framed](PatternModel& m, const ReadSource& source) {
        m.OriginVariant = variant;
        m.IsQuilting = True;
        return RunReader(m, source, framed);
    };
}
