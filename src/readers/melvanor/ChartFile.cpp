// Melvanor charts (CRX): a size in centimetres at a stitch count per centimetre,
// the fabric, 5-byte colour records, the cells and line records, and notes that
// may carry keyed values (title, author, company, ...).
#include <string>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/melvanor/CellStream.h"
#include "readers/melvanor/ColourCodes.h"
#include "readers/melvanor/MelvanorFiles.h"
#include "readers/melvanor/MelvanorHeader.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternInput.h"

namespace {

constexpr char ChartMagic[] = "ORSANE CRX";
constexpr int64_t MagicOffset = 26;
constexpr int64_t ColourRecordBytes = 5;

// The header fields that the chart reader needs later on.
struct ChartHeader {
    Integer Column = 2;
    Integer NotesLength = 0;
    MelvanorStream Stream;
};

// The colour column of the colour-set byte; a byte of 9 or more has none (error 9).
Integer ColourColumn(Byte colourSet) {
    if (colourSet <= 5) return 2;
    if (colourSet > 8) RaiseError(ErrSubscript);
    return static_cast<Integer>(colourSet - 3);
}

// The fabric count of c stitches per centimetre; 9 and 11 count as halved.
Integer FabricCountOf(Integer perCm) {
    const double c = perCm == 9 || perCm == 11 ? perCm * 0.5 : perCm;
    return FloorToInteger(c * 2.5404 + 0.5);
}

ChartHeader ReadChartHeader(PatternModel& m, PatternInput& in, const MelvanorOrigin& origin) {
    ChartHeader h;
    origin.SeekToOffset(4);
    const Integer widthCm = in.GetInteger();
    const Integer heightCm = in.GetInteger();
    in.Skip(4);
    const Integer perCm = in.GetInteger();
    m.FabricCountX = m.FabricCountY = FabricCountOf(perCm);
    m.PatternWidth = MelvanorInteger(int64_t{widthCm} * perCm);
    m.PatternHeight = MelvanorInteger(int64_t{heightCm} * perCm);
    origin.SeekToOffset(24);
    m.ColourCount = in.GetInteger();
    origin.SeekToOffset(36);
    SetMelvanorFabric(m, in.GetByte());
    origin.SeekToOffset(42);
    h.Column = ColourColumn(in.GetByte());
    origin.SeekToOffset(56);
    m.BackstitchCount = in.GetInteger();
    h.NotesLength = in.GetInteger();
    if (h.NotesLength < 0) RaiseError(ErrInvalidCall);
    origin.SeekToOffset(61);
    h.Stream.Flags = in.GetByte();
    origin.SeekToOffset(76);
    m.Author = CapitalizeWords(TrimAtNul(in.GetText(20), true));
    origin.SeekToOffset(121);
    h.Stream.ByteCount = in.GetLong();
    return h;
}

// Code, strands (of whose word only the high byte counts) and symbol of each colour.
void ReadChartColours(PatternModel& m, PatternInput& in, Integer column) {
    CheckMelvanorColourCount(in, m.ColourCount, ColourRecordBytes);
    for (int k = 1; k <= m.ColourCount; ++k) {
        ColourEntry& e = m.Palette[k];
        SetMelvanorColourCode(m, k, in.GetInteger(), column);
        const Integer s = static_cast<Integer>(in.GetInteger() / 256);
        e.Strands = m.Palette[0].Strands;
        e.Strands[1] = CByte(s / 16 + 1);
        e.Strands[6] = e.Strands[7] = CByte((s & 15) + 1);
        e.Symbol = in.GetByte();
        SetMelvanorColourBrand(m, k);
        in.CheckProgress();
    }
}

// The value of "key: value" ended by CR LF in the notes, trimmed; the keyed line is
// cut out of the notes. Empty, with the notes as they are, when either is missing.
std::string TakeNoteValue(std::string& notes, const std::string& key) {
    const std::string lead = key + ": ";
    const size_t start = notes.find(lead);
    if (start == std::string::npos) return "";
    const size_t valueStart = start + lead.size();
    const size_t end = notes.find(CrLf, valueStart);
    if (end == std::string::npos) return "";
    const std::string value = Trim(std::string_view(notes).substr(valueStart, end - valueStart));
    notes.erase(start, end + CrLf.size() - start);
    return value;
}

struct NoteKey {
    const char* Key;  // Windows-1252
    std::string PatternModel::*Target;
    bool KeptWhenEmpty;  // an empty value leaves what the header gave
};

const NoteKey NoteKeys[] = {
    {"Titre", &PatternModel::Title, false},           {"Auteur", &PatternModel::Author, true},
    {"Soci\xE9t\xE9", &PatternModel::Company, false}, {"Copyright", &PatternModel::CopyrightText, false},
    {"Toile", &PatternModel::FabricName, true},       {"Mots-cl\xE9s", &PatternModel::Keywords, false},
    {"Internet", &PatternModel::WebAddress, false},
};

// A file that ends before the notes has none.
void ReadChartNotes(PatternModel& m, PatternInput& in, Integer length) {
    std::string notes = in.AtEnd() ? std::string() : in.GetText(length);
    for (const NoteKey& k : NoteKeys) {
        const std::string value = TakeNoteValue(notes, k.Key);
        if (!value.empty() || !k.KeptWhenEmpty) m.*k.Target = value;
    }
    while (notes.compare(0, CrLf.size(), CrLf) == 0) notes.erase(0, CrLf.size());
    m.Notes = notes;
}

}  // namespace

ReadOutcome ReadMelvanorChart(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const MelvanorOrigin origin(in);
    if (const ReadOutcome start = ReadMelvanorStart(context, origin, MagicOffset, ChartMagic);
        start != ReadOutcome::Read)
        return start;
    const ChartHeader h = ReadChartHeader(m, in, origin);
    origin.SeekToOffset(261);
    ReadChartColours(m, in, h.Column);
    SizeMelvanorChart(m, in);
    ReadMelvanorChartCells(m, in, h.Stream);
    ReadChartNotes(m, in, h.NotesLength);
    return ReadOutcome::Read;
}
