// THR designs: a header with the version, the stitch count and (from version 1)
// the author, absolute needle positions as single-precision numbers in 1/6 mm with
// the colour in each record's flags, and an optional colour table after the
// stitches whose first entry is the background.
#include "readers/embroidery/Thr.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/PatternModel.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr Long Signature = 0x746872;  // "rht" in the low three bytes
constexpr int64_t StitchRecordBytes = 12;
constexpr int MaxColours = 16;                  // a record's colour is its flags' low nibble + 1
constexpr double FileUnitsPerDesignUnit = 0.6;  // 1/6 mm per unit, 0.1 mm per design unit

// The colours of entries 0 (the background) to 16 when the file holds no table entry.
constexpr std::array<Long, MaxColours + 1> DefaultColours = {16777215, 0,       8388608,  16711680, 8421376,
                                                             16776960, 8388736, 16711935, 128,      255,
                                                             32768,    65280,   32896,    65535,    8421504,
                                                             12632256, 16777215};

// The design's version: 1 + 0.1 v, v the first four bytes as a signed number over
// 16777216, truncated toward zero (the version byte while it is below 128).
Single VersionOf(Long head) {
    const Long v = head / 16777216;
    return static_cast<Single>(1 + 0.1 * v);
}

// The stitch records: every record gives a point, the first one a jump. Returns the
// largest colour used (0 without records).
Integer ReadThrStitches(PatternModel& m, PatternInput& in, PointBox& bounds, uint16_t count) {
    in.NeedRecords(count, StitchRecordBytes);
    Integer largest = 0;
    for (int k = 1; k <= count; ++k) {
        const Single x = CSng(in.GetSingle() / FileUnitsPerDesignUnit);
        const Single y = CSng(in.GetSingle() / FileUnitsPerDesignUnit);
        const Byte colour = static_cast<Byte>((in.GetLong() & 0x0F) + 1);
        if (x < bounds.MinX) bounds.MinX = CLng(x);
        if (x > bounds.MaxX) bounds.MaxX = CLng(x);
        if (y < bounds.MinY) bounds.MinY = CLng(y);
        if (y > bounds.MaxY) bounds.MaxY = CLng(y);
        const Byte kind = k == 1 ? 1 : 0;
        m.StitchPoints.Append(m.StitchPointCount, StitchPoint{CInt(x), CInt(y), colour, kind});
        if (kind != 0) ++m.StitchJumpCount;
        m.Palette[colour].Usage = UsagePath;
        largest = std::max<Integer>(largest, colour);
        in.CheckProgress();
    }
    return largest;
}

// Entries 0 to ColourCount as custom threads, coloured from the table after the
// stitches; an entry the file does not hold whole takes its default.
void ReadThrColours(PatternModel& m, PatternInput& in) {
    for (int e = 0; e <= m.ColourCount; ++e) {
        ColourEntry& entry = m.Palette[e];
        MakeCustomThread(entry);
        entry.Number[1] = "#" + std::to_string(e);
        SetEntrySymbol(entry, e);
        if (in.BytesLeft() >= 4) {
            const std::string rgb = in.GetText(4);
            entry.Rgb[1] = static_cast<Byte>(rgb[0]) + 256 * static_cast<Byte>(rgb[1]) +
                           65536 * static_cast<Byte>(rgb[2]);
        } else {
            entry.Rgb[1] = DefaultColours[static_cast<size_t>(e)];
        }
    }
}

// Removes the colours without points, the others keeping their order, and renumbers
// the points. The background entry stays.
void RemoveUnusedColours(PatternModel& m) {
    std::array<Byte, MaxColours + 1> renumbered{};
    Integer n = 0;
    for (int i = 1; i <= m.ColourCount; ++i) {
        if (m.Palette[i].Usage == 0) continue;
        ++n;
        if (n != i) m.Palette[n] = m.Palette[i];
        renumbered[static_cast<size_t>(i)] = static_cast<Byte>(n);
    }
    m.ColourCount = n;
    for (Long p = 1; p <= m.StitchPointCount; ++p) {
        StitchPoint& point = m.StitchPoints[p];
        point.Colour = renumbered[point.Colour];
    }
}

}  // namespace

bool ReadThr(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const Long head = in.GetLong();
    m.FileFormatVersion = VersionOf(head);
    if ((head & 0xFFFFFF) != Signature) return false;
    context.MarkRecognised();
    PointBox bounds = PointBox::Empty();
    in.Skip(4);
    const uint16_t count = in.GetWord();
    if (m.FileFormatVersion == 1) {
        in.SeekTo(27);
    } else {
        in.SeekTo(89);
        m.Author = TrimAtNul(in.GetText(50), true);
        in.SeekTo(171);
    }
    m.ColourCount = ReadThrStitches(m, in, bounds, count);
    in.Skip(std::min<int64_t>(16, in.BytesLeft()));
    ReadThrColours(m, in);
    RemoveUnusedColours(m);
    FinishMachineDesign(m, bounds, YRule::TurnDown);
    return true;
}
