// The Pattern Maker file from its header to the end of the colour and text
// sections, and the order of the read's steps.
#include "readers/patternmaker/PatternMaker.h"

#include <string>
#include <vector>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/ChartGrid.h"
#include "readers/patternmaker/BrandTable.h"
#include "readers/patternmaker/ChartRead.h"
#include "services/reading/FieldReads.h"
#include "services/TextHelpers.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace patternmaker {
namespace {

constexpr Integer Signature = 0x51B4;
constexpr Byte BlendBrand = 252;
constexpr int MaxColours = 255;

struct KnownVersion {
    Single Value;
    ChartLayout Layout;
    Integer Variant;
    const char* Text;
};

constexpr KnownVersion KnownVersions[] = {
    {3.06f, {306, 3}, 1, "3.06"}, {3.08f, {308, 3}, 1, "3.08"}, {4.07f, {407, 4}, 1, "4.07"},
    {4.11f, {411, 4}, 1, "4.11"}, {4.12f, {412, 4}, 2, "4.12"}, {5.15f, {515, 5}, 2, "5.15"},
    {5.16f, {516, 5}, 2, "5.16"},
};

// The version word holds the major number in its high byte, the minor in its low one.
Single VersionValue(Integer word) {
    const int major = word / 256;
    const int minor = word & 0xFF;
    return static_cast<Single>(major + minor * 0.01);
}

const KnownVersion* FindKnownVersion(Single value) {
    for (const KnownVersion& known : KnownVersions)
        if (known.Value == value) return &known;
    return nullptr;
}

Integer PatternKindOf(Integer flags) {
    switch (flags & 7) {
        case 3: return 2;
        case 5: return 3;
        default: return 1;
    }
}

// A fixed text field, blank-trimmed and cut at its first NUL.
std::string FixedText(PatternInput& in, int n) { return TrimAtNul(in.GetText(n), true); }

// A text with a signed 16-bit length in front.
std::string PrefixedText(PatternInput& in) {
    const Integer n = in.GetInteger();
    if (n < 0) RaiseError(ErrInvalidCall);
    return TrimAtNul(in.GetText(n), true);
}

// A 16-bit word that must fit in a byte.
Byte ByteWord(PatternInput& in) {
    const Integer v = in.GetInteger();
    if (v < 0 || v > 255) RaiseError(ErrOverflow);
    return static_cast<Byte>(v);
}

// The colour-note texts of one read: colours 1..N, notes 1..n, at [i - 1][j - 1].
using ColourNoteTexts = std::vector<std::vector<std::string>>;

class HeaderReader {
public:
    HeaderReader(PatternModel& m, ChartRead& chart)
        : M(m), Chart(chart), In(chart.In), Gen(chart.Layout.Generation) {}

    void Read() {
        PatternModel& m = M;
        ReadSizeSection();
        ReadColourRecords();
        In.Skip(2 * int64_t{m.ColourCount});
        if (Gen >= 4) ReadColourTables();
        ReadSymbols();
        if (Gen >= 4) ReadFabricAndTexts();
        ApplyStrandDefaults();
        ApplyBrands();
        if (Gen >= 4) CompleteBlends();
        SkipHeaderTrailer();
    }

private:
    PatternModel& M;

    int NotesPerColour() const { return Gen == 5 ? 9 : 5; }
    int LineStyleEntries() const { return Gen == 5 ? 240 : 150; }
    int ColourRecordBytes() const { return Gen == 3 ? 28 : Gen == 4 ? 111 : 123; }

    void ReadSizeSection() {
        PatternModel& m = M;
        const ChartLayout& layout = Chart.Layout;
        if (Gen == 5) In.Skip(8);
        if (layout.Above(407)) In.Skip(727);
        Integer width = In.GetInteger();
        if (width > 999) {
            In.Skip(725);
            width = In.GetInteger();
        }
        m.PatternWidth = width;
        m.PatternHeight = In.GetInteger();
        Chart.ExtendedCount = layout.Is(516) ? In.GetLong() : In.GetInteger();
        Chart.ExtraCount = In.GetInteger();
        m.FabricCountX = In.GetInteger();
        m.FabricCountY = In.GetInteger();
        In.Skip(Gen == 5 ? 6 : 2);
        const Integer n = In.GetInteger();
        // The palette holds 255 threads; the colour-note table of generations 4
        // and 5 needs at least one row.
        if (n < (Gen == 3 ? 0 : 1) || n > MaxColours) RaiseError(ErrSubscript);
        m.ColourCount = n;
    }

    void ReadColourRecords() {
        PatternModel& m = M;
        In.NeedRecords(m.ColourCount, ColourRecordBytes());
        for (int i = 1; i <= m.ColourCount; ++i) {
            if (Gen == 3)
                ReadColourRecord3(m.Palette[i]);
            else
                ReadColourRecord(m.Palette[i]);
            In.CheckProgress();
        }
    }

    void ReadColourRecord3(ColourEntry& e) {
        e.ChartBrand[1] = In.GetByte();
        e.Number[1] = std::to_string(In.GetInteger());
        e.Description[1] = FixedText(In, 21);
        e.Rgb[1] = In.GetLong();
    }

    void ReadColourRecord(ColourEntry& e) {
        if (Gen == 5) In.Skip(2);
        e.ChartBrand[1] = In.GetByte();
        e.Number[1] = FixedText(In, 11);
        e.Description[1] = FixedText(In, 41);
        e.Rgb[1] = In.GetLong();
        if (e.ChartBrand[1] != BlendBrand) {
            In.Skip(Gen == 5 ? 64 : 54);
            return;
        }
        In.Skip(2);
        e.ChartBrand[1] = In.GetByte();
        e.Number[1] = FixedText(In, 11);
        e.ChartBrand[2] = In.GetByte();
        e.Number[2] = FixedText(In, 11);
        In.Skip(24);
        e.BlendBytes[1] = In.GetByte();
        e.BlendBytes[2] = In.GetByte();
        In.Skip(Gen == 5 ? 12 : 2);
        // The blend completion fills the descriptions in from the colours the
        // threads name.
        e.Description[1].clear();
        e.Description[2].clear();
        e.Rgb[2] = e.Rgb[1];
    }

    // Colour notes, strand counts and line styles (generations 4 and 5).
    void ReadColourTables() {
        PatternModel& m = M;
        const int n = NotesPerColour();
        In.NeedRecords(int64_t{m.ColourCount} * n, 2);
        Notes.assign(static_cast<size_t>(m.ColourCount), std::vector<std::string>(static_cast<size_t>(n)));
        for (auto& notes : Notes)
            for (std::string& note : notes) note = PrefixedText(In);

        In.NeedRecords(m.ColourCount, Gen == 5 ? 16 : 10);
        for (int i = 1; i <= m.ColourCount; ++i) {
            ColourEntry& e = m.Palette[i];
            const Byte a = ByteWord(In), b = ByteWord(In), c = ByteWord(In), d = ByteWord(In);
            e.Strands[1] = e.Strands[2] = a;
            e.Strands[3] = b;
            e.Strands[4] = e.Strands[5] = c;
            e.Strands[6] = e.Strands[7] = d;
            In.Skip(Gen == 5 ? 8 : 2);
        }

        const int entries = LineStyleEntries();
        In.Skip(10 * entries);
        static constexpr Byte StyleOfCode[] = {0, 2, 4, 1, 3};
        for (int i = 1; i <= entries; ++i) {
            In.Skip(6);
            const Integer code = In.GetInteger();
            In.Skip(2);
            if (code >= 0 && code <= 4) m.Palette[i].LineStyle = StyleOfCode[code];
        }
        if (Gen == 5)
            for (int size : {4, 10, 10, 10, 10, 53}) In.Skip(int64_t{size} * entries);
    }

    void ReadSymbols() {
        PatternModel& m = M;
        const int tail = Gen == 3 ? 0 : Gen == 4 ? 8 : 10;
        In.NeedRecords(m.ColourCount, 2 + tail);
        for (int i = 1; i <= m.ColourCount; ++i) {
            m.Palette[i].Symbol = In.GetInteger();
            In.Skip(tail);
        }
        m.Palette[0].SymbolFont = FixedText(In, Gen == 3 ? 21 : 33);
        for (int i = 1; i <= m.ColourCount; ++i) m.Palette[i].SymbolFont = m.Palette[0].SymbolFont;
    }

    void ReadFabricAndTexts() {
        PatternModel& m = M;
        In.Skip(Gen == 5 ? 347 : 337);
        In.Skip(42);
        // The fabric colour, laid out as a colour record.
        In.Skip(Gen == 5 ? 14 : 12);
        m.FabricColourName = FixedText(In, 41);
        m.Palette[0].Rgb[1] = In.GetLong();
        In.Skip(Gen == 5 ? 64 : 54);

        m.Title = FixedText(In, 41);
        m.Author = FixedText(In, 41);
        if (Gen == 5) {
            m.Company = FixedText(In, 41);
            m.CopyrightText = FixedText(In, 201);
        }
        m.Notes = FixedText(In, 2049);
        In.Skip(6);
        m.FabricName = FixedText(In, 31);
        In.Skip(Gen == 5 ? 32 : 20);
        In.Skip(Gen == 5 ? 184 : 144);
        // Strands 5 and 7 of the fabric keep their reset values.
        ColourEntry& fabric = m.Palette[0];
        const Byte a = ByteWord(In), b = ByteWord(In), c = ByteWord(In), d = ByteWord(In);
        fabric.Strands[1] = fabric.Strands[2] = a;
        fabric.Strands[3] = b;
        fabric.Strands[4] = c;
        fabric.Strands[6] = d;
        if (Gen == 5) In.Skip(6);
    }

    // A colour without a strand count for a stitch kind takes the fabric's.
    void ApplyStrandDefaults() {
        PatternModel& m = M;
        for (int i = 1; i <= m.ColourCount; ++i)
            for (int k = 1; k <= 7; ++k)
                if (m.Palette[i].Strands[k] == 0) m.Palette[i].Strands[k] = m.Palette[0].Strands[k];
    }

    // Brands of both slots, then the colour's notes headed by its number and name.
    void ApplyBrands() {
        PatternModel& m = M;
        for (int i = 1; i <= m.ColourCount; ++i) {
            SetPatternMakerBrand(m, static_cast<Integer>(i), 1);
            if (Gen == 3) continue;
            SetPatternMakerBrand(m, static_cast<Integer>(i), 2);
            const ColourEntry& e = m.Palette[i];
            const std::string colour = e.Number[1] + " - " + e.Description[1];
            const std::vector<std::string>& notes = Notes[static_cast<size_t>(i - 1)];
            for (size_t j = 1; j <= notes.size(); ++j) {
                const std::string& note = notes[j - 1];
                if (note.empty()) continue;
                m.Notes += CrLf + CrLf +
                           GetLangText(static_cast<Integer>(TextFirstColourNoteHeading + j - 1), colour) + CrLf +
                           note;
            }
        }
    }

    // A blend takes each thread's description, and its second thread's colour,
    // from the first other colour of the same brand and number.
    void CompleteBlends() {
        PatternModel& m = M;
        for (int i = 1; i <= m.ColourCount; ++i) {
            ColourEntry& e = m.Palette[i];
            if (e.Rgb[2] == -1) continue;
            for (int s = 1; s <= 2; ++s) {
                for (int k = 1; k <= m.ColourCount; ++k) {
                    const ColourEntry& other = m.Palette[k];
                    if (k == i || other.BrandCode[1] != e.BrandCode[s] || other.Number[1] != e.Number[s]) continue;
                    e.Description[s] = other.Description[1];
                    if (s == 2) e.Rgb[2] = other.Rgb[1];
                    break;
                }
            }
        }
    }

    void SkipHeaderTrailer() {
        const ChartLayout& layout = Chart.Layout;
        if (Gen == 3) {
            In.Skip(layout.Is(308) ? 3155 : 3151);
            return;
        }
        In.Skip(Gen == 5 ? 24 : 10);
        In.Skip(Gen == 5 ? 38 : 32);
        if (Gen == 4) {
            In.Skip(layout.Is(412) ? 5900 : 2400);
            In.Skip(layout.Is(411) || layout.Is(412) ? 14 : 8);
        } else {
            // Two blocks sized by the count at the start of the first; the sizes
            // are 16-bit numbers, which holds the count to 0..312.
            const int64_t start = In.Position();
            const Integer w = In.GetInteger();
            In.SeekTo(start);
            if (w < 0 || w > 312) RaiseError(ErrOverflow);
            In.Skip(59 * w + 14);
            In.Skip(105 * w + 6);
        }
        In.Skip(512);
    }

    ChartRead& Chart;
    PatternInput& In;
    const int Gen;
    ColourNoteTexts Notes;
};

// The grid of the size found, once the size is a chart's and the file can hold
// a cell stream that large.
void CreateGrid(PatternModel& m, ChartRead& chart) {
    CheckChartSize(m.PatternWidth, m.PatternHeight);
    const int64_t cells = int64_t{m.PatternWidth} * m.PatternHeight;
    chart.In.Need(SmallestCellStream(chart.Layout, cells));
    m.Grid.Redim(m.PatternWidth, m.PatternHeight);
}

}  // namespace
}  // namespace patternmaker

ReadOutcome ReadPatternMaker(ReadContext& context) {
    using namespace patternmaker;
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    ChartRead chart(in);
    const Single version = VersionValue(in.GetInteger());
    const KnownVersion* known = FindKnownVersion(version);
    m.FileFormatVersion = known ? version : 0;
    m.VersionText = known ? known->Text : "0";
    if (known) {
        chart.Layout = known->Layout;
        m.OriginVariant = known->Variant;
    }
    m.PatternKind = PatternKindOf(in.GetInteger());
    const bool signature = in.GetInteger() == Signature;
    if (!signature) return ReadOutcome::NotMine;
    context.MarkRecognised();
    // A version this reader does not know is shown by the version gate.
    if (!known) return ReadOutcome::ReadUnchecked;

    HeaderReader(m, chart).Read();
    CreateGrid(m, chart);
    ReadCellStream(m, chart);
    if (chart.ExtendedCount != 0) ApplyExtendedCells(m, chart);
    if (chart.Layout.Generation == 5) ReadSpecialtyDefinitions(chart);
    ReadExtraRecords(m, chart);
    return ReadOutcome::Read;
}
