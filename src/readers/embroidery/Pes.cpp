// Brother PES designs: absolute stitch blocks of the object section (with a longer block
// header from version 110 on), the title of the header, and the thread colours of
// PesColours. A file whose objects hold no stitch block is read from its PEC section.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/RunError.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/Pec.h"
#include "readers/embroidery/Pes.h"
#include "readers/embroidery/PesColours.h"
#include "readers/embroidery/ThreadCharts.h"
#include "services/Conversions.h"
#include "services/reading/FieldReads.h"
#include "services/reading/PatternInput.h"
#include "services/TextNumber.h"

namespace {

constexpr Integer BlockContinues = static_cast<Integer>(0x8003);
constexpr Integer SkipMarkY = 0x3F80;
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

// Versions from 110 on give each stitch block a 10-byte header: stitch type, colour
// index, FF FF and a 32-bit point count; earlier versions a 16-bit count and no FF FF.
bool HasLongBlockHeaders(Single version) { return version >= 110; }

// The stitch blocks, read into StitchPoints. pecCount is the PEC colour count (0 for
// files with a colour list); colourIndexes gets, for each colour, the mapped colour index
// of the block that introduced it.
class StitchBlockReader {
public:
    StitchBlockReader(PatternModel& m, PatternInput& in, bool longHeaders, Integer pecCount,
                      std::vector<Integer>& colourIndexes, PointBox& bounds)
        : M(m),
          In(in),
          LongHeaders(longHeaders),
          PecCount(pecCount),
          ColourIndexes(colourIndexes),
          Bounds(bounds) {}

    // The blocks end where the PEC section starts (0-based), when it starts inside the
    // file past the read position: no point, mark or block header comes from its bytes.
    // A block whose header or counted points run past that start fails the read, as one
    // that runs past the end of the file does; a value read to see whether the data goes
    // on ends it there. Elsewhere the blocks run on to the end of the file.
    void EndAt(int64_t pecOffset) {
        const int64_t length = In.Length();
        Bounded = pecOffset >= In.Position() - 1 && pecOffset < length;
        if (Bounded) BytesPastEnd = length - pecOffset;
    }

    // The point count of a block header, after its colour index: 16 bits, or FF FF and
    // 32 bits in the long headers. A count beyond the file fails at the file's end.
    uint32_t ReadPointCount() {
        CountAt = In.Position();
        if (!LongHeaders) return In.GetWord();
        In.Skip(2);
        return static_cast<uint32_t>(In.GetLong());
    }

    void Run(uint32_t firstPointCount) {
        uint32_t pointCount = firstPointCount;
        for (;;) {
            Integer continuation = 0, stitchType = 0;
            const BlockEnd end = ReadPoints(pointCount, continuation, stitchType);
            if (end == BlockEnd::Counted) {
                if (!Holds(4)) break;
                continuation = In.GetInteger();
                stitchType = In.GetInteger();
            }
            bool ends = false;
            if (continuation == BlockContinues) {
                // The block's colour index and point count.
                if (!Holds(LongHeaders ? 8 : 4)) PastSection(In.Position() - 4);
                StartBlock(stitchType);
                pointCount = ReadPointCount();
            } else if (continuation == 1) {
                if (!Holds(2 + 2 + 16)) break;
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

    // How a block's points ended: its count used up, or a continuation mark (the value
    // read as Y is the next block's stitch type).
    enum class BlockEnd { Counted, Marked };

    // Whether the object section holds n more bytes.
    bool Holds(int64_t n) const { return !Bounded || In.BytesLeft() - BytesPastEnd >= n; }

    // A block that runs past the object section's end: the value at the 1-based
    // position (its point count, or the mark that starts it) is one the reader cannot take.
    [[noreturn]] void PastSection(int64_t valueAt) {
        In.DecodingAt(valueAt);
        RaiseError(ErrBadRecordNumber);
    }

    // Reads up to count points. A block whose points run past the object section fails
    // (the point read again as a value that ends nothing lies where that value was read,
    // within the section).
    BlockEnd ReadPoints(uint32_t count, Integer& continuation, Integer& stitchType) {
        for (uint32_t i = 0; i < count; ++i) {
            if (!Holds(4)) PastSection(CountAt);
            const Integer x = In.GetInteger();
            const Integer y = In.GetInteger();
            if (x == BlockContinues) {
                continuation = x;
                stitchType = y;
                return BlockEnd::Marked;
            }
            if (y == SkipMarkY) {
                In.Skip(40);
                State = BlockState::JumpTarget;
                continue;
            }
            AddPoint(x, y);
        }
        return BlockEnd::Counted;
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
        ColourIndexes.push_back(mapped);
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
    std::vector<Integer>& ColourIndexes;
    PointBox& Bounds;
    BlockState State = BlockState::BlockStart;
    bool Merge = false, Rebox = false, SewnOnJumpEnd = false;
    bool Bounded = false;
    int64_t BytesPastEnd = 0;  // the bytes of the file from the PEC section on
    int64_t CountAt = 0;       // where the last block's point count starts (1-based)
};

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
    in.SeekTo(PesDesignTextsAt + 1);
    m.Title = TrimAtNul(in.GetByteText(), True);

    Integer pecCount = 0;
    if (!PesHasColourList(version) && pecOffset >= 0) {
        // A PEC section beyond the end of the file fails the read; a negative offset names
        // none, and the count counts as 0, as for a file with a colour list.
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
    // Element 0 unused; colour c was named by the index colourIndexes[c].
    std::vector<Integer> colourIndexes{0, firstIndex};
    ReserveDesignPoints(m, in, 4);
    StitchBlockReader blocks(m, in, HasLongBlockHeaders(version), pecCount, colourIndexes, bounds);
    const uint32_t firstCount = blocks.ReadPointCount();
    blocks.EndAt(pecOffset);
    blocks.Run(firstCount);
    // Blocks of no point, or of jumps alone (a blank design saved with an empty block).
    if (!HasStitchPoint(m)) RefuseRead(FailureKind::NoStitches);

    TakePesColours(m, in, pecOffset, colourIndexes);
    FinishMachineDesign(m, bounds, YRule::Keep);
    return true;
}
