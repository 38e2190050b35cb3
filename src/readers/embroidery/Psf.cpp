// PSF designs: a fixed header that gives the stitch count and where the colour list and
// the thread table lie, a thread table with names and RGB colours, a list of the thread
// numbers taken at the colour changes, and 3-byte relative stitch records from offset 260.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/RunError.h"
#include "readers/embroidery/EmbroideryFrame.h"
#include "readers/embroidery/Psf.h"
#include "services/reading/FieldReads.h"
#include "services/reading/PatternInput.h"
#include "services/LangIds.h"
#include "services/Language.h"

namespace {

constexpr int64_t StitchStart = 260;
// A thread record holds at least its fixed fields and three empty texts.
constexpr int64_t ThreadRecordBytes = 5 + 2 + 2 + 2 + 12 + 3;
constexpr int64_t ColourListEntryBytes = 16;

constexpr Byte CodeMask = 0x9F, NegateX = 0x20, NegateY = 0x40;
constexpr Byte CodeStitch = 0x80, CodeJump = 0x81, CodeColourChange = 0x88;

// Moves to a 0-based offset from the header.
void SeekToOffset(PatternInput& in, int64_t offset) { in.SeekTo(offset + 1); }

// A text or a block after its signed 16-bit length.
std::string GetPsfText(PatternInput& in) { return in.GetText(in.GetInteger()); }

void ReadThreadRecord(PatternModel& m, PatternInput& in, Integer i) {
    in.Skip(5);
    in.Skip(in.GetInteger());
    std::string name = TrimAtNul(GetPsfText(in), true);
    if (name == "Unknown") name.clear();
    in.Skip(in.GetInteger());
    in.Skip(12);
    const Long red = in.GetByte(), green = in.GetByte(), blue = in.GetByte();

    ColourEntry& e = m.Palette[i];
    e.Description[1] = name;
    e.BrandCode[1] = "CUS";
    e.Number[1] = std::to_string(i);
    e.Maker[1] = GetLangText(TextColourFromDesign);
    e.ChartBrand[1] = 253;
    e.ThreadKind = 254;
    e.MakerNumber = 254;
    e.LineName[1] = e.Maker[1];
    e.Rgb[1] = red + 256 * green + 65536 * blue;
    e.SymbolFont = "Arial";
    e.Symbol = static_cast<Integer>(std::min(i + 32, 255));
}

// The thread table at offset T + 5: its count becomes ColourCount.
void ReadThreadTable(PatternModel& m, PatternInput& in, Long tablePosition) {
    SeekToOffset(in, static_cast<int64_t>(tablePosition) + 5);
    m.ColourCount = HeaderColourCount(in, in.GetInteger(), ThreadRecordBytes);
    for (int i = 1; i <= m.ColourCount; ++i) ReadThreadRecord(m, in, i);
}

// The thread numbers of the colour list at offset B + 2 (0: the thread stays). A list
// needs one entry at least.
std::vector<Byte> ReadColourList(PatternInput& in, Long listPosition) {
    SeekToOffset(in, static_cast<int64_t>(listPosition) + 2);
    const Long count = in.GetLong();
    if (count < 1) RaiseError(ErrSubscript);
    in.NeedRecords(count, ColourListEntryBytes);
    std::vector<Byte> threads;
    threads.reserve(static_cast<size_t>(count));
    for (Long i = 0; i < count; ++i) {
        in.Skip(4);
        threads.push_back(static_cast<Byte>(in.GetLong() & 0xFF));
        in.Skip(8);
    }
    return threads;
}

// The stitch records: stitches and jumps of the current thread, and colour changes that
// take the next entry of the colour list.
class PsfStitchReader {
public:
    PsfStitchReader(DesignTrack& track, const std::vector<Byte>& threads) : Track(track), Threads(threads) {}

    // The highest thread that got a point (0 when none did).
    Integer HighestThreadUsed() const { return HighestUsed; }

    void Run(PatternInput& in, Long count) {
        SeekToOffset(in, StitchStart);
        if (count > 0) in.NeedRecords(count, 3);
        for (Long i = 0; i < count; ++i) {
            const Byte flags = in.GetByte();
            const Byte y = in.GetByte();
            const Byte x = in.GetByte();
            const Byte code = flags & CodeMask;
            if (code == CodeStitch || code == CodeJump) {
                const Integer dx = static_cast<Integer>((flags & NegateX) ? -x : x);
                const Integer dy = static_cast<Integer>((flags & NegateY) ? -y : y);
                AddPoint(dx, dy, code == CodeJump ? 1 : 0);
            } else if (code == CodeColourChange) {
                ChangeColour();
            }
            in.CheckProgress();
        }
    }

private:
    void AddPoint(Integer dx, Integer dy, Byte kind) {
        Track.AddStitchDelta(dx, dy);
        if (!Track.AppendNeedlePoint(kind, Colour)) return;
        Track.Model().Palette[Colour].Usage = UsagePath;
        HighestUsed = std::max(HighestUsed, Colour);
    }

    // A change beyond the end of the list fails. A thread the table does not hold is
    // taken all the same: its entry stays unknown.
    void ChangeColour() {
        if (ListPosition >= Threads.size()) RaiseError(ErrSubscript);
        const Integer thread = Threads[ListPosition++];
        if (thread != 0) Colour = thread;
    }

    DesignTrack& Track;
    const std::vector<Byte>& Threads;
    size_t ListPosition = 0;
    Integer Colour = 1;
    Integer HighestUsed = 0;
};

}  // namespace

bool ReadPsf(ReadContext& context) {
    PatternModel& m = context.Model;
    PatternInput& in = context.Input;
    m.FileFormatVersion = 1;
    if (in.GetText(5) != "V9.99") return false;
    context.MarkRecognised();
    in.Skip(4);
    const Long stitches = in.GetLong();
    in.Skip(15);
    const Long listPosition = in.GetLong();
    in.Skip(10);
    const Long tablePosition = in.GetLong();

    ReadThreadTable(m, in, tablePosition);
    const std::vector<Byte> threads = ReadColourList(in, listPosition);
    DesignTrack track(m);
    PsfStitchReader reader(track, threads);
    reader.Run(in, stitches);
    // Threads beyond the table that got points are counted, as unknown custom threads.
    m.ColourCount = std::max(m.ColourCount, reader.HighestThreadUsed());
    FinishStandardDesign(m, track.Bounds);
    return true;
}
