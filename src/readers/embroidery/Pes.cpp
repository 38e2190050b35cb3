// Brother PES designs: absolute stitch blocks of the object section (with a longer block
// header from version 110 on), the title of the header, and the thread colours of the
// file's own colour list (versions 50, 56, 60), of its thread list (versions 90, 100) or
// of the Brother chart. A file whose objects hold no stitch block is read from its PEC
// section.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "base/RunError.h"
#include "readers/embroidery/BrandKeys.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/Pec.h"
#include "readers/embroidery/Pes.h"
#include "readers/embroidery/ThreadCharts.h"
#include "services/reading/FieldReads.h"
#include "services/Conversions.h"
#include "services/reading/PatternInput.h"
#include "services/reading/PatternFile.h"
#include "services/reading/RunReader.h"
#include "services/TextNumber.h"
#include "services/ThreadTables.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace {

constexpr Integer BlockContinues = static_cast<Integer>(0x8003);
constexpr Integer SkipMarkY = 0x3F80;
// Where the header's texts start (0-based); the first is the design name.
constexpr Long DesignTextsAt = 16;

// BlockStart: the first point of a jump block, where the needle already is.
// JumpTarget: the next point that moves is the target of a jump.
// MoveIn: the first point of a block that the needle jumps into (a new object, or
// a stitch block after a jump block that left its target unreached); then stitching.
enum class BlockState { BlockStart, JumpTarget, MoveIn, Stitching };

// Of a block's colour index only the low byte counts: 74 is 53, above 65 is b - 66.
Integer MapColourIndex(Integer index) {
    const Integer b = static_cast<Integer>(index & 0xFF);
    if (b == 74) return 53;
    if (b > 65) return static_cast<Integer>(b - 66);
    return b;
}

bool HasColourList(Single version) { return version == 50 || version == 56 || version == 60; }

// Versions from 110 on give each stitch block a 10-byte header: stitch type, colour
// index, FF FF and a 32-bit point count; earlier versions a 16-bit count and no FF FF.
bool HasLongBlockHeaders(Single version) { return version >= 110; }

// The colour list's count, which lies past the three strings from offset 16 and 57 bytes
// (69 for version 60); 0 when the file ends before it, so that the list is not read.
Integer ColourListCount(PatternInput& in, Single version) {
    in.SeekTo(DesignTextsAt + 1);
    for (int i = 0; i < 3; ++i) {
        if (in.AtEnd()) return 0;
        const Byte n = in.GetByte();
        if (n > in.BytesLeft()) return 0;
        in.Skip(n);
    }
    const int64_t gap = version == 60 ? 69 : 57;
    if (in.BytesLeft() <= gap) return 0;
    in.Skip(gap);
    // A count cut short by the end of the file is its first byte.
    return in.BytesLeft() >= 2 ? in.GetInteger() : static_cast<Integer>(in.GetByte());
}

// One entry of the file's colour list.
struct ListThread {
    std::string Code, Description, Brand;
    Long Rgb = 0;
};

std::string BrandOfListText(const std::string& brand) {
    if (brand == "MA Rayon") return "MAR";
    if (brand == "RA Polyester") return "RAP";
    if (brand == "RA Rayon") return "RAR";
    return "BRP";
}

// The stitch blocks, read into StitchPoints. pecCount is the PEC colour count (0 for
// files with a colour list); listIndex gets, for each colour, its list position (1-based).
class StitchBlockReader {
public:
    StitchBlockReader(PatternModel& m, PatternInput& in, bool longHeaders, Integer pecCount,
                      std::vector<Integer>& listIndex, PointBox& bounds)
        : M(m), In(in), LongHeaders(longHeaders), PecCount(pecCount), ListIndex(listIndex), Bounds(bounds) {}

    // The point count of a block header, after its colour index: 16 bits, or FF FF and
    // 32 bits in the long headers. A count beyond the file fails at the file's end.
    uint32_t ReadPointCount() {
        if (!LongHeaders) return In.GetWord();
        In.Skip(2);
        return static_cast<uint32_t>(In.GetLong());
    }

    void Run(uint32_t firstPointCount) {
        uint32_t pointCount = firstPointCount;
        for (;;) {
            Integer continuation = 0, stitchType = 0;
            if (!ReadPoints(pointCount, continuation, stitchType)) {
                continuation = In.GetInteger();
                stitchType = In.GetInteger();
            }
            bool ends = false;
            if (continuation == BlockContinues) {
                StartBlock(stitchType);
                pointCount = ReadPointCount();
            } else if (continuation == 1) {
                In.Skip(2);
                ends = In.GetInteger() == 0;
                In.Skip(16);
                // The next object of the chain: the needle moves into it without sewing.
                State = BlockState::MoveIn;
            } else {
                const Integer v = continuation;
                const Integer colours = M.ColourCount;
                ends = v == PecCount - 1 || v == PecCount || v == colours || v == colours + 1;
                if (!ends) {
                    In.SeekTo(In.Position() - 4);
                    pointCount = 1;
                }
            }
            In.CheckProgress();
            if (ends) break;
        }
        if (Rebox) ReboxDesign();
    }

private:
    PatternModel& M;

    // Reads up to count points; returns true when a continuation mark ended the block
    // early, with the value read as Y as the next block's stitch type.
    bool ReadPoints(uint32_t count, Integer& continuation, Integer& stitchType) {
        for (uint32_t i = 0; i < count; ++i) {
            const Integer x = In.GetInteger();
            const Integer y = In.GetInteger();
            if (x == BlockContinues) {
                continuation = x;
                stitchType = y;
                return true;
            }
            if (y == SkipMarkY) {
                In.Skip(40);
                State = BlockState::JumpTarget;
                continue;
            }
            AddPoint(x, y);
        }
        return false;
    }

    void AddPoint(Integer x, Integer y) {
        PatternModel& m = M;
        StitchPoint& last = m.StitchPoints[m.StitchPointCount];
        const bool onLast = last.X == x && last.Y == y;
        switch (State) {
            case BlockState::BlockStart:
                State = BlockState::JumpTarget;
                if (SewnOnJumpEnd && last.Kind == 1 && onLast) {
                    AppendStitch(x, y);
                    Merge = false;
                    break;
                }
                Merge = last.Kind == 1 && onLast;
                if (Merge) Rebox = true;
                break;
            case BlockState::JumpTarget:
                if (onLast) {
                    Merge = false;
                    break;
                }
                if (Merge) {
                    last = StitchPoint{x, y, ColourByte(), 1};
                    Widen(x, y);
                } else {
                    AppendJump(x, y);
                }
                State = BlockState::Stitching;
                Merge = false;
                break;
            case BlockState::MoveIn:
                State = BlockState::Stitching;
                if (onLast) break;
                AppendJump(x, y);
                break;
            case BlockState::Stitching:
                if (onLast) {
                    // Sewn on the end of a jump: should a jump block follow from here, the
                    // place stays a stitch of the design instead of being merged away.
                    if (last.Kind == 1) SewnOnJumpEnd = true;
                    break;
                }
                AppendStitch(x, y);
                break;
        }
    }

    void AppendJump(Integer x, Integer y) {
        PatternModel& m = M;
        SewnOnJumpEnd = false;
        m.StitchPoints.Append(m.StitchPointCount, StitchPoint{x, y, ColourByte(), 1});
        ++m.StitchJumpCount;
        Widen(x, y);
    }

    void AppendStitch(Integer x, Integer y) {
        PatternModel& m = M;
        SewnOnJumpEnd = false;
        m.StitchPoints.Append(m.StitchPointCount, StitchPoint{x, y, ColourByte(), 0});
        m.Palette[m.ColourCount].Usage = UsagePath;
        Widen(x, y);
    }

    // A continuation 0x8003: the next block's type and colour.
    void StartBlock(Integer stitchType) {
        PatternModel& m = M;
        // A stitch block after a jump block that never reached its target starts with
        // the jump into it, never with a stitch from where the needle was.
        if (stitchType != 0)
            State = BlockState::BlockStart;
        else if (State == BlockState::BlockStart || State == BlockState::JumpTarget)
            State = BlockState::MoveIn;
        else
            State = BlockState::Stitching;
        const Integer index = In.GetInteger();
        if (stitchType != 0) return;
        const Integer mapped = MapColourIndex(index);
        const std::string text = std::to_string(mapped);
        if (text == m.Palette[m.ColourCount].Number[1]) return;
        if (m.ColourCount == 32767) RaiseError(ErrOverflow);
        ++m.ColourCount;
        m.Palette[m.ColourCount].Number[1] = text;
        ListIndex.push_back(static_cast<Integer>(mapped + 1));
    }

    // The current colour, always the last one counted, as the byte a point holds.
    Byte ColourByte() const {
        if (M.ColourCount > 255) RaiseError(ErrOverflow);
        return static_cast<Byte>(M.ColourCount);
    }

    void Widen(Long x, Long y) { Bounds.Widen(x, y); }

    // A merged jump replaced a point that widened the box: the box is made again.
    void ReboxDesign() {
        Bounds = PointBox::Empty();
        const PatternModel& m = M;
        for (Long i = 1; i <= m.StitchPointCount; ++i) Widen(m.StitchPoints[i].X, m.StitchPoints[i].Y);
    }

    PatternInput& In;
    const bool LongHeaders;
    Integer PecCount;
    std::vector<Integer>& ListIndex;
    PointBox& Bounds;
    BlockState State = BlockState::BlockStart;
    bool Merge = false, Rebox = false, SewnOnJumpEnd = false;
};

// Whether every colour's list index (1-based) names an entry of a list of count threads.
bool ListCoversColours(const PatternModel& m, Integer count, const std::vector<Integer>& listIndex) {
    for (Integer c = 1; c <= m.ColourCount; ++c) {
        const Integer j = listIndex[static_cast<size_t>(c)];
        if (j < 1 || j > count) return false;
    }
    return true;
}

// Each colour takes the list entry that its blocks' colour index names; a thread may
// serve several colours, so the list may be shorter than the colours.
void TakeListThreads(PatternModel& m, const std::vector<ListThread>& list, const std::vector<Integer>& listIndex) {
    for (Integer c = 1; c <= m.ColourCount; ++c) {
        const ListThread& t = list[static_cast<size_t>(listIndex[static_cast<size_t>(c)] - 1)];
        ColourEntry& e = m.Palette[c];
        e.Number[2] = t.Code;
        e.Rgb[2] = t.Rgb;
        e.Number[1] = t.Description;
        e.BrandCode[1] = BrandOfListText(t.Brand);
    }
}

// Reads a colour or thread list without ever failing the read: a field that the file
// does not hold, or a layout that does not match, makes it give up.
class ListCursor {
public:
    explicit ListCursor(PatternInput& in) : In(in) {}

    bool Skip(int64_t n) {
        if (!Ok || n > In.BytesLeft()) return Ok = false;
        In.Skip(n);
        return true;
    }
    bool SkipThenText(int64_t n, std::string& text) { return Skip(n) && Text(text); }
    bool Text(std::string& text) {
        if (!Ok || In.BytesLeft() < 1) return Ok = false;
        const Byte n = In.GetByte();
        if (n > In.BytesLeft()) return Ok = false;
        text = In.GetText(n);
        return true;
    }
    bool Word(Integer& v) {
        if (!Ok || In.BytesLeft() < 2) return Ok = false;
        v = In.GetInteger();
        return true;
    }
    bool Long32(Long& v) {
        if (!Ok || In.BytesLeft() < 4) return Ok = false;
        v = In.GetLong();
        return true;
    }
    bool Colour(Long& rgb) {
        if (!Ok || In.BytesLeft() < 3) return Ok = false;
        const Long red = In.GetByte(), green = In.GetByte(), blue = In.GetByte();
        rgb = red + 256 * green + 65536 * blue;
        return true;
    }

private:
    PatternInput& In;
    bool Ok = true;
};

// The colour list of versions 50, 56 and 60, read when it lies whole within the file,
// holds no more entries than the design has colours and names every colour's index;
// otherwise the colours stay the chart's. Some programs write five texts at the start of
// the header, not three, so that no count stands where the list's would: the list never
// fails the read.
void ReadColourList(PatternModel& m, PatternInput& in, Single version, const std::vector<Integer>& listIndex) {
    const Integer count = ColourListCount(in, version);
    if (count > m.ColourCount || !ListCoversColours(m, count, listIndex)) return;
    ListCursor list(in);
    std::vector<ListThread> threads(static_cast<size_t>(count));
    for (ListThread& t : threads) {
        list.Text(t.Code);
        list.Long32(t.Rgb);
        list.Skip(4);
        list.Text(t.Description);
        list.Text(t.Brand);
        if (!list.Skip(1)) return;
    }
    TakeListThreads(m, threads, listIndex);
}

bool HasThreadList(Single version) { return version == 90 || version == 100; }

// The layout of the thread list of versions 90 and 100, after the header's texts and
// blocks: from offset 16 the texts of the design (name, category, author, keywords,
// comments), a block and a text, a block (longer in version 100) and a text, a block,
// the counts of programmable fills, motifs and feather patterns (the list follows only
// when all three are 0), and the thread count.
constexpr int DesignTexts = 5;
constexpr int64_t BlockAfterDesignTexts = 14;
constexpr int64_t SecondBlock = 30, SecondBlockVersion100 = 38;
constexpr int64_t BlockBeforeObjectCounts = 34;
constexpr int ObjectCounts = 3;
// Each thread: its code, 3 colour bytes, this many bytes not read, its description,
// brand and chart name.
constexpr int64_t BytesAfterThreadColour = 5;

// The thread list of versions 90 and 100; empty when the file does not hold that layout.
std::vector<ListThread> ReadThreadListEntries(PatternInput& in, Single version) {
    in.SeekTo(DesignTextsAt + 1);
    ListCursor list(in);
    std::string text;
    for (int i = 0; i < DesignTexts; ++i) list.Text(text);
    list.SkipThenText(BlockAfterDesignTexts, text);
    list.SkipThenText(version == 100 ? SecondBlockVersion100 : SecondBlock, text);
    list.Skip(BlockBeforeObjectCounts);
    for (int i = 0; i < ObjectCounts; ++i) {
        Integer objects = 0;
        if (!list.Word(objects) || objects != 0) return {};
    }
    Integer count = 0;
    if (!list.Word(count) || count < 0) return {};
    std::vector<ListThread> threads;
    for (Integer i = 0; i < count; ++i) {
        ListThread t;
        list.Text(t.Code);
        list.Colour(t.Rgb);
        list.SkipThenText(BytesAfterThreadColour, t.Description);
        list.Text(t.Brand);
        if (!list.Text(text)) return {};  // the chart name, not used
        threads.push_back(t);
    }
    return threads;
}

// Versions 90 and 100: the thread list, taken as the colour list of versions 50 to 60.
void ReadThreadList(PatternModel& m, PatternInput& in, Single version, const std::vector<Integer>& listIndex) {
    const std::vector<ListThread> list = ReadThreadListEntries(in, version);
    if (ListCoversColours(m, static_cast<Integer>(list.size()), listIndex)) TakeListThreads(m, list, listIndex);
}

// Brother chart colours by index, list colours for other brands, custom threads else.
void CompletePesColours(PatternModel& m, const ThreadChart& chart) {
    for (Integer i = 1; i <= m.ColourCount; ++i) {
        ColourEntry& e = m.Palette[i];
        if (e.BrandCode[1].empty()) e.BrandCode[1] = "BRP";
        const Integer k = FindInSortedTable(5, e.BrandCode[1], 1, PaletteKeyCount);
        if (e.BrandCode[1] == "BRP") {
            const Integer n = CInt(TextNumberValue(e.Number[1]));
            if (n >= 1 && n <= BrotherChartLast) {
                const ThreadChartEntry& t = chart[n];
                e.Number[1] = std::to_string(t.Number);
                e.Description[1] = t.Name;
                e.Rgb[1] = t.Rgb;
                CopyBrandKeyFields(e, k);
            } else {
                if (!e.Number[2].empty()) {
                    e.Number[1] = e.Number[2];
                    e.Rgb[1] = e.Rgb[2];
                } else {
                    e.Number[1] = "#" + std::to_string(i);
                    e.Rgb[1] = 0;
                }
                e.Description[1].clear();
                e.BrandCode[1] = "CUS";
                e.ChartBrand[1] = 253;
                e.ThreadKind = 254;
                e.MakerNumber = 254;
                e.LineName[1] = GetLangText(TextUnknownBrand);
            }
        } else {
            e.Description[1] = e.Number[1];
            e.Number[1] = e.Number[2];
            e.Rgb[1] = e.Rgb[2];
            CopyBrandKeyFields(e, k);
        }
        e.SymbolFont = "Arial";
        e.Symbol = static_cast<Integer>(std::min(i + 32, 255));
        e.Number[2].clear();
        e.Rgb[2] = -1;
    }
}

}  // namespace

// The header, the object section and the colours; false when the file is not a PES
// design.
bool ReadPes(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    const bool recognised = in.GetText(4) == "#PES";
    m.FileFormatVersion = CSng(TextNumberValue(in.GetText(4)));
    if (!recognised) return false;
    context.MarkRecognised();
    const Single version = m.FileFormatVersion;
    const Long pecOffset = in.GetLong();
    in.SeekTo(DesignTextsAt + 1);
    m.Title = TrimAtNul(in.GetByteText(), True);

    const bool hasList = HasColourList(version);
    Integer pecCount = 0;
    if (!hasList) {
        // A PEC section beyond the end of the file fails the read.
        in.SeekTo(static_cast<int64_t>(pecOffset) + 49);
        pecCount = static_cast<Integer>(in.GetByte() + 1);
        in.CheckProgress();
    }

    in.SeekTo(1);
    const std::string head = in.GetText(std::min<int64_t>(4096, in.Length()));
    const size_t seg = head.find("CSewSeg");
    if (head.find("CEmbOne") == std::string::npos || seg == std::string::npos) {
        // No stitch block among the objects (shapes alone, or no object at all): the
        // design is that of the PEC section, which every PES file carries.
        const PointBox box = ReadPecSection(m, in, pecOffset);
        CompletePesColours(m, LoadPecThreadChart());
        FinishMachineDesign(m, box, YRule::Keep);
        return true;
    }

    // Past "CSewSeg" and the first block's stitch type, which is not used.
    in.SeekTo(static_cast<int64_t>(seg) + 10);
    const Integer firstIndex = MapColourIndex(in.GetInteger());
    m.Palette[1].Number[1] = std::to_string(firstIndex);
    PointBox bounds = PointBox::Empty();
    m.ColourCount = 1;
    // Element 0 unused; colour c takes list entry listIndex[c].
    std::vector<Integer> listIndex{0, static_cast<Integer>(firstIndex + 1)};
    ReserveDesignPoints(m, in, 4);
    StitchBlockReader blocks(m, in, HasLongBlockHeaders(version), pecCount, listIndex, bounds);
    blocks.Run(blocks.ReadPointCount());

    if (hasList) ReadColourList(m, in, version, listIndex);
    if (HasThreadList(version)) ReadThreadList(m, in, version, listIndex);
    CompletePesColours(m, LoadPecThreadChart());
    FinishMachineDesign(m, bounds, YRule::Keep);
    return true;
}
