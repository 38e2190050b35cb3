/*
 * Reads a chart front to back in one pass, each step starting where the one before stopped, so the
 * order of the calls follows the file and a wrong skip shifts what comes after it. The signature
 * and version choose a row of layout facts, on which the later steps branch. Cells and objects
 * widen one shared box as they are read, and the final step crops the canvas to it.
 */
#include "readers/ilsoft/ILSoftChart.h"

#include <string>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/ilsoft/CellStreams.h"
#include "readers/ilsoft/ChartFinish.h"
#include "readers/ilsoft/ColourCompletion.h"
#include "readers/ilsoft/ILSoftLayout.h"
#include "readers/ilsoft/Objects.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/NumberHelpers.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternInput.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace {

constexpr int64_t SignatureBytes = 22;
// All 22 bytes are compared, so the two blanks at the end belong to the signature.
const std::string RxpSignature = "I.L.SOFT Stitch R-XP  ";
const std::string Stitch2000Signature = "I.L.SOFT Stitch2000/PP";
const std::string DesignerGoldSignature = "X-Stitch Designer Gold";

// Columns: variant, canvas side, slot limit, last colour record, last name record. ILSoftLayoutOf
// takes row variant - 1, so the rows must stay in the order of the variant numbers. The third row
// has colours up to entry 149 but names only up to 124.
constexpr ILSoftLayout Layouts[] = {
    {ILSoftStitchRxp, 1000, 199, 199, 199},
    {ILSoftStitch2000, 1000, 199, 199, 199},
    {ILSoftDesignerGold3, 500, 149, 149, 124},
    {ILSoftDesignerGold2, 300, 71, 63, 63},
};

constexpr int NoteTextBytes = 300;
constexpr Integer LastNoteValue = 1000;
const std::string SkippedNoteText = "\xBB";  // a lone »
constexpr Integer SymbolCodes = 250;
constexpr int FontTexts = 4;
const std::string DefaultSymbolFont = "Arial";

// The variant of a signature and version; 0 when the signature is none of the family's.
Integer VariantOf(const std::string& signature, Single version) {
    if (signature == RxpSignature) return ILSoftStitchRxp;
    if (signature == Stitch2000Signature) return ILSoftStitch2000;
    if (signature != DesignerGoldSignature) return 0;
    // An exact comparison works here, as a minor version of 0 gives 3 + 0 * 0.1, exactly 3.
    if (version == 3.0f) return ILSoftDesignerGold3;
    if (version == 2.0f) return ILSoftDesignerGold2;
    // No other version of Designer Gold is known: its layout cannot be told.
    RaiseError(ErrEmptyOrBadFile);
}

bool IsStitchRxpLike(Integer variant) { return variant == ILSoftStitchRxp || variant == ILSoftStitch2000; }

// One read of a chart: the layout of its variant, the used box and the symbol font.
class ILSoftChartReader {
public:
    explicit ILSoftChartReader(ReadContext& r) : M(r.Model), In(r.Input), Context(r) {}

    bool Read() {
        PatternModel& m = M;
        const Integer major = In.GetInteger();
        const Integer minor = In.GetInteger();
        m.FileFormatVersion = CSng(major + minor * 0.1);
        const Integer variant = VariantOf(In.GetText(SignatureBytes), m.FileFormatVersion);
        if (variant == 0) return false;
        Context.MarkRecognised();
        Layout = ILSoftLayoutOf(variant);
        m.OriginVariant = variant;
        ReadHeaderSize();
        m.Grid.Redim(Layout.CanvasSide, Layout.CanvasSide);
        ReadCells();
        ReadPalette();
        if (IsStitchRxpLike(variant)) In.Skip(2500);
        if (variant == ILSoftDesignerGold2)
            ReadILSoftLineRecords(M, In, Box);
        else
            ReadILSoftObjects(M, In, Box);
        ReadNotesAndSymbols();
        // The font block is the last thing read; being an argument, it is read before the chart is
        // finished.
        FinishILSoftChart(m, Layout, Box, ReadSymbolFont());
        return true;
    }

private:
    PatternModel& M;

    // The size the file states is read and replaced by the canvas.
    void ReadHeaderSize() {
        PatternModel& m = M;
        if (Layout.Variant != ILSoftDesignerGold2) In.Skip(68);
        m.PatternWidth = In.GetInteger();
        m.PatternHeight = In.GetInteger();
        m.PatternWidth = m.PatternHeight = Layout.CanvasSide;
        // Both paths end at offset 286, where the cells start: 26 + 68 + 4 + 188, or 26 + 4 + 256
        // for Designer Gold 2.0.
        In.Skip(Layout.Variant == ILSoftDesignerGold2 ? 256 : 188);
    }

    void ReadCells() {
        switch (Layout.Variant) {
            case ILSoftDesignerGold3: ReadRunWordCells(M, In, Layout.CanvasSide, Box); break;
            case ILSoftDesignerGold2: ReadLiteralRunCells(M, In, Layout.CanvasSide, Box); break;
            default: ReadByteTokenCells(M, In, Box); break;
        }
    }

    void ReadPalette() {
        const bool gold2 = Layout.Variant == ILSoftDesignerGold2;
        const int recordBytes = gold2 ? 3 : 4;
        ReadILSoftColourRecords(M, In, 0, Layout.LastColourRecord, recordBytes);
        if (IsStitchRxpLike(Layout.Variant)) In.Skip(400);
        ReadILSoftNameRecords(M, In, 0, Layout.LastNameRecord, NameForms::ColonOrBar, 0);
        if (!gold2) return;
        // The rest of the palette, entries 64 to 71, follows as a second pair of blocks. Less the
        // base of 63, its colours without a thread name are numbered from #1 to #8.
        const Integer first = static_cast<Integer>(Layout.LastNameRecord + 1);
        ReadILSoftColourRecords(M, In, first, Layout.SlotLimit, recordBytes);
        ReadILSoftNameRecords(M, In, first, Layout.SlotLimit, NameForms::ColonOnly, Layout.LastNameRecord);
    }

    // Notes headed by their number; a record whose four values are not all within
    // 1 to 1000 ends them.
    std::string ReadNoteRecords() {
        In.Skip(12);
        std::string notes;
        int counter = 0;
        for (;;) {
            bool counts = true;
            for (int k = 0; k < 4; ++k) {
                // A bad value does not stop the loop: the ending record is also read whole, 8 +
                // 300 bytes, so that the symbol codes are read from the right place.
                const Integer v = In.GetInteger();
                if (v < 1 || v > LastNoteValue) counts = false;
            }
            const std::string text = TrimAtNul(In.GetText(NoteTextBytes), true);
            In.CheckProgress();
            if (!counts) return notes;
            // A skipped note does not raise the counter, so the headings are numbered without
            // gaps.
            if (text == SkippedNoteText) continue;
            ++counter;
            notes += CrLf + CrLf + GetLangText(TextNoteHeading, std::to_string(counter)) + CrLf + text;
        }
    }

    void ReadSymbolCodes() {
        for (Integer i = 0; i < SymbolCodes; ++i) {
            const int v = In.GetInteger();
            // Code 33 gives 65, 300 is held at 255 and -5 at 32.
            M.Palette[i].Symbol = static_cast<Integer>(ClampValue(v + 32, 32, 255));
        }
    }

    void ReadNotesAndSymbols() {
        PatternModel& m = M;
        std::string notes;
        if (IsStitchRxpLike(Layout.Variant)) {
            // These records stand before the main notes text in the file but are shown after it,
            // so they are held until that text is read.
            notes = ReadNoteRecords();
            ReadSymbolCodes();
            In.Skip(1250);
        } else {
            In.Skip(Layout.Variant == ILSoftDesignerGold3 ? 600 : 208);
        }
        if (Layout.Variant == ILSoftDesignerGold2) {
            m.Notes = TrimAtNul(In.GetText(600), true);
        } else {
            m.Notes = TrimCrLf(TrimAtNul(In.GetText(2000), true) + notes);
        }
    }

    // The second of the four texts of the font block; Designer Gold charts have none.
    std::string ReadSymbolFont() {
        if (!IsStitchRxpLike(Layout.Variant)) return DefaultSymbolFont;
        In.Skip(16);
        std::string font;
        for (int k = 1; k <= FontTexts; ++k) {
            In.Skip(12);
            const std::string text = TrimAtNul(In.GetText(48), true);
            if (k == 2) font = text;
        }
        return font.empty() ? DefaultSymbolFont : font;
    }

    PatternInput& In;
    ReadContext& Context;
    ILSoftLayout Layout;
    // Starts with its minimum at 1000 and its maximum at 0, so a chart with no cells and no
    // objects leaves it inverted.
    UsedBox Box;
};

}  // namespace

const ILSoftLayout& ILSoftLayoutOf(Integer variant) {
    // The check guards the index: 0, which VariantOf gives for a foreign signature, would point
    // before the table.
    if (variant < 1 || variant > 4) RaiseError(ErrSubscript);
    return Layouts[variant - 1];
}

bool ReadILSoft(ReadContext& context) { return ILSoftChartReader(context).Read(); }
