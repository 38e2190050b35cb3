// Kreuz charts of version 2.2: the chunks "colS" and "data", each compressed with
// zlib, then "DesI" and "Note" as they stand. A compressed chunk is read as the
// buffer of spaces of at least 65,536 bytes it inflates into, which grows as the
// data chunk of a large chart needs; no read goes past that buffer's end. The
// records are decoded as the chunk inflates.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/ByteOrder.h"
#include "base/RunError.h"
#include "model/PatternModel.h"
#include "readers/ChartGrid.h"
#include "readers/kreuz/KreuzInflate.h"
#include "readers/kreuz/KreuzParts.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"

namespace {

// A list count of four spaces is the buffer's padding: the inflated bytes ended
// before the list.
constexpr Long NoListCount = 0x20202020;

constexpr int64_t SizeBytes = 8;  // the width and the height that open the data
constexpr int64_t ColourRecordBytes = 182;
constexpr int64_t CellRecordBytes = 9;
constexpr int64_t LineRecordBytes = 10;
constexpr int64_t PointRecordBytes = 6;
constexpr int64_t ListCountBytes = 4;
constexpr int64_t MostListRecords = 32767;  // a list count fits 16 bits
// The most lines a chart holds, as many as a drawing's arcs may add points: each
// cell may add four, so a chart with lines in every cell (or a damaged stream read
// as cells) would otherwise hold tens of millions.
constexpr Long MostChartLines = 4 * 1024 * 1024;

// The most bytes the inflated data of a chart of w x h can need: the size, the
// cells and the longest lists. Data that does not open with a size a chart may
// have needs no more than the least buffer.
size_t DataBytesAtMost(Long w, Long h) {
    if (!IsChartSize(w, h)) return KreuzInflateBufferBytes;
    const int64_t cells = (int64_t{w} + 1) * (int64_t{h} + 1) * CellRecordBytes;
    const int64_t lists = 2 * ListCountBytes + MostListRecords * (LineRecordBytes + PointRecordBytes);
    return std::max(KreuzInflateBufferBytes, static_cast<size_t>(SizeBytes + cells + lists));
}

// The next four bytes are the tag: they are taken. Otherwise nothing is.
bool TakeTag(PatternInput& in, const char* tag) {
    if (in.BytesLeft() < 4) return false;
    const int64_t at = in.Position();
    if (in.GetText(4) == tag) return true;
    in.SeekTo(at);
    return false;
}

// The compressed chunk that follows (its length, then its bytes), read as it
// inflates.
InflatingChunk CompressedChunk(PatternInput& in, size_t mostBytes) {
    return InflatingChunk(in.GetText(in.GetLong()), mostBytes);
}

// Count records of recordBytes each, in one piece: a count the chunk cannot hold
// fails before any record is used.
std::string TakeRecords(InflatingChunk& chunk, Integer count, int64_t recordBytes) {
    if (count < 0) RaiseError(ErrInvalidCall);
    return chunk.TakeText(static_cast<size_t>(count) * static_cast<size_t>(recordBytes));
}

// Inflates whole into the least buffer before anything is read: a chunk that does
// not inflate holds no colours.
void ReadColourChunk(PatternModel& m, PatternInput& in) {
    InflatingChunk chunk = CompressedChunk(in, KreuzInflateBufferBytes);
    if (chunk.InflatesWithinWindow()) {
        m.ColourCount = CInt(chunk.TakeLong());
        chunk.Skip(4);
        const std::string records = TakeRecords(chunk, m.ColourCount, ColourRecordBytes);
        const auto* record = reinterpret_cast<const uint8_t*>(records.data());
        for (int i = 1; i <= m.ColourCount; ++i, record += ColourRecordBytes)
            m.Palette[i].Rgb[1] = LittleEndianLong(record + 8);
    }
    chunk.Finish();
}

void AppendLine(PatternModel& m, Integer x1, Integer y1, Integer x2, Integer y2, Byte colour) {
    if (m.BackstitchCount >= MostChartLines) RaiseError(ErrOverflow);
    BackstitchLine b;
    b.X1 = x1;
    b.Y1 = y1;
    b.X2 = x2;
    b.Y2 = y2;
    b.Colour = colour;
    b.Style = 0;
    m.Backstitches.Append(m.BackstitchCount, b);
    m.Palette[colour].Usage |= UsageLines;
}

// The lines of the cell in column x and row y (from 1) from bytes 4 to 7 of its
// record: the colours of its top edge, left edge and two diagonals (0 none).
void AppendCellLines(PatternModel& m, const uint8_t* record, Integer x, Integer y) {
    const Integer left = static_cast<Integer>(2 * x - 2), right = static_cast<Integer>(2 * x);
    const Integer top = static_cast<Integer>(2 * y - 2), bottom = static_cast<Integer>(2 * y);
    if (const Byte c = record[4]) AppendLine(m, left, top, right, top, c);
    if (const Byte c = record[5]) AppendLine(m, left, top, left, bottom, c);
    if (const Byte c = record[6]) AppendLine(m, left, top, right, bottom, c);
    if (const Byte c = record[7]) AppendLine(m, right, top, left, bottom, c);
}

// Row y of the grid from the 9-byte records of columns 1 to columns, taken at once:
// four quarters, the four lines, a byte not used. The quarters go straight into the
// row's cells, which lie side by side; empty ones are left as the grid has them. A
// run of equal quarters marks its colours once, and the row's colours get their
// usage when the row is done. The lines of a row that has any follow its quarters,
// cell by cell.
void ReadGridRow(PatternModel& m, InflatingChunk& chunk, Integer y, Integer columns) {
    const uint8_t* const records = chunk.Take(static_cast<size_t>(columns) * CellRecordBytes);
    GridCell* const row = &m.Grid(1, y);
    bool used[256] = {};
    uint32_t last = 0;      // the quarters last marked used
    uint32_t anyLines = 0;  // the line bytes of all the row's cells, or-ed
    const uint8_t* record = records;
    for (GridCell* cell = row; cell != row + columns; ++cell, record += CellRecordBytes) {
        uint32_t quarters, lines;
        std::memcpy(&quarters, record, 4);
        std::memcpy(&lines, record + 4, 4);
        anyLines |= lines;
        if (quarters != 0) {
            std::memcpy(cell->Quarter.Items, &quarters, 4);
            if (quarters != last) {
                used[record[0]] = used[record[1]] = used[record[2]] = used[record[3]] = true;
                last = quarters;
            }
        }
    }
    for (int c = 1; c <= 255; ++c)
        if (used[c]) m.Palette[c].Usage |= UsageCells;
    if (anyLines == 0) return;
    record = records;
    for (int x = 1; x <= columns; ++x, record += CellRecordBytes) AppendCellLines(m, record, x, y);
}

// A list's records; a count of NoListCount (the padding) gives none.
std::string TakeList(InflatingChunk& chunk, int64_t recordBytes) {
    const Long n = chunk.TakeLong();
    if (n == NoListCount) return std::string();
    return TakeRecords(chunk, CInt(n), recordBytes);
}

// Quarter-cell units to half-cell units, halves to even.
Integer HalfCells(const uint8_t* quarterCells) { return CInt(LittleEndianInteger(quarterCells) / 2.0); }

void ReadLineList(PatternModel& m, InflatingChunk& chunk) {
    const std::string records = TakeList(chunk, LineRecordBytes);
    const auto* r = reinterpret_cast<const uint8_t*>(records.data());
    for (size_t i = 0; i < records.size(); i += LineRecordBytes, r += LineRecordBytes)
        AppendLine(m, HalfCells(r), HalfCells(r + 2), HalfCells(r + 4), HalfCells(r + 6), r[8]);
}

void ReadPointList(PatternModel& m, InflatingChunk& chunk) {
    const std::string records = TakeList(chunk, PointRecordBytes);
    const auto* r = reinterpret_cast<const uint8_t*>(records.data());
    for (size_t i = 0; i < records.size(); i += PointRecordBytes, r += PointRecordBytes) {
        KnotMark k;
        k.X = HalfCells(r);
        k.Y = HalfCells(r + 2);
        k.Colour = r[4];
        k.Kind = 0;
        m.Knots.Append(m.KnotCount, k);
        m.Palette[k.Colour].Usage |= UsageKnots;
    }
}

// The size, then (W + 1) x (H + 1) cells, the lines and the points. The grid holds
// the extra column and row; the chart is W x H. Until the size is read the data
// may inflate as far as the largest chart's can. A chunk that does not inflate
// fails the read.
void ReadDataChunk(PatternModel& m, PatternInput& in) {
    InflatingChunk chunk = CompressedChunk(in, DataBytesAtMost(MostChartCells, MostChartCells));
    const Integer w = CInt(chunk.TakeLong());
    const Integer h = CInt(chunk.TakeLong());
    m.PatternWidth = w;
    m.PatternHeight = h;
    chunk.LimitTo(DataBytesAtMost(w, h));
    CheckChartSize(w, h);
    m.Grid.Redim(w + 1, h + 1);
    for (int y = 1; y <= h + 1; ++y) {
        ReadGridRow(m, chunk, y, static_cast<Integer>(w + 1));
        in.CheckProgress();
    }
    ReadLineList(m, chunk);
    ReadPointList(m, chunk);
    chunk.Finish();
}

// The design information: the two strands values and the cell size.
KreuzStrands ReadDesignInfo(PatternModel& m, PatternInput& in) {
    const Long length = in.GetLong();
    KreuzStrands strands;
    strands.First = KreuzStrandsValue(in.GetByte());
    strands.Second = KreuzStrandsValue(in.GetByte());
    in.Skip(1);
    m.FabricCountX = m.FabricCountY = KreuzFabricCount(in.GetInteger());
    if (length > 5) in.Skip(length - 5);
    return strands;
}

}  // namespace

// Each chunk is taken only where its tag stands next; a missing one is passed over,
// an unknown one ends the chunks.
KreuzStrands ReadKreuzChunks(PatternModel& m, PatternInput& in) {
    KreuzStrands strands;
    if (TakeTag(in, "colS")) ReadColourChunk(m, in);
    if (TakeTag(in, "data")) ReadDataChunk(m, in);
    if (TakeTag(in, "DesI")) strands = ReadDesignInfo(m, in);
    if (TakeTag(in, "Note")) m.Notes = in.GetLongText();
    return strands;
}
