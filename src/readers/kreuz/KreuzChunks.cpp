// Kreuz charts of version 2.2: the chunks "colS" and "data", each compressed with
// zlib, then "DesI" and "Note" as they stand. A compressed chunk is inflated into a
// 65,536-byte buffer of spaces, written to KRZ.tmp in the run folder and read back
// from there; no read goes past that buffer's end.
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "platform/NumberedFiles.h"
#include "readers/kreuz/KreuzParts.h"
#include "services/AppPaths.h"
#include "services/Conversions.h"
#include "services/PatternInput.h"
#include "services/ReadingFrame.h"

namespace {

constexpr Integer ChunkFileNumber = 2;
constexpr size_t InflateBufferBytes = 65536;
// A list count of four spaces is the buffer's padding: the inflated bytes ended
// before the list.
constexpr Long NoListCount = 0x20202020;

constexpr int64_t ColourRecordBytes = 182;
constexpr int64_t CellRecordBytes = 9;
constexpr int64_t LineRecordBytes = 10;
constexpr int64_t PointRecordBytes = 6;

// The next four bytes are the tag: they are taken. Otherwise nothing is.
bool TakeTag(PatternInput& in, const char* tag) {
    if (in.BytesLeft() < 4) return false;
    const int64_t at = in.Position();
    if (in.GetText(4) == tag) return true;
    in.SeekTo(at);
    return false;
}

// Inflates the compressed chunk that follows (its length, then its bytes) into
// KRZ.tmp and opens that for reading. False when zlib refused the data: the file
// is then empty.
bool OpenInflatedChunk(PatternInput& in) {
    const std::string compressed = in.GetText(in.GetLong());
    const std::string inflated = ZlibUncompressString(compressed);
    const std::string path = RunTempFolder + "/KRZ.tmp";
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    OpenFile(ChunkFileNumber, path, FileMode::Binary, FileAccess::Write);
    WriteBytes(ChunkFileNumber, inflated);
    CloseFile(ChunkFileNumber);
    OpenBinaryRead(ChunkFileNumber, path);
    return !inflated.empty();
}

// A chunk that did not inflate holds no colours.
void ReadColourChunk(PatternInput& in) {
    PatternModel& m = Pattern;
    if (OpenInflatedChunk(in)) {
        PatternInput chunk(ChunkFileNumber);
        m.ColourCount = CInt(chunk.GetLong());
        chunk.Skip(4);
        chunk.NeedRecords(m.ColourCount, ColourRecordBytes);
        for (Integer i = 1; i <= m.ColourCount; ++i) {
            chunk.Skip(8);
            m.Palette[i].Rgb[1] = chunk.GetLong();
            chunk.Skip(170);
        }
    }
    CloseFile(ChunkFileNumber);
}

void AppendLine(Integer x1, Integer y1, Integer x2, Integer y2, Byte colour) {
    PatternModel& m = Pattern;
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

// The cell in column x and row y (from 1): four quarters, then the colours of its
// top edge, left edge and two diagonals (0 none), and a byte not used.
void ReadGridCell(PatternInput& chunk, Integer x, Integer y) {
    PatternModel& m = Pattern;
    GridCell& cell = m.Grid(x, y);
    for (int q = 0; q <= 3; ++q) {
        cell.Quarter[q] = chunk.GetByte();
        if (cell.Quarter[q] != 0) m.Palette[cell.Quarter[q]].Usage |= UsageCells;
    }
    const Integer left = static_cast<Integer>(2 * x - 2), right = static_cast<Integer>(2 * x);
    const Integer top = static_cast<Integer>(2 * y - 2), bottom = static_cast<Integer>(2 * y);
    if (const Byte c = chunk.GetByte()) AppendLine(left, top, right, top, c);
    if (const Byte c = chunk.GetByte()) AppendLine(left, top, left, bottom, c);
    if (const Byte c = chunk.GetByte()) AppendLine(left, top, right, bottom, c);
    if (const Byte c = chunk.GetByte()) AppendLine(right, top, left, bottom, c);
    chunk.Skip(1);
}

// A list's count; NoListCount (the padding) gives no list.
Integer ReadListCount(PatternInput& chunk, int64_t recordBytes) {
    const Long n = chunk.GetLong();
    if (n == NoListCount) return 0;
    const Integer count = CInt(n);
    chunk.NeedRecords(count, recordBytes);
    return count;
}

// Quarter-cell units to half-cell units, halves to even.
Integer HalfCells(Integer quarterCells) { return CInt(quarterCells / 2.0); }

void ReadLineList(PatternInput& chunk) {
    const Integer count = ReadListCount(chunk, LineRecordBytes);
    for (Integer i = 1; i <= count; ++i) {
        const Integer x1 = HalfCells(chunk.GetInteger()), y1 = HalfCells(chunk.GetInteger());
        const Integer x2 = HalfCells(chunk.GetInteger()), y2 = HalfCells(chunk.GetInteger());
        const Byte colour = chunk.GetByte();
        chunk.Skip(1);
        AppendLine(x1, y1, x2, y2, colour);
    }
}

void ReadPointList(PatternInput& chunk) {
    PatternModel& m = Pattern;
    const Integer count = ReadListCount(chunk, PointRecordBytes);
    for (Integer i = 1; i <= count; ++i) {
        KnotMark k;
        k.X = HalfCells(chunk.GetInteger());
        k.Y = HalfCells(chunk.GetInteger());
        k.Colour = chunk.GetByte();
        k.Kind = 0;
        chunk.Skip(1);
        m.Knots.Append(m.KnotCount, k);
        m.Palette[k.Colour].Usage |= UsageKnots;
    }
}

// The size, then (W + 1) x (H + 1) cells, the lines and the points. The grid holds
// the extra column and row; the chart is W x H. A chunk that did not inflate is a
// chart of no size.
void ReadDataChunk(PatternInput& in) {
    PatternModel& m = Pattern;
    if (!OpenInflatedChunk(in)) RaiseError(ErrInvalidCall);
    PatternInput chunk(ChunkFileNumber);
    const Integer w = CInt(chunk.GetLong());
    const Integer h = CInt(chunk.GetLong());
    m.PatternWidth = w;
    m.PatternHeight = h;
    if (w < 1 || h < 1) RaiseError(ErrInvalidCall);
    chunk.NeedRecords((int64_t{w} + 1) * (int64_t{h} + 1), CellRecordBytes);
    m.Grid.Redim(w + 1, h + 1);
    for (Integer y = 1; y <= h + 1; ++y) {
        for (Integer x = 1; x <= w + 1; ++x) ReadGridCell(chunk, x, y);
        CheckReadProgress();
    }
    ReadLineList(chunk);
    ReadPointList(chunk);
    CloseFile(ChunkFileNumber);
}

// The design information: the two strands values and the cell size.
KreuzStrands ReadDesignInfo(PatternInput& in) {
    PatternModel& m = Pattern;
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

std::string ZlibUncompressString(const std::string& compressed) {
    std::string buffer(InflateBufferBytes, ' ');
    uLongf length = InflateBufferBytes;
    const int result = uncompress(reinterpret_cast<Bytef*>(buffer.data()), &length,
                                  reinterpret_cast<const Bytef*>(compressed.data()),
                                  static_cast<uLong>(compressed.size()));
    return result == Z_OK ? buffer : std::string();
}

// Each chunk is taken only where its tag stands next; a missing one is passed over,
// an unknown one ends the chunks.
KreuzStrands ReadKreuzChunks(PatternInput& in) {
    KreuzStrands strands;
    if (TakeTag(in, "colS")) ReadColourChunk(in);
    if (TakeTag(in, "data")) ReadDataChunk(in);
    if (TakeTag(in, "DesI")) strands = ReadDesignInfo(in);
    if (TakeTag(in, "Note")) Pattern.Notes = in.GetLongText();
    return strands;
}
