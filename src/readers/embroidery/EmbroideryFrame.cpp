#include "readers/embroidery/EmbroideryFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "services/reading/RunReader.h"
#include "readers/embroidery/SideFileColours.h"
#include "base/RunError.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace {

// A design position as a 16-bit point coordinate; beyond that range (3.2 m from the
// start) the design is larger than the viewer can show, an overflow.
Integer PointCoordinate(Long v) {
    if (v < -32768 || v > 32767) RefuseRead(FailureKind::BeyondView, ErrOverflow);
    return static_cast<Integer>(v);
}

// The current colour index as the byte a point holds.
Byte ColourByte(Integer colour) {
    if (colour < 0 || colour > 255) RaiseError(ErrOverflow);
    return static_cast<Byte>(colour);
}

// Clamp(v, -16383, 16383) doubled: a design unit offset in half-cell units.
Integer HalfCells(int64_t v) {
    return static_cast<Integer>(2 * std::clamp<int64_t>(v, -MaxPointOffset, MaxPointOffset));
}

// The extent from lo to hi (lo <= hi) as the 16-bit size it must fit; a larger design
// is larger than the viewer can show, an overflow.
Integer SizeOf(Long lo, Long hi) {
    const int64_t d = static_cast<int64_t>(hi) - lo;
    if (d > MostGridSize) RefuseRead(FailureKind::BeyondView, ErrOverflow);
    return static_cast<Integer>(d);
}

}  // namespace

void DesignTrack::AddStitchDelta(Integer dx, Integer dy) {
    if (__builtin_add_overflow(NeedleX, static_cast<Long>(dx), &NeedleX) ||
        __builtin_add_overflow(NeedleY, static_cast<Long>(dy), &NeedleY))
        RaiseError(ErrOverflow);
    Bounds.Widen(NeedleX, NeedleY);
}

void DesignTrack::MoveNeedleTo(Long x, Long y) {
    NeedleX = x;
    NeedleY = y;
    Bounds.Widen(x, y);
}

bool DesignTrack::AppendNeedlePoint(Byte kind) { return AppendNeedlePoint(kind, Model().ColourCount); }

bool DesignTrack::AppendNeedlePoint(Byte kind, Integer colour) {
    PatternModel& m = Model();
    const StitchPoint& last = m.StitchPoints[m.StitchPointCount];
    const bool startStitch = m.StitchPointCount == 0 && kind == 0;
    if (!startStitch && last.X == NeedleX && last.Y == NeedleY) return false;
    AppendDesignPoint(m, NeedleX, NeedleY, colour, kind);
    return true;
}

void StartColourSegment(PatternModel& m, PointBox& box, Integer colour) {
    const StitchPoint last = m.StitchPoints[m.StitchPointCount];
    if (m.StitchPointCount > 0 && last.Colour == colour) return;
    AppendDesignPoint(m, last.X, last.Y, colour, 1);
    box.Widen(last.X, last.Y);
}

bool HasStitchPoint(const PatternModel& m) {
    for (Long i = 1; i <= m.StitchPointCount; ++i)
        if (m.StitchPoints[i].Kind == 0) return true;
    return false;
}

void AppendDesignPoint(PatternModel& m, Long x, Long y, Integer colour, Byte kind) {
    StitchPoint p;
    p.X = PointCoordinate(x);
    p.Y = PointCoordinate(y);
    p.Colour = ColourByte(colour);
    p.Kind = kind;
    m.StitchPoints.Append(m.StitchPointCount, p);
    if (kind != 0) ++m.StitchJumpCount;
}

void ReserveDesignPoints(PatternModel& m, const PatternInput& in, int64_t recordBytes) {
    // The room asked for ahead stays below 50 MB however long a damaged file claims to be.
    constexpr int64_t MostReservedPoints = 4 * 1024 * 1024;
    if (recordBytes < 1) recordBytes = 1;
    const int64_t left = in.BytesLeft();
    if (left <= 0) return;
    m.StitchPoints.Reserve(m.StitchPointCount + std::min(left / recordBytes, MostReservedPoints));
}

void MakeCustomThread(ColourEntry& e) {
    e.BrandCode[1] = "CUS";
    e.Maker[1] = GetLangText(TextUnknownBrand);
    e.ChartBrand[1] = 253;
    e.ThreadKind = 254;
    e.MakerNumber = 254;
    e.LineName[1] = e.Maker[1];
}

void SetEntrySymbol(ColourEntry& e, Integer i) {
    e.SymbolFont = "Arial";
    e.Symbol = static_cast<Integer>(std::min(i + 32, 255));
}

void FinishStandardEntries(PatternModel& m) {
    const Integer count = m.ColourCount;
    for (int i = 1; i <= count; ++i) {
        ColourEntry& e = m.Palette[i];
        if (e.BrandCode[1].empty()) {
            if (e.Number[1].empty()) e.Number[1] = std::to_string(i);
            MakeCustomThread(e);
        }
        SetEntrySymbol(e, i);
    }
}

void FinishStandardDesign(PatternModel& m, const PointBox& bounds) {
    FinishStandardEntries(m);
    FinishMachineDesign(m, bounds, YRule::TurnDown);
}

void FinishSideFileDesign(PatternModel& m, const std::string& path, const PointBox& bounds) {
    ReadColourSideFile(m, path);
    FinishStandardDesign(m, bounds);
}

bool AppendUsedNeedlePoint(DesignTrack& track, Byte kind) {
    if (!track.AppendNeedlePoint(kind)) return false;
    track.Model().Palette[track.Model().ColourCount].Usage = UsagePath;
    return true;
}

void CountColourChange(PatternModel& m) {
    if (m.ColourCount == 32767) RaiseError(ErrOverflow);
    ++m.ColourCount;
}

void DropLastColourWithoutPoints(PatternModel& m) {
    // A colour past the palette's last entry can hold no point: it is dropped too.
    if (m.ColourCount > 255 || m.Palette[m.ColourCount].Usage == 0) --m.ColourCount;
}

ReaderFunction EmbroideryReader(Integer variant, EmbroideryBody body) {
    return [variant, body = Answering(std::move(body))](PatternModel& m, const ReadSource& source) {
        m.OriginVariant = variant;
        m.IsEmbroidery = True;
        return RunReader(m, source, body);
    };
}

Single ShrinkToFit(Single scale, double width, double height, Long most) {
    auto fits = [&scale, most](double size) { return std::floor(size * scale + 0.5) <= most; };
    while (!fits(width) || !fits(height)) {
        const Single next = static_cast<Single>(scale * ShrinkStep);
        // Near the smallest single a step rounds back to the scale itself: no smaller
        // scale is left, and a design that still does not fit is damaged.
        if (!(next < scale)) RaiseError(ErrOverflow);
        scale = next;
    }
    return scale;
}

Long ScaledCoordinate(Long v, Single scale) {
    return static_cast<Long>(std::floor(static_cast<double>(v) * scale + 0.5));
}

void FinishMachineDesign(PatternModel& m, const PointBox& given, YRule rule) {
    PointBox b = given;
    Integer width = 10, height = 10;
    if (b.IsReached()) {
        width = SizeOf(b.MinX, b.MaxX);
        height = SizeOf(b.MinY, b.MaxY);
    }
    const Long count = m.StitchPointCount;
    if (count > m.StitchPoints.UBound()) RaiseError(ErrSubscript);
    StitchPoint* p = m.StitchPoints.Data();
    // A design wider or taller than the points can reach is shown whole, scaled down,
    // instead of having its far part piled onto one edge.
    const Single s = ShrinkToFit(1, width, height, MaxPointOffset);
    if (s < 1) {
        width = static_cast<Integer>(ScaledCoordinate(width, s));
        height = static_cast<Integer>(ScaledCoordinate(height, s));
        for (Long i = 1; i <= count; ++i) {
            p[i].X = static_cast<Integer>(ScaledCoordinate(p[i].X, s));
            p[i].Y = static_cast<Integer>(ScaledCoordinate(p[i].Y, s));
        }
        b = PointBox{ScaledCoordinate(b.MinX, s), ScaledCoordinate(b.MaxX, s), ScaledCoordinate(b.MinY, s),
                     ScaledCoordinate(b.MaxY, s)};
    }
    m.FabricCountX = 254;
    m.FabricCountY = 254;
    m.PatternWidth = width;
    m.PatternHeight = height;
    // The readers never fill the grid: it only gives the design its size in cells, so it
    // is held without storage and can never run short of memory.
    m.Grid.RedimVirtual(width, height);

    for (Long i = 1; i <= count; ++i) {
        p[i].X = HalfCells(static_cast<int64_t>(p[i].X) - b.MinX);
        p[i].Y = rule == YRule::Keep ? HalfCells(static_cast<int64_t>(p[i].Y) - b.MinY)
                                     : HalfCells(static_cast<int64_t>(b.MaxY) - p[i].Y);
    }
}

Integer HeaderColourCount(const PatternInput& in, Long count, int64_t entryBytes) {
    if (count < 0 || count > 255) RaiseError(ErrSubscript);
    in.NeedRecords(count, entryBytes);
    return static_cast<Integer>(count);
}
