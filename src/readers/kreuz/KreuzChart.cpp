// Kreuz charts: a signature, the minor version, then the body of the version.
// Whatever the version, the chart's colours are shown as their nearest DMC flosses.
#include "readers/kreuz/Kreuz.h"

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/kreuz/KreuzParts.h"
#include "readers/kreuz/NearestDmc.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr char KreuzSignature[] = "KRZv2";

// The strands of the fabric entry for every kind, then those of every colour,
// and each colour replaced by its nearest DMC floss.
void FinishKreuzColours(PatternModel& m, const KreuzStrands& strands) {
    ColourEntry& fabric = m.Palette[0];
    for (int k = 1; k <= 5; ++k) fabric.Strands[k] = strands.First;
    fabric.Strands[6] = fabric.Strands[7] = strands.Second;
    for (int i = 1; i <= m.ColourCount; ++i) {
        m.Palette[i].Strands = m.Palette[0].Strands;
        MatchColourToDmc(m, i);
    }
}

}  // namespace

bool ReadKreuz(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    if (in.GetText(5) != KreuzSignature) return false;
    context.MarkRecognised();
    m.OriginVariant = 1;
    in.Skip(3);
    const Integer minor = in.GetInteger();
    m.FileFormatVersion = CSng(2 + minor * 0.1);
    in.Skip(4);
    KreuzStrands strands;
    if (m.FileFormatVersion == 2.0f || m.FileFormatVersion == 2.1f)
        strands = ReadKreuzClassicBody(m, in, m.FileFormatVersion == 2.0f);
    else if (m.FileFormatVersion == 2.2f)
        strands = ReadKreuzChunks(m, in);
    // Any other version: nothing more is read, and the empty size fails the check.
    FinishKreuzColours(m, strands);
    return true;
}

Byte KreuzStrandsValue(int64_t value) { return CByte(2.0 * (static_cast<double>(value) + 1)); }

Integer KreuzFabricCount(int64_t cellSize) {
    if (cellSize == 0) RaiseError(ErrDivisionByZero);
    return FloorToInteger(254.0 / static_cast<double>(cellSize) + 0.5);
}
