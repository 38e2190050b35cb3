// Stitch program patterns. After the first line, each line is read by how it
// begins: "Version: ", "Pattern name: ", "Copyright: ", "Creator: ", "Homepage: ",
// "Background: " (a table index), "Size: " (width,height), "% " (a note) or "@ "
// (a run line); any other line is passed over.
//
// A run line's body is a cell colour, optional line colours each after a ",",
// and an optional ":" with a repeat count n: the next n cells in row order get the
// cell colour (an empty one leaves them empty), and line colour j draws on each
// of them the cell's top, bottom, left or right edge (j = 1 to 4), its diagonal
// from top left (5, and 7 on) or from top right (6). An empty line colour, or -1,
// draws nothing, except that the last one reads as index 0 when empty.
#include "readers/stitchprogram/StitchProgram.h"

#include <cstdint>
#include <string>
#include <vector>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "platform/NumberedFiles.h"
#include "readers/stitchprogram/RunGrid.h"
#include "services/AppPaths.h"
#include "services/Conversions.h"
#include "services/TextHelpers.h"
#include "services/reading/PatternInput.h"
#include "services/TextNumber.h"
#include "services/ThreadTables.h"

namespace {

const std::string FirstLine = "# This is a pattern file for the Stitch program";
constexpr Integer TableFileNo = 2;
constexpr int64_t TableRecordBytes = 40;
constexpr Integer NoLine = -1;
constexpr Integer MostColours = 255;
// Repeat counts multiply the lines a run line draws; past this many the file is
// taken for damaged rather than drawn.
constexpr Long MostLines = 5000000;

Integer WordValue(const std::string& text) { return CInt(TextNumberValue(text)); }

bool Begins(const std::string& line, const std::string& key) { return line.compare(0, key.size(), key) == 0; }

// One record of DmcFls3.tbl.
struct TableThread {
    Long Colour = 0;
    std::string Number, Name;
};

TableThread ReadTableThread(Integer index) {
    Seek(TableFileNo, static_cast<Long>(2 + TableRecordBytes * index + 1));
    TableThread t;
    t.Colour = ReadLong(TableFileNo);
    t.Number = RTrim(ReadBytes(TableFileNo, 5));
    t.Name = RTrim(ReadBytes(TableFileNo, 31));
    return t;
}

// The ends of line j on cell (x, y), in half cells: X1, X2, Y1, Y2.
BackstitchLine CellLine(int field, int64_t x, int64_t y, Byte colour) {
    const auto left = static_cast<Integer>(2 * x - 2), right = static_cast<Integer>(2 * x);
    const auto top = static_cast<Integer>(2 * y - 2), bottom = static_cast<Integer>(2 * y);
    BackstitchLine line;
    switch (field) {
        case 1: line = {left, right, top, top}; break;
        case 2: line = {left, right, bottom, bottom}; break;
        case 3: line = {left, left, top, bottom}; break;
        case 4: line = {right, right, top, bottom}; break;
        case 6: line = {right, left, top, bottom}; break;
        default: line = {left, right, top, bottom}; break;
    }
    line.Colour = colour;
    return line;
}

// The line colours after a run line's first ",": NoLine for an empty field and
// for -1; the last field reads as index 0 when empty.
std::vector<Integer> LineFields(const std::string& fields) {
    std::vector<Integer> indexes;
    size_t start = 0;
    while (true) {
        const size_t comma = fields.find(',', start);
        const std::string field = fields.substr(start,
                                                comma == std::string::npos ? std::string::npos : comma - start);
        const bool last = comma == std::string::npos;
        const Integer value = field.empty() && !last ? NoLine : WordValue(field);
        indexes.push_back(value);
        if (last) return indexes;
        start = comma + 1;
    }
}

class StitchProgramReader {
public:
    explicit StitchProgramReader(PatternModel& m) : M(m) {}

    void ReadLines(PatternInput& in) {
        while (!in.AtEnd()) {
            ReadLine(in.GetTextLine());
            in.CheckProgress();
        }
    }

    void Finish() {
        if (!HasSize) RaiseError(ErrSubscript);  // no grid and no colour slots
        Cells.MoveToModel(M);
        OpenBinaryRead(TableFileNo, DmcFls3Path);
        CompleteColours();
        CloseFile(TableFileNo);
    }

private:
    PatternModel& M;

    void ReadLine(const std::string& line) {
        PatternModel& m = M;
        if (Begins(line, "Version: "))
            m.FileFormatVersion = CSng(TextNumberValue(Mid(line, 10)));
        else if (Begins(line, "Pattern name: "))
            m.Title = Mid(line, 15);
        else if (Begins(line, "Copyright: "))
            m.CopyrightText = Mid(line, 12);
        else if (Begins(line, "Creator: "))
            m.Author = Mid(line, 10);
        else if (Begins(line, "Homepage: "))
            m.WebAddress = Mid(line, 11);
        else if (Begins(line, "Background: "))
            Background = WordValue(Mid(line, 13));
        else if (Begins(line, "Size: "))
            ReadSize(Mid(line, 7));
        else if (Begins(line, "% "))
            AddNote(Mid(line, 3));
        else if (Begins(line, "@ "))
            ReadRun(Mid(line, 3));
    }

    void ReadSize(const std::string& size) {
        PatternModel& m = M;
        const int64_t comma = InStr(size, ",");
        if (comma == 0) RaiseError(ErrInvalidCall);
        m.PatternWidth = WordValue(Left(size, comma - 1));
        m.PatternHeight = WordValue(Mid(size, comma + 1));
        Cells.Create(m.PatternWidth, m.PatternHeight);
        if (DmcFls3Count < 0) RaiseError(ErrSubscript);
        if (Slots.empty()) Slots.assign(static_cast<size_t>(DmcFls3Count) + 1, 0);
        for (Integer index : UsedIndexes) Slots[static_cast<size_t>(index)] = 0;
        UsedIndexes.clear();
        HasSize = true;
    }

    void AddNote(const std::string& text) {
        if (!M.Notes.empty()) M.Notes += CrLf;
        M.Notes += text;
    }

    // The palette slot of a table index, given in the order of first use.
    Byte SlotOf(Integer index, Byte usage) {
        PatternModel& m = M;
        if (!HasSize || index < 0 || index > DmcFls3Count) RaiseError(ErrSubscript);
        Integer& slot = Slots[static_cast<size_t>(index)];
        if (slot == 0) {
            if (m.ColourCount >= MostColours) RaiseError(ErrSubscript);
            slot = ++m.ColourCount;
            UsedIndexes.push_back(index);
        }
        m.Palette[slot].Usage |= usage;
        return static_cast<Byte>(slot);
    }

    void Step(int64_t& x, int64_t& y) const {
        if (++x > M.PatternWidth) {
            x = 1;
            ++y;
        }
    }

    // Moves the cursor on by count cells without visiting them.
    void Advance(int64_t count) {
        const int64_t width = M.PatternWidth;
        if (X + count <= width) {
            X += count;
            return;
        }
        const int64_t toWrap = X <= width ? width - X + 1 : 1;
        count -= toWrap;
        X = 1;
        ++Y;
        if (width <= 0) {
            Y += count;
            return;
        }
        Y += count / width;
        X = 1 + count % width;
    }

    void ReadRun(std::string body) {
        Integer repeat = 1;
        if (const int64_t colon = InStr(body, ":"); colon > 0) {
            repeat = WordValue(Mid(body, colon + 1));
            body = Left(body, colon - 1);
        }
        std::string fields;
        const int64_t comma = InStr(body, ",");
        if (comma > 0) {
            fields = Mid(body, comma + 1);
            body = Left(body, comma - 1);
        }
        const Byte colour = body.empty() ? 0 : SlotOf(WordValue(body), UsageCells);

        // The run's cells up to the last row; those beyond it are passed over.
        const int64_t startX = X, startY = Y;
        int64_t inGrid = 0;
        while (inGrid < repeat && Y <= M.PatternHeight) {
            Cells.Put(X, Y, colour);
            Step(X, Y);
            ++inGrid;
        }
        if (repeat > inGrid) Advance(repeat - inGrid);

        if (comma == 0) return;
        const std::vector<Integer> lines = LineFields(fields);
        for (size_t j = 0; j < lines.size(); ++j) {
            if (lines[j] == NoLine) continue;
            const Byte slot = SlotOf(lines[j], UsageLines);
            DrawLines(static_cast<int>(j + 1), slot, startX, startY, inGrid);
        }
    }

    void DrawLines(int field, Byte slot, int64_t x, int64_t y, int64_t cells) {
        PatternModel& m = M;
        if (cells > MostLines - m.BackstitchCount) RaiseError(ErrOutOfMemory);
        for (int64_t i = 0; i < cells; ++i) {
            m.Backstitches.Append(m.BackstitchCount, CellLine(field, x, y, slot));
            Step(x, y);
        }
    }

    void CompleteColours() {
        PatternModel& m = M;
        // A background outside the table leaves the fabric white.
        if (Background >= 0 && Background <= DmcFls3Count) {
            const TableThread fabric = ReadTableThread(Background);
            m.Palette[0].Rgb[1] = fabric.Colour;
            m.FabricColourName = fabric.Name;
        }
        m.FabricName = "Aida";
        for (int i = 0; i <= DmcFls3Count; ++i) {
            const Integer s = Slots[static_cast<size_t>(i)];
            if (s == 0) continue;
            ColourEntry& e = m.Palette[s];
            const TableThread thread = ReadTableThread(i);
            e.BrandCode[1] = m.Palette[0].BrandCode[1];
            e.Rgb[1] = thread.Colour;
            e.Number[1] = thread.Number;
            e.Description[1] = thread.Name;
            e.Strands = m.Palette[0].Strands;
            CompleteStitchProgramColour(m, s);
        }
    }

    RunGrid Cells;
    bool HasSize = false;
    std::vector<Integer> Slots;        // the palette slot of each table index, 0 unused
    std::vector<Integer> UsedIndexes;  // the indexes given a slot since the last "Size: " line
    Integer Background = 0;
    int64_t X = 1, Y = 1;  // the run cursor
};

}  // namespace

bool ReadStitchProgram(ReadContext& context) {
    // Without DmcFls3.tbl the reader has no colours to give.
    if (!DmcFls3Present) return false;
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    if (in.GetTextLine() != FirstLine) return false;
    context.MarkRecognised();
    m.OriginVariant = 1;
    StitchProgramReader reader(m);
    reader.ReadLines(in);
    reader.Finish();
    return true;
}

void CompleteStitchProgramColour(PatternModel& m, Integer slot) {
    ColourEntry& e = m.Palette[slot];
    e.ChartBrand[1] = 0;
    e.ThreadKind = 1;
    e.MakerNumber = 1;
    e.LineName[1] = "DMC Stranded Cotton";
    e.Maker[1] = "DMC";
    e.Number[1] = CapitalizeWords(e.Number[1]);
    e.SymbolFont = "Arial";
}
