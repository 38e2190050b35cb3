// X-Stitch Studio motifs: text lines, one value each (texts in double quotes, yes
// as "#TRUE#"): the identification, the size, the cell records (column and row
// from 0, two colours, a type), the knot records (position in cells, colour, bead
// flag), the line records (two ends in cells, colour) and the colour records
// (description, brand code and number, RGB, a line not used), each list after its
// count. Numbers are read with the one number-from-text rule.
#include "readers/xstitchstudio/Motif.h"

#include <optional>
#include <string>

#include "base/RunError.h"
#include "model/OriginVariants.h"
#include "model/PatternModel.h"
#include "readers/xstitchstudio/CellRecords.h"
#include "readers/xstitchstudio/UrsaColours.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternInput.h"
#include "services/reading/PatternFile.h"
#include "services/TextNumber.h"

namespace {

// Lines per record. Every line holds at least one byte, so a count of records is
// checked against the bytes left at that many bytes a record.
constexpr int64_t CellRecordLines = 5;
constexpr int64_t KnotRecordLines = 4;
constexpr int64_t LineRecordLines = 5;
constexpr int64_t ColourRecordLines = 4;
constexpr Long MostLines = 32767;

class MotifReader {
public:
    explicit MotifReader(ReadContext& r) : M(r.Model), In(r.Input), Context(r) {}

    bool Read() {
        PatternModel& m = M;
        const std::string identification = Line();
        Integer version = 0;
        if (identification == QuoteText("Studio Motif V1", false))
            version = 1;
        else if (identification == QuoteText("Stitch Motif V2", false))
            version = 2;
        else
            return false;
        Context.MarkRecognised();
        m.FileFormatVersion = version;
        m.OriginVariant = version;

        m.PatternWidth = IntegerValue();
        m.PatternHeight = IntegerValue();
        // A motif needs the size of a chart, checked before a grid is made for it: one
        // beyond it is read no further, and the frame's size check refuses it.
        if (!ValidatePatternSize(m)) return true;
        m.Grid.Redim(m.PatternWidth, m.PatternHeight);
        ReadCells();
        ReadKnots();
        ReadLines();
        ReadColours();
        return true;
    }

private:
    PatternModel& M;

    std::string Line() { return In.GetTextLine(); }
    double Number() { return TextNumberValue(Line()); }
    Integer IntegerValue() { return CInt(Number()); }
    Long LongValue() { return CLng(Number()); }
    Byte ColourValue() { return ColourIndex(IntegerValue()); }

    template <class Count>
    Count RecordCount(int64_t linesPerRecord) {
        Count count;
        if constexpr (sizeof(Count) == 2)
            count = IntegerValue();
        else
            count = LongValue();
        In.NeedRecords(count, linesPerRecord);
        return count;
    }

    void ReadCells() {
        const Long count = RecordCount<Long>(CellRecordLines);
        for (int64_t i = 1; i <= count; ++i) {
            const double column = Number();
            const double row = Number();
            const Integer first = IntegerValue();
            const Integer second = IntegerValue();
            const double type = Number();
            ApplySplitCell(M, CInt(column + 1), CInt(row + 1), first, second, type);
            In.CheckProgress();
        }
    }

    void ReadKnots() {
        PatternModel& m = M;
        const Integer count = RecordCount<Integer>(KnotRecordLines);
        for (int i = 1; i <= count; ++i) {
            const Integer x = HalfCells(Number());
            const Integer y = HalfCells(Number());
            const Byte c = ColourValue();
            if (Line() == "#TRUE#") {
                m.Beads.Append(m.BeadCount, BeadMark{x, y, c, 0});
                m.Palette[c].Usage |= UsageBeads;
            } else {
                m.Knots.Append(m.KnotCount, KnotMark{x, y, c, 0});
                m.Palette[c].Usage |= UsageKnots;
            }
            In.CheckProgress();
        }
    }

    void ReadLines() {
        PatternModel& m = M;
        const Long count = RecordCount<Long>(LineRecordLines);
        if (count > MostLines) RaiseError(ErrOverflow);
        m.Backstitches.Redim(count);
        m.BackstitchCount = count;
        for (Long i = 1; i <= count; ++i) {
            BackstitchLine& b = m.Backstitches[i];
            b.X1 = HalfCells(Number());
            b.Y1 = HalfCells(Number());
            b.X2 = HalfCells(Number());
            b.Y2 = HalfCells(Number());
            b.Colour = ColourValue();
            b.Style = 0;
            m.Palette[b.Colour].Usage |= UsageLines;
            In.CheckProgress();
        }
    }

    void ReadColours() {
        PatternModel& m = M;
        // Symbol codes are characters only in motifs of version 1.
        std::optional<UrsaSymbolMap> symbols;
        if (m.OriginVariant != XStitchFirstForm) symbols = LoadUrsaSymbolTable();
        const Integer count = RecordCount<Integer>(ColourRecordLines);
        if (count > 255) RaiseError(ErrSubscript);
        m.ColourCount = count;
        for (int k = 1; k <= count; ++k) {
            ColourEntry& e = m.Palette[k];
            e.Description[1] = Unquoted(Line());
            SetThreadCode(e, Unquoted(Line()));
            e.Rgb[1] = LongValue();
            for (int s = 1; s <= 7; ++s) e.Strands[s] = m.Palette[0].Strands[s];
            Line();
            CompleteUrsaColour(m, k, symbols ? &*symbols : nullptr);
            In.CheckProgress();
        }
    }

    static std::string Unquoted(const std::string& text) { return ReplaceAll(QuoteChar, "", text); }

    // The brand code before the first blank, the number after it; a code without
    // a blank is all number.
    static void SetThreadCode(ColourEntry& e, const std::string& code) {
        const size_t blank = code.find(' ');
        if (blank == std::string::npos) {
            e.BrandCode[1].clear();
            e.Number[1] = code;
            return;
        }
        e.BrandCode[1] = code.substr(0, blank);
        e.Number[1] = LTrim(code.substr(blank + 1));
    }

    PatternInput& In;
    ReadContext& Context;
};

}  // namespace

bool ReadXStitchMotif(ReadContext& context) { return MotifReader(context).Read(); }
