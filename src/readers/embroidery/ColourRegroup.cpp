#include "readers/embroidery/ColourRegroup.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/RunError.h"
#include "platform/Host.h"
#include "platform/NumberedFiles.h"
#include "services/AppPaths.h"

namespace {

// One point as its 6-byte scratch record: X, Y (16-bit little-endian), Colour, Kind.
void PutPointRecord(Byte* r, const StitchPoint& p) {
    const uint16_t x = static_cast<uint16_t>(p.X), y = static_cast<uint16_t>(p.Y);
    r[0] = static_cast<Byte>(x & 0xFF);
    r[1] = static_cast<Byte>(x >> 8);
    r[2] = static_cast<Byte>(y & 0xFF);
    r[3] = static_cast<Byte>(y >> 8);
    r[4] = p.Colour;
    r[5] = p.Kind;
}

StitchPoint GetPointRecord(const Byte* r) {
    StitchPoint p;
    p.X = static_cast<Integer>(static_cast<uint16_t>(r[0] | (r[1] << 8)));
    p.Y = static_cast<Integer>(static_cast<uint16_t>(r[2] | (r[3] << 8)));
    p.Colour = r[4];
    p.Kind = r[5];
    return p;
}

// Points regrouped through the scratch file: each colour's points go to their place in
// the file from a buffer of their own, so that the list is never held twice. A colour's
// buffer holds no more records than the colour has points.
class ColourRegroup {
public:
    ColourRegroup(Integer fileNo, const std::vector<int64_t>& firstRecord, const std::vector<int64_t>& counts)
        : FileNo(fileNo),
          Next(firstRecord),
          Buffers(firstRecord.size()),
          Held(firstRecord.size(), 0),
          Rooms(firstRecord.size(), 0) {
        int64_t present = 0;
        for (int64_t n : counts) present += n > 0 ? 1 : 0;
        const int64_t room = std::max<int64_t>(MostRoom / std::max<int64_t>(present, 1), LeastRoom);
        for (size_t slot = 0; slot < Rooms.size(); ++slot)
            Rooms[slot] = static_cast<size_t>(std::min(room, counts[slot]));
    }

    // Only a slot of a colour that has points is given one.
    void Put(size_t slot, const StitchPoint& p) {
        std::vector<Byte>& b = Buffers[slot];
        if (b.empty()) b.resize(Rooms[slot] * 6);
        PutPointRecord(&b[Held[slot] * 6], p);
        if (++Held[slot] == Rooms[slot]) Flush(slot);
    }

    // Writes out what the slot's buffer holds.
    void Flush(size_t slot) {
        if (Held[slot] == 0) return;
        Seek(FileNo, static_cast<Long>(Next[slot] * 6 + 1));
        WriteBytes(FileNo, Buffers[slot].data(), Held[slot] * 6);
        Next[slot] += static_cast<int64_t>(Held[slot]);
        Held[slot] = 0;
    }

    // The same, and the buffer's room goes back.
    void Release(size_t slot) {
        Flush(slot);
        std::vector<Byte>().swap(Buffers[slot]);
    }

private:
    // The records all buffers hold at most together, and the least one buffer holds.
    static constexpr int64_t MostRoom = 512 * 1024;
    static constexpr int64_t LeastRoom = 1024;

    Integer FileNo;
    std::vector<int64_t> Next;
    std::vector<std::vector<Byte>> Buffers;
    std::vector<size_t> Held;
    std::vector<size_t> Rooms;
};

}  // namespace

void GroupPointsByColour(PatternModel& m) {
    const Integer colours = m.ColourCount;
    const Long count = m.StitchPointCount;
    if (count > m.StitchPoints.UBound()) RaiseError(ErrSubscript);
    StitchPoint* points = m.StitchPoints.Data();
    // One counting pass gives each colour's place in the file: colours 1 to colours in
    // turn, then the points of no counted colour, each in list order.
    auto slot = [colours](Byte colour) { return colour >= 1 && colour <= colours ? colour : 0; };
    std::vector<int64_t> counts(257, 0);
    for (Long i = 1; i <= count; ++i) ++counts[slot(points[i].Colour)];
    int64_t at = 0;
    std::vector<int64_t> first(257, 0);
    for (int c = 1; c <= 256; ++c) {
        const int slotNo = c == 256 ? 0 : c;
        first[static_cast<size_t>(slotNo)] = at;
        at += counts[static_cast<size_t>(slotNo)];
    }

    // The regrouped points go to a scratch file rather than to a second list in memory:
    // a design of millions of points needs no second copy of them, only the buffers of
    // ColourRegroup, and they come back a piece at a time. The file stays in the run
    // folder, which goes when the viewer quits, and the next regroup writes over it.
    const std::string path = RunTempFolder + "/GrpByCol.tmp";
    Integer fileNo = FreeFile();
    try {
        OpenFile(fileNo, path, FileMode::Binary, FileAccess::Write);
        ColourRegroup regroup(fileNo, first, counts);
        for (Long i = 1; i <= count; ++i) regroup.Put(slot(points[i].Colour), points[i]);
        for (int c = 1; c <= colours; ++c) {
            regroup.Release(static_cast<size_t>(c));
            Host().ProcessEvents();
        }
        regroup.Release(0);
        CloseFile(fileNo);

        // Read back a piece at a time, in file order.
        fileNo = FreeFile();
        OpenBinaryRead(fileNo, path);
        constexpr Long PieceRecords = 64 * 1024;
        std::vector<Byte> piece;
        for (Long done = 0; done < count;) {
            const Long n = std::min(PieceRecords, count - done);
            piece.resize(static_cast<size_t>(n) * 6);
            ReadInto(fileNo, piece.data(), piece.size());
            for (Long k = 0; k < n; ++k) points[done + k + 1] = GetPointRecord(&piece[static_cast<size_t>(k) * 6]);
            done += n;
        }
        CloseFile(fileNo);
    } catch (...) {
        CloseFile(fileNo);
        throw;
    }
}
