// Melvanor alphabets (ACX): letters of 8 cells wide and 8 or 12 cells high laid
// out as one chart, with the fabric and the colour codes of a motif.
#include <string>

#include "model/PatternModel.h"
#include "readers/melvanor/CellStream.h"
#include "readers/melvanor/MelvanorFiles.h"
#include "readers/melvanor/MelvanorHeader.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr char AlphabetMagic[] = "ORSANE ACX";
constexpr int64_t MagicOffset = 4;
constexpr Byte TallLetters = 1;  // bit of the letter-height byte: 12 rows, else 8

}  // namespace

ReadOutcome ReadMelvanorAlphabet(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const MelvanorOrigin origin(in);
    if (const ReadOutcome start = ReadMelvanorStart(context, origin, MagicOffset, AlphabetMagic);
        start != ReadOutcome::Read)
        return start;
    MelvanorStream stream;
    const Integer w = in.GetInteger();
    const Integer h = in.GetInteger();
    in.Skip(2);
    m.ColourCount = in.GetInteger();
    m.BackstitchCount = in.GetInteger();
    in.Skip(4);
    stream.Flags = in.GetByte();
    SetMelvanorFabric(m, in.GetByte());
    in.Skip(1);
    const Byte letterHeight = in.GetByte();
    m.PatternWidth = MelvanorInteger((int64_t{w} + 1) * 8);
    m.PatternHeight = MelvanorInteger((int64_t{h} + 1) * ((letterHeight & TallLetters) ? 12 : 8));
    stream.ByteCount = in.GetLong();
    origin.SeekToOffset(128);
    ReadMelvanorCodeColours(m, in);
    SizeMelvanorChart(m, in);
    ReadMelvanorChartCells(m, in, stream);
    return ReadOutcome::Read;
}
