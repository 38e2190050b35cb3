// Kreuz charts of version 2.2: the chunks "colS" and "data", each compressed with
// zlib, then "DesI" and "Note" as they stand. A compressed chunk is inflated into a
// buffer of spaces of at least 65,536 bytes, which grows as the data chunk of a
// large chart needs, written to KRZ.tmp in the run folder and read back from
// there; no read goes past that buffer's end.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/RunError.h"
#include "model/PatternModel.h"
#include "platform/NumberedFiles.h"
#include "readers/ChartGrid.h"
#include "readers/kreuz/KreuzParts.h"
#include "services/AppPaths.h"
#include "services/Conversions.h"
#include "services/PatternInput.h"
#include "services/ReadingFrame.h"

namespace {

constexpr Integer ChunkFileNumber = 2;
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

// What a zlib stream inflates to, up to a limit: its first bytes (at most the
// limit), and whether the whole stream ended within the limit. The buffer grows
// as the stream needs.
struct Inflated {
    std::string Bytes;
    bool Whole = false;
};

Inflated InflateUpTo(const std::string& compressed, size_t mostBytes) {
    Inflated result;
    z_stream z{};
    if (compressed.size() > UINT32_MAX || mostBytes >= UINT32_MAX || inflateInit(&z) != Z_OK) return result;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(compressed.size());
    // One byte more than allowed tells a stream of exactly mostBytes from a longer one.
    const size_t room = mostBytes + 1;
    std::string& out = result.Bytes;
    out.resize(std::min(room, KreuzInflateBufferBytes));
    size_t done = 0;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(out.data() + done);
        z.avail_out = static_cast<uInt>(out.size() - done);
        const int status = inflate(&z, Z_NO_FLUSH);
        done = out.size() - z.avail_out;
        if (status == Z_STREAM_END) {
            result.Whole = done <= mostBytes;
            break;
        }
        // inflate stops early only when the input ran out or the data is damaged.
        if ((status != Z_OK && status != Z_BUF_ERROR) || z.avail_out != 0 || out.size() == room) break;
        out.resize(std::min(room, 2 * out.size()));
    }
    inflateEnd(&z);
    out.resize(std::min(done, mostBytes));
    return result;
}

Long LittleEndian32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return static_cast<Long>(v);
}

// The most bytes the inflated data of a chart can need: the size, the cells of a
// chart of the size it opens with and the longest lists. Data that does not open
// with a size a chart may have needs no more than the least buffer.
size_t DataBytesAtMost(const std::string& compressed) {
    const Inflated head = InflateUpTo(compressed, SizeBytes);
    if (head.Bytes.size() < SizeBytes) return KreuzInflateBufferBytes;
    const Long w = LittleEndian32(head.Bytes, 0), h = LittleEndian32(head.Bytes, 4);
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

// Inflates the compressed chunk that follows (its length, then its bytes) into
// KRZ.tmp and opens that for reading. False when zlib refused the data: the file
// is then empty. The data chunk may inflate to what its chart can need, the
// colour chunk to the least buffer (255 colours need less).
bool OpenInflatedChunk(PatternInput& in, bool dataChunk) {
    const std::string compressed = in.GetText(in.GetLong());
    const size_t mostBytes = dataChunk ? DataBytesAtMost(compressed) : KreuzInflateBufferBytes;
    const std::string inflated = ZlibUncompressString(compressed, mostBytes);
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
    if (OpenInflatedChunk(in, false)) {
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

// The cell in column x and row y (from 1) from its 9-byte record: four quarters,
// then the colours of its top edge, left edge and two diagonals (0 none), and a
// byte not used.
void StoreGridCell(const unsigned char* record, Integer x, Integer y) {
    PatternModel& m = Pattern;
    GridCell& cell = m.Grid(x, y);
    for (int q = 0; q <= 3; ++q) {
        cell.Quarter[q] = record[q];
        if (cell.Quarter[q] != 0) m.Palette[cell.Quarter[q]].Usage |= UsageCells;
    }
    const Integer left = static_cast<Integer>(2 * x - 2), right = static_cast<Integer>(2 * x);
    const Integer top = static_cast<Integer>(2 * y - 2), bottom = static_cast<Integer>(2 * y);
    if (const Byte c = record[4]) AppendLine(left, top, right, top, c);
    if (const Byte c = record[5]) AppendLine(left, top, left, bottom, c);
    if (const Byte c = record[6]) AppendLine(left, top, right, bottom, c);
    if (const Byte c = record[7]) AppendLine(right, top, left, bottom, c);
}

// Row y of the grid: the records of columns 1 to columns, read at once.
void ReadGridRow(PatternInput& chunk, Integer y, Integer columns) {
    const std::string row = chunk.GetText(int64_t{columns} * CellRecordBytes);
    const auto* record = reinterpret_cast<const unsigned char*>(row.data());
    for (Integer x = 1; x <= columns; ++x, record += CellRecordBytes) StoreGridCell(record, x, y);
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
    if (!OpenInflatedChunk(in, true)) RaiseError(ErrInvalidCall);
    PatternInput chunk(ChunkFileNumber);
    const Integer w = CInt(chunk.GetLong());
    const Integer h = CInt(chunk.GetLong());
    m.PatternWidth = w;
    m.PatternHeight = h;
    CheckChartSize(w, h);
    chunk.NeedRecords((int64_t{w} + 1) * (int64_t{h} + 1), CellRecordBytes);
    m.Grid.Redim(w + 1, h + 1);
    for (Integer y = 1; y <= h + 1; ++y) {
        ReadGridRow(chunk, y, static_cast<Integer>(w + 1));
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

std::string ZlibUncompressString(const std::string& compressed, size_t mostBytes) {
    Inflated inflated = InflateUpTo(compressed, mostBytes);
    if (!inflated.Whole) return std::string();
    std::string& buffer = inflated.Bytes;
    const size_t padded = std::max(KreuzInflateBufferBytes, buffer.size() + static_cast<size_t>(2 * ListCountBytes));
    buffer.resize(padded, ' ');
    return buffer;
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
