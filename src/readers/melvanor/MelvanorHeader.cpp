/*
 * Holds the steps the Melvanor readers share, in the order they call them: version and magic,
 * fabric, colour records, then the arrays for cells and lines. The fabric colour goes into palette
 * entry 0, from which the default thread colour is worked out, so a fabric that is read must be
 * set before the colours. Counts from the file are checked before they are used to index or
 * allocate.
 */
#include "readers/melvanor/MelvanorHeader.h"

#include <cstdio>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/ChartGrid.h"
#include "readers/melvanor/ColourCodes.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"
#include "services/TextNumber.h"

namespace {

constexpr Single OldestReadVersion = 1.09f;
constexpr Integer FabricColumn = 2;
constexpr int64_t SmallestLineRecordBytes = 2;
constexpr int64_t CodeColourBytes = 2;

// The shortest decimal text of a version, "1.1" written as "1.10".
std::string MelvanorVersionText(Single version) {
    // Seven digits hide the rounding of a Single: 1.11 prints as "1.11", not as 1.110000014.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(version));
    const std::string text = buf;
    return text == "1.1" ? "1.10" : text;
}

}  // namespace

// Taking 64 bits lets a caller multiply two 16-bit values without overflow before the test: 4000 x
// 9 = 36000 raises the error instead of wrapping.
Integer MelvanorInteger(int64_t value) {
    if (value < INT16_MIN || value > INT16_MAX) RaiseError(ErrOverflow);
    return static_cast<Integer>(value);
}

ReadOutcome ReadMelvanorStart(ReadContext& r, const MelvanorOrigin& origin, int64_t magicOffset,
                              const std::string& magic) {
    PatternModel& m = r.Model;
    PatternInput& in = r.Input;
    // Read without a seek, so the input must still stand at the origin.
    m.FileFormatVersion = CSng(TextNumberValue(in.GetText(4)));
    m.OriginVariant = 1;
    m.VersionText = MelvanorVersionText(m.FileFormatVersion);
    origin.SeekToOffset(magicOffset);
    // On a match the input is left just past the magic, where the motif and library readers go on
    // reading.
    if (in.GetText(static_cast<int64_t>(magic.size())) != magic) return ReadOutcome::NotMine;
    r.MarkRecognised();
    return m.FileFormatVersion < OldestReadVersion ? ReadOutcome::ReadUnchecked : ReadOutcome::Read;
}

void SetMelvanorFabric(PatternModel& m, Byte fabric) {
    // Byte 0 gives -2 and 15 gives -17; 16 gives -18, which raises the error on the next line
    // before the model is changed.
    const Integer code = static_cast<Integer>(-fabric - 2);
    m.FabricColourName = GetMelvanorFlossNumber(code);
    m.FabricName = "Aida";
    m.Palette[0].Rgb[1] = GetMelvanorFlossRgb(m, code, FabricColumn);
}

void CheckMelvanorColourCount(PatternInput& in, Integer count, int64_t recordBytes) {
    if (count > 255) RaiseError(ErrSubscript);
    in.NeedRecords(count, recordBytes);
}

void SetMelvanorColourCode(PatternModel& m, Integer k, Integer code, Integer column) {
    ColourEntry& e = m.Palette[k];
    e.Number[1] = GetMelvanorFlossNumber(code);
    e.Rgb[1] = GetMelvanorFlossRgb(m, code, column);
    e.Description[1] = GetMelvanorFlossDescription(code);
}

void ReadMelvanorCodeColours(PatternModel& m, PatternInput& in) {
    CheckMelvanorColourCount(in, m.ColourCount, CodeColourBytes);
    for (int k = 1; k <= m.ColourCount; ++k) {
        SetMelvanorColourCode(m, k, in.GetInteger(), FabricColumn);
        m.Palette[k].Strands = m.Palette[0].Strands;
        // Comes after the colour code, because the brand is derived from the number text stored
        // there.
        SetMelvanorColourBrand(m, k);
        in.CheckProgress();
    }
}

void SizeMelvanorChart(PatternModel& m, PatternInput& in) {
    // The size is tested before Grid is allocated from it.
    CheckChartSize(m.PatternWidth, m.PatternHeight);
    in.NeedRecords(m.BackstitchCount, SmallestLineRecordBytes);
    m.Grid.Redim(m.PatternWidth, m.PatternHeight);
    // One entry per record, knots included, as the two are told apart only when the records are
    // read.
    m.Backstitches.Redim(m.BackstitchCount);
}
